// Searches, with MPFR, for arguments of sin, cos and atan2 whose exact result lies closest to
// the midpoint between two doubles (the arguments that decide whether rounding is correct) and
// writes the hardest of each family, with MPFR's correctly rounded result, to the lists the
// tests check (hard_cases/sin.txt, cos.txt, atan2.txt beside this file):
//   build/host/bin/trig_hard_case_search --write physics/trig/tools/hard_cases [--effort N]
// Without --write it prints the lists. --effort scales the random families (default 1, about a
// minute in all); the output is the same for the same effort.
//
// Families:
// - small: where sin x = x - x^3/6 or cos x = 1 - x^2/2 crosses a midpoint, scanned double by
//   double; near-pi/2 and near-pi likewise for sin x = 1 - d^2/2 and cos x = -1 + d^2/2.
// - within-pi, step, binade: random arguments in [-pi, pi], the step's angles (atan2 of a
//   random difference through degrees and back) and every binade of the fast path's domain,
//   screened by the fast path's own unrounded result (within 2^-13 ulp of the exact value, so
//   it misses nothing nearer than 2^-11 ulp to a midpoint), each candidate measured by MPFR.
//   Lefevre's tables search the same way, by a cheap approximation first, exactly after.
// - large: random arguments of every binade from 1.5 * 2^20 up, where the exact path reduces.
// - halfpi-multiple: the doubles next to k pi/2, where the reduction cancels the most.
// - farther-k: every double next to an odd multiple of pi/4 below 1.5 * 2^20 (about 489,000 of
//   them x > 0) whose product |x| 2/pi in double rounds across the half-integer, so that the
//   fast path's reduction takes the neighbouring k; screened like within-pi.
// - convergent (atan2): ratios y/x of 53-bit integers that are continued-fraction convergents of
//   tan of a midpoint, whose arc tangent then lies within about 2^-106 relative of it.
// - step-pair, diagonal (atan2): screened like within-pi.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <mpfr.h>

#include "double_double.h"
#include "mpfr_reference.h"
#include "physics/direction.h"
#include "trig_arguments.h"
#include "trig_internals.h"

namespace {

constexpr mpfr_prec_t bits = 400;
constexpr int perFamily = 12;
// A screened argument is measured by MPFR when its fast result lies within this many ulps of
// a midpoint; the fast result is within 2^-13 ulp of the exact value.
constexpr double screenUlps = 0x1p-10;

enum class Function { sin, cos, atan2 };

struct Candidate {
    double y;
    double x;
    double log2Distance;  // log2 of the distance to the nearest midpoint, in ulps of the result
    const char* family;
};

// log2 of the distance, in ulps of the result, from v to the nearest midpoint.
double log2Distance(const mpfr_t v) {
    if (mpfr_zero_p(v)) {
        return 0.0;
    }
    mpfr_t s, f;
    mpfr_inits2(bits, s, f, static_cast<mpfr_ptr>(nullptr));
    mpfr_abs(s, v, MPFR_RNDN);
    const long e = mpfr_get_exp(s);  // v in [2^(e-1), 2^e)
    mpfr_mul_2si(s, s, 53 - e, MPFR_RNDN);
    mpfr_frac(f, s, MPFR_RNDN);
    mpfr_sub_d(f, f, 0.5, MPFR_RNDN);
    mpfr_abs(f, f, MPFR_RNDN);
    const double d = mpfr_get_d(f, MPFR_RNDN);
    mpfr_clears(s, f, static_cast<mpfr_ptr>(nullptr));
    return d == 0 ? -400.0 : std::log2(d);
}

double measure(Function function, double y, double x) {
    mpfr_t my, mx, r;
    mpfr_inits2(bits, my, mx, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(my, y, MPFR_RNDN);
    mpfr_set_d(mx, x, MPFR_RNDN);
    if (function == Function::sin) {
        mpfr_sin(r, mx, MPFR_RNDN);
    } else if (function == Function::cos) {
        mpfr_cos(r, mx, MPFR_RNDN);
    } else {
        mpfr_atan2(r, my, mx, MPFR_RNDN);
    }
    const double d = log2Distance(r);
    mpfr_clears(my, mx, r, static_cast<mpfr_ptr>(nullptr));
    return d;
}

// The family's hardest, appended to out.
void keepHardest(std::vector<Candidate>& out, std::vector<Candidate> found) {
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.log2Distance < b.log2Distance || (a.log2Distance == b.log2Distance && a.x < b.x);
    });
    for (int i = 0; i < perFamily && i < static_cast<int>(found.size()); ++i) {
        out.push_back(found[i]);
    }
}

// Doubles around start, count of them upward and downward, all measured.
std::vector<Candidate> around(Function function, double start, int count, const char* family) {
    std::vector<Candidate> found;
    double up = start, down = std::nextafter(start, 0.0);
    for (int i = 0; i < count; ++i) {
        found.push_back({0.0, up, measure(function, 0.0, up), family});
        found.push_back({0.0, down, measure(function, 0.0, down), family});
        up = std::nextafter(up, 10.0);
        down = std::nextafter(down, 0.0);
    }
    return found;
}

