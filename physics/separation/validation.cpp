// The separation's self-checks' helpers; only validating builds have them.
#include "../exact_arithmetic.h"

#include "validation.h"

#ifdef ORV_VALIDATE

#include <cstdio>
#include <cstdlib>
#include <cstring>

void separationInvariantFailed(const char* file, int line, const char* what, long long index) {
    std::fprintf(stderr, "%s:%d: separation invariant failed: %s (at %lld)\n", file, line, what, index);
    std::fflush(stderr);
    std::abort();
}

// Grows an expansion, a list of non-overlapping doubles in increasing magnitude whose exact sum
// is the sum of the terms so far, by one term at a time with error-free additions (Knuth's
// two-sum: s + err equals a + b exactly under round to nearest). The largest nonzero component
// of such an expansion has the sign of the whole sum.
int signOfExactSum(std::initializer_list<double> terms) {
    double components[9];
    int count = 0;
    for (const double term : terms) {
        double q = term;
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const double s = q + components[i];
            const double bVirtual = s - q;
            const double aVirtual = s - bVirtual;
            const double err = (q - aVirtual) + (components[i] - bVirtual);
            if (err != 0.0) {
                components[kept++] = err;
            }
            q = s;
        }
        components[kept++] = q;
        count = kept;
        if (count > 8) {
            separationInvariantFailed(__FILE__, __LINE__, "at most eight terms", count);
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        if (components[i] != 0.0) {
            return components[i] > 0.0 ? 1 : -1;
        }
    }
    return 0;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

#endif
