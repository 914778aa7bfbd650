// Searches, with MPFR, for arguments of sin, cos and atan2 whose exact result lies closest to
// the midpoint between two doubles (the arguments that decide whether rounding is correct),
// and prints the hardest of each family as table rows for trig_test.cpp:
//   build/host/bin/trig_hard_case_search
// Families: small arguments where sin x = x - x^3/6 or cos x = 1 - x^2/2 crosses a midpoint,
// arguments near pi/2 where sin x = 1 - d^2/2 does, random ones in [-pi, pi], and atan2
// ratios y/x of 53-bit integers that are continued-fraction convergents of tan of a midpoint
// (atan(y/x) then lies within about 2^-106 relative of that midpoint).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <mpfr.h>

namespace {

constexpr mpfr_prec_t bits = 400;

struct Candidate {
    double y;
    double x;
    double hardness;  // -log2 of the distance to the nearest midpoint, in ulps
};

// -log2 of the distance, in ulps of the result, from v to the nearest midpoint.
double hardness(const mpfr_t v) {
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
    return d == 0 ? 400.0 : -std::log2(d);
}

double evaluate(const char* function, double y, double x) {
    mpfr_t my, mx, r;
    mpfr_inits2(bits, my, mx, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(my, y, MPFR_RNDN);
    mpfr_set_d(mx, x, MPFR_RNDN);
    if (std::strcmp(function, "sin") == 0) {
        mpfr_sin(r, mx, MPFR_RNDN);
    } else if (std::strcmp(function, "cos") == 0) {
        mpfr_cos(r, mx, MPFR_RNDN);
    } else {
        mpfr_atan2(r, my, mx, MPFR_RNDN);
    }
    const double h = hardness(r);
    mpfr_clears(my, mx, r, static_cast<mpfr_ptr>(nullptr));
    return h;
}

void printHardest(const char* function, const char* family, std::vector<Candidate> candidates, int count) {
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.hardness > b.hardness; });
    for (int i = 0; i < count && i < static_cast<int>(candidates.size()); ++i) {
        std::printf("    {\"%s\", %a, %a},  // %s, 2^-%.1f ulp from a midpoint\n", function, candidates[i].y,
                    candidates[i].x, family, candidates[i].hardness);
    }
}

// Doubles around start, scanning count of them upward and downward.
std::vector<Candidate> around(const char* function, double start, int count) {
    std::vector<Candidate> found;
    double up = start, down = std::nextafter(start, 0.0);
    for (int i = 0; i < count; ++i) {
        found.push_back({0.0, up, evaluate(function, 0.0, up)});
        found.push_back({0.0, down, evaluate(function, 0.0, down)});
        up = std::nextafter(up, 10.0);
        down = std::nextafter(down, 0.0);
    }
    return found;
}

// The last continued-fraction convergent p/q of tan(m) with both below 2^53.
Candidate convergentPair(double midpointLow, double scale) {
    mpfr_t m, t, a, rest;
    mpfr_inits2(bits, m, t, a, rest, static_cast<mpfr_ptr>(nullptr));
    // The midpoint above midpointLow.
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
    return {y, bestQ, evaluate("atan2", y, bestQ)};
}

}  // namespace

int main() {
    std::mt19937_64 random(2026);
    const auto uniform = [&](double low, double high) {
        return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
    };
    // sin x - x crosses half an ulp where x^3/6 = ulp(x)/2, cos x - 1 where x^2/2 is half or
    // three halves of the ulp below 1.
    printHardest("sin", "small argument", around("sin", std::cbrt(3.0) * std::ldexp(1.0, -26), 20000), 2);
    printHardest("cos", "small argument", around("cos", std::ldexp(1.0, -26) * std::sqrt(0.5), 20000), 2);
    printHardest("cos", "small argument", around("cos", std::ldexp(1.0, -26) * std::sqrt(0.5 * 3), 20000), 2);
    printHardest("sin", "near pi/2",
                 around("sin", 1.5707963267948966 + std::ldexp(1.0, -26) * std::sqrt(0.5), 20000), 2);
    std::vector<Candidate> sines, cosines;
    for (int i = 0; i < 300000; ++i) {
        const double x = uniform(-3.1416, 3.1416);
        sines.push_back({0.0, x, evaluate("sin", 0.0, x)});
        cosines.push_back({0.0, x, evaluate("cos", 0.0, x)});
    }
    printHardest("sin", "within pi", sines, 4);
    printHardest("cos", "within pi", cosines, 4);
    std::vector<Candidate> pairs;
    for (int i = 0; i < 3000; ++i) {
        const double m = uniform(0.01, 0.78);
        pairs.push_back(convergentPair(m, std::ldexp(1.0, -static_cast<int>(random() % 40))));
    }
    printHardest("atan2", "convergent", pairs, 12);
    mpfr_free_cache();
    return 0;
}