// How near a midpoint the fast path puts the result, in ulps (large where it does not apply).
double screenedDistance(Function function, double y, double x) {
    const trig_internal::FastPath p = function == Function::sin   ? trig_internal::sinFastPath(x)
                                      : function == Function::cos ? trig_internal::cosFastPath(x)
                                                                  : trig_internal::atan2FastPath(y, x);
    if (!p.taken) {
        return 1.0;
    }
    const double_double::Pair s = double_double::twoSum(p.hi, p.lo);
    const double ulp = std::fabs(std::nextafter(s.hi, 2 * s.hi) - s.hi);
    return std::fabs(0.5 - std::fabs(s.lo) / ulp);
}

class Search {
public:
    explicit Search(int effort) : effort_(effort), random_(2026) {}

    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(random_() >> 11) * 0x1p-53);
    }

    // count * effort arguments from draw, screened, the candidates measured.
    template <typename Draw>
    std::vector<Candidate> screened(Function function, long count, const char* family, Draw draw) {
        std::vector<Candidate> found;
        for (long i = 0; i < count * effort_; ++i) {
            double y = 0.0, x = 0.0;
            draw(y, x);
            if (screenedDistance(function, y, x) < screenUlps) {
                found.push_back({y, x, measure(function, y, x), family});
            }
        }
        return found;
    }

    std::vector<Candidate> sinOrCos(Function function) {
        std::vector<Candidate> out;
        const bool sine = function == Function::sin;
        // sin x - x crosses half an ulp where x^3/6 = ulp(x)/2, cos x - 1 where x^2/2 is half or
        // three halves of the ulp below 1.
        if (sine) {
            keepHardest(out, around(function, std::cbrt(3.0) * std::ldexp(1.0, -26), 20000, "small"));
            keepHardest(out, around(function, 1.5707963267948966 + std::ldexp(1.0, -26) * std::sqrt(0.5),
                                    20000, "near-pi/2"));
        } else {
            keepHardest(out, around(function, std::ldexp(1.0, -26) * std::sqrt(0.5), 20000, "small"));
            keepHardest(out, around(function, std::ldexp(1.0, -26) * std::sqrt(1.5), 20000, "small"));
            keepHardest(out, around(function, 3.141592653589793 + std::ldexp(1.0, -26), 20000, "near-pi"));
        }
        keepHardest(out, screened(function, 40000000, "within-pi",
                                  [&](double&, double& x) { x = uniform(-3.1416, 3.1416); }));
        keepHardest(out, screened(function, 10000000, "step", [&](double&, double& x) {
                        x = throughDegrees(std::atan2(uniform(-300.0, 300.0), uniform(-300.0, 300.0)));
                    }));
        std::vector<Candidate> binades;
        for (int exponent = -27; exponent <= 20; ++exponent) {
            const std::vector<Candidate> found =
                screened(function, 400000, "binade",
                         [&](double&, double& x) { x = std::ldexp(uniform(1.0, 2.0), exponent); });
            binades.insert(binades.end(), found.begin(), found.end());
        }
        keepHardest(out, binades);
        std::vector<Candidate> large;
        for (int exponent = 21; exponent <= 1023; ++exponent) {
            for (int i = 0; i < 40 * effort_; ++i) {
                const double x = std::ldexp(uniform(1.0, 2.0), exponent);
                large.push_back({0.0, x, measure(function, 0.0, x), "large"});
            }
        }
        keepHardest(out, large);
        std::vector<Candidate> multiples;
        for (std::int64_t k = 1; k < 4000; ++k) {
            const double multiple = static_cast<double>(k) * 1.5707963267948966;
            double x = multiple;
            for (int step = 0; step < 3; ++step) {
                x = std::nextafter(x, 0.0);
            }
            for (int step = 0; step < 6; ++step, x = std::nextafter(x, 1e300)) {
                multiples.push_back({0.0, x, measure(function, 0.0, x), "halfpi-multiple"});
            }
        }
        keepHardest(out, multiples);
        std::vector<Candidate> farther;
        visitNextToOddQuarterPiMultiples(1, [&](double x) {
            if (trig_internal::sinCosReduction(x).stepped &&
                screenedDistance(function, 0.0, x) < screenUlps) {
                farther.push_back({0.0, x, measure(function, 0.0, x), "farther-k"});
            }
        });
        keepHardest(out, farther);
        static_cast<void>(sine);
        return out;
    }

    // The last continued-fraction convergent p/q of tan(m) / scale with both below 2^53, as
    // the pair (p scale, q).
    Candidate convergentPair(double midpointLow, double scale) {
        mpfr_t m, t, a, rest;
        mpfr_inits2(bits, m, t, a, rest, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(m, midpointLow, MPFR_RNDN);
        mpfr_set_d(t, std::nextafter(midpointLow, 10.0), MPFR_RNDN);
        mpfr_add(m, m, t, MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);
        mpfr_tan(t, m, MPFR_RNDN);
        mpfr_div_d(t, t, scale, MPFR_RNDN);
        // Convergents h/k of t, with h(-1) = 1, h(-2) = 0, k(-1) = 0, k(-2) = 1.
        double h1 = 1, h2 = 0, k1 = 0, k2 = 1, bestP = 0, bestQ = 1;
        mpfr_set(rest, t, MPFR_RNDN);
        for (int i = 0; i < 200; ++i) {
            mpfr_floor(a, rest);
            const double ai = mpfr_get_d(a, MPFR_RNDN);
            const double h = ai * h1 + h2;
            const double k = ai * k1 + k2;
            if (h >= 0x1p53 || k >= 0x1p53) {
                break;
            }
            bestP = h;
            bestQ = k;
            h2 = h1, h1 = h, k2 = k1, k1 = k;
            mpfr_sub(rest, rest, a, MPFR_RNDN);
            if (mpfr_zero_p(rest)) {
                break;
            }
            mpfr_ui_div(rest, 1, rest, MPFR_RNDN);
        }
        mpfr_clears(m, t, a, rest, static_cast<mpfr_ptr>(nullptr));
        const double y = bestP * scale;
        return {y, bestQ, measure(Function::atan2, y, bestQ), "convergent"};
    }

    std::vector<Candidate> atan2() {
        std::vector<Candidate> out;
        std::vector<Candidate> pairs;
        for (int i = 0; i < 3000 * effort_; ++i) {
            const double m = uniform(0.01, 0.78);
            pairs.push_back(convergentPair(m, std::ldexp(1.0, -static_cast<int>(random_() % 40))));
        }
        keepHardest(out, pairs);
        keepHardest(out, screened(Function::atan2, 20000000, "step-pair", [&](double& y, double& x) {
                        y = uniform(-300.0, 300.0);
                        x = uniform(-300.0, 300.0);
                    }));
        keepHardest(out, screened(Function::atan2, 10000000, "diagonal", [&](double& y, double& x) {
                        x = std::ldexp(uniform(1.0, 2.0), static_cast<int>(random_() % 200) - 100);
                        y = x * uniform(0.999, 1.001);
                    }));
        keepHardest(out, screened(Function::atan2, 10000000, "binade", [&](double& y, double& x) {
                        x = std::ldexp(uniform(1.0, 2.0), static_cast<int>(random_() % 1800) - 900);
                        y = std::ldexp(uniform(1.0, 2.0), static_cast<int>(random_() % 1800) - 900);
                    }));
        return out;
    }

private:
    int effort_;
    std::mt19937_64 random_;
};

