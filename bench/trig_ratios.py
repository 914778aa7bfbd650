#!/usr/bin/env python3
"""Our atan2, cos, sin and sinCos against the C library's, measured so that a shared machine
shows in the spread rather than in the result: the `trig` benchmark runs pinned to one core at
a time (taskset), over several cores taken in turn, several runs on each, every run with
interleaved repetitions (each repetition of each benchmark in random order). For every run the
median CPU time per call of each benchmark gives one ratio, ours over the C library's; the
ranges of those ratios and of the times are printed per core and over all runs. --over and
--under name other columns of `trig` to set against each other: `--over fused --under plain`
for the trig's two variants, `--over ours --under fused` for the cost of choosing between them.

usage: bench/trig_ratios.py [--trig build/host/bin/trig] [--cores 2,7,12] [--runs 3]
                            [--repetitions 7] [--min-time 0.2] [--over ours] [--under platform]
"""
import argparse
import json
import statistics
import subprocess
import sys

FUNCTIONS = ["atan2", "cos", "sin", "sinCos"]
MODES = [("throughput", "{f}/{who}"), ("latency", "{f}/latency/{who}")]
COUNT = 4096  # calls per benchmark iteration (bench/trig.cpp)


def one_run(trig, core, repetitions, min_time):
    command = [
        "taskset", "-c", str(core), trig,
        "--benchmark_filter=^(atan2|cos|sin|sinCos|identity)/",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        f"--benchmark_min_time={min_time}",
        "--benchmark_format=json",
    ]
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    times = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        times.setdefault(entry["run_name"], []).append(entry["cpu_time"] / COUNT)
    return {name: statistics.median(values) for name, values in times.items()}


def span(values, digits):
    low, high = min(values), max(values)
    return f"{low:.{digits}f}" if f"{low:.{digits}f}" == f"{high:.{digits}f}" else \
        f"{low:.{digits}f} to {high:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trig", default="build/host/bin/trig")
    parser.add_argument("--cores", default="2,7,12")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--min-time", type=float, default=0.2)
    parser.add_argument("--over", default="ours")
    parser.add_argument("--under", default="platform")
    args = parser.parse_args()
    cores = [int(core) for core in args.cores.split(",")]

    runs = {core: [] for core in cores}
    for run in range(args.runs):
        for core in cores:  # the cores in turn, so that a busy spell touches each of them
            print(f"run {run + 1}/{args.runs}, core {core}", file=sys.stderr)
            runs[core].append(one_run(args.trig, core, args.repetitions, args.min_time))

    every = [medians for core in cores for medians in runs[core]]
    print(f"{len(every)} runs on cores {args.cores}, {args.repetitions} interleaved repetitions each;"
          f" ns per call (CPU time), ratio {args.over} / {args.under}")
    for mode, pattern in MODES:
        print(f"\n{mode}:")
        print(f"function  {args.over + ' ns':14} {args.under + ' ns':14} ratio (all runs)   ratio per core")
        for function in FUNCTIONS:
            ours_name = pattern.format(f=function, who=args.over)
            theirs_name = pattern.format(f=function, who=args.under)
            ours = [m[ours_name] for m in every]
            theirs = [m[theirs_name] for m in every]
            ratios = [a / b for a, b in zip(ours, theirs)]
            per_core = "; ".join(
                f"{core}: " + span([m[ours_name] / m[theirs_name] for m in runs[core]], 2) for core in cores)
            print(f"{function:9} {span(ours, 1):14} {span(theirs, 1):14} {span(ratios, 2):18} {per_core}")
    identity = [m["identity/latency"] for m in every]
    print(f"\nthe latency chain's own multiply and add (identity/latency): {span(identity, 2)} ns per call")


if __name__ == "__main__":
    main()
