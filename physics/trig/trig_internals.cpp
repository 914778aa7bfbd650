// The exact path's precision cap and its exhaustion, shared by atan2, cos and sin.
#include "../exact_arithmetic.h"

#include "trig_internals.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace trig_internal {

namespace {

// 0: no cap. Only the tests set it; an atomic so that reading it is never a data race.
std::atomic<int> wordCap{0};

}  // namespace

int capExactPathWords(int words) {
    return wordCap.exchange(words, std::memory_order_relaxed);
}

int cappedWords(int words) {
    const int cap = wordCap.load(std::memory_order_relaxed);
    return cap > 0 && cap < words ? cap : words;
}

void exactPathExhausted(const char* function, double y, double x) {
#if ORV_TRIG_CHECKS
    if (function[0] == 'a') {
        std::fprintf(stderr, "trig: the exact path of %s(%a, %a) exhausted its precision undecided\n",
                     function, y, x);
    } else {
        std::fprintf(stderr, "trig: the exact path of %s(%a) exhausted its precision undecided\n", function,
                     x);
    }
    std::abort();
#else
    static_cast<void>(function);
    static_cast<void>(y);
    static_cast<void>(x);
#endif
}

}  // namespace trig_internal