bool write(const std::string& directory, const char* name, const std::vector<Candidate>& cases) {
    FILE* out = stdout;
    const std::string path = directory + "/" + name + ".txt";
    if (!directory.empty()) {
        out = std::fopen(path.c_str(), "w");
        if (out == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    const bool pair = std::strcmp(name, "atan2") == 0;
    std::fprintf(
        out,
        "# %s: arguments whose exact result lies nearest a midpoint between two doubles, the\n"
        "# hardest of each family found by physics/trig/tools/trig_hard_case_search.cpp (regenerate:\n"
        "# build/host/bin/trig_hard_case_search --write physics/trig/tools/hard_cases). Columns: %s,\n"
        "# the correctly rounded result (MPFR), log2 of the exact result's distance from the\n"
        "# midpoint in ulps, the family.\n",
        name, pair ? "y, x" : "x");
    for (const Candidate& c : cases) {
        const double expected = pair                            ? mpfr_reference::atan2(c.y, c.x)
                                : std::strcmp(name, "sin") == 0 ? mpfr_reference::sin(c.x)
                                                                : mpfr_reference::cos(c.x);
        if (pair) {
            std::fprintf(out, "%a %a %a %.1f %s\n", c.y, c.x, expected, c.log2Distance, c.family);
        } else {
            std::fprintf(out, "%a %a %.1f %s\n", c.x, expected, c.log2Distance, c.family);
        }
    }
    if (out != stdout) {
        std::fclose(out);
        std::printf("wrote %zu cases to %s\n", cases.size(), path.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory;
    int effort = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
            directory = argv[++i];
        } else if (std::strcmp(argv[i], "--effort") == 0 && i + 1 < argc) {
            effort = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--write DIRECTORY] [--effort N]\n", argv[0]);
            return 2;
        }
    }
    Search search(effort);
    const bool ok = write(directory, "sin", search.sinOrCos(Function::sin)) &&
                    write(directory, "cos", search.sinOrCos(Function::cos)) &&
                    write(directory, "atan2", search.atan2());
    mpfr_free_cache();
    return ok ? 0 : 1;
}
