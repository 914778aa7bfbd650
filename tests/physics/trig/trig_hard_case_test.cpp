// The library on every hard-to-round argument kept in physics/trig/tools/hard_cases/: each gives the
// correctly rounded result written beside it (by MPFR, when the list was generated), MPFR still
// agrees, and each list holds arguments that the fast path cannot decide, so that the exact
// path is exercised on its hardest cases.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "mpfr_reference.h"
#include "trig.h"
#include "trig_hard_cases.h"
#include "trig_internals.h"

namespace {

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class HardCases : public testing::TestWithParam<const char*> {};

TEST_P(HardCases, GiveTheCorrectlyRoundedResult) {
    const std::string function = GetParam();
    const std::vector<HardCase> cases = loadHardCases(function);
    ASSERT_GE(cases.size(), 40u) << "the list of " << function << " is missing or short";
    int exactPath = 0, failures = 0;
    for (const HardCase& c : cases) {
        double reference, results[3];
        int count = 0;
        trig_internal::FastPath fast{};
        if (function == "atan2") {
            reference = mpfr_reference::atan2(c.y, c.x);
            results[count++] = trig::atan2(c.y, c.x);
            results[count++] = trig::atan2WithError(c.y, c.x).angle;
            fast = trig_internal::atan2FastPath(c.y, c.x);
        } else {
            const bool sine = function == "sin";
            reference = sine ? mpfr_reference::sin(c.x) : mpfr_reference::cos(c.x);
            results[count++] = sine ? trig::sin(c.x) : trig::cos(c.x);
            results[count++] = sine ? trig::sinCos(c.x).sine : trig::sinCos(c.x).cosine;
            fast = sine ? trig_internal::sinFastPath(c.x) : trig_internal::cosFastPath(c.x);
        }
        exactPath += !fast.taken || !fast.decided;
        const auto fail = [&](const char* what, double got) {
            if (++failures <= 20) {
                ADD_FAILURE() << function << std::hexfloat << "(" << c.y << ", " << c.x << ") [" << c.family
                              << "]: " << what << " " << got << ", the list says " << c.expected;
            }
        };
        if (!same(reference, c.expected)) {
            fail("MPFR gives", reference);
        }
        for (int i = 0; i < count; ++i) {
            if (!same(results[i], c.expected)) {
                fail("the library gives", results[i]);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(exactPath, 10) << "too few of the " << function << " cases reach the exact path";
}

INSTANTIATE_TEST_SUITE_P(Trig, HardCases, testing::Values("sin", "cos", "atan2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
