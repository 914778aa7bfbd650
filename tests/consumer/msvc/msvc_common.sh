# shellcheck shell=bash
# What the MSVC-ABI checks share (check_msvc_abi.sh, check_msvc_cmake.sh), sourced by both:
# the MSVC target of a Windows build, our own kernel32.lib for it, and running the program
# under Wine against expected.txt. The caller defines fail MESSAGE and work, its temporary
# folder, and provides the Wine environment (scripts/wine-env and scripts/wine-prefix).
# shellcheck disable=SC2034,SC2154 # target is the caller's to read, work the caller's to set
msvc_sources=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# msvc_target DLL: sets target (clang's target triple), linker_machine (lld-link's /machine)
# and dlltool (llvm-dlltool's machine arguments) for the machine that DLL is built for.
msvc_target() {
  local machine
  machine=$(objdump -f "$1" | sed -n 's/^architecture: \([^,]*\),.*/\1/p')
  case "$machine" in
  i386) target=i686-pc-windows-msvc dlltool=(-m i386 -k) linker_machine=x86 ;;
  i386:x86-64) target=x86_64-pc-windows-msvc dlltool=(-m i386:x86-64) linker_machine=x64 ;;
  *) fail "$1 is for '$machine'" ;;
  esac
}

# msvc_kernel32 OUTPUT: a kernel32.lib of our own for linker_machine, so that no Windows SDK
# is needed; on 64-bit Windows the names carry no argument size.
msvc_kernel32() {
  local definitions=$work/kernel32_$linker_machine.def
  if [ "$linker_machine" = x64 ]; then
    sed 's/@[0-9]*$//' "$msvc_sources/kernel32.def" >"$definitions"
  else
    cp "$msvc_sources/kernel32.def" "$definitions"
  fi
  llvm-dlltool "${dlltool[@]}" -d "$definitions" -l "$1"
}

# msvc_run NAME EXE: runs the program under Wine in its folder and compares its output with
# expected.txt.
msvc_run() {
  local name=$1 program=$2
  (cd "$(dirname "$program")" && wine "$(basename "$program")") >"$work/run.out" 2>"$work/run.err" \
    || { cat "$work/run.err" >&2; fail "$name: the program failed"; }
  diff -u "$msvc_sources/expected.txt" <(tr -d '\r' <"$work/run.out") || fail "$name: unexpected output"
  echo "msvc: $name prints what was worked out by hand"
}
