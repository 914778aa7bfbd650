// The choice between the grid and the row scan, step by step, against its schedule worked out
// by hand: both paths timed in a new world, then the quicker one, the other tried again two
// steps after the choice changed and twice as many steps after each trial that confirmed it,
// up to every 32.
#include "physics/separation/path_choice.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace {

using Duration = PathChoice::Duration;

Duration ms(int count) {
    return std::chrono::duration_cast<Duration>(std::chrono::milliseconds(count));
}

// Runs `steps` steps of a world of `bodies` bodies whose grid steps take gridTime and whose
// row scan steps take scanTime; returns the paths taken, 'g' or 's', one a step.
std::string run(PathChoice& choice, int steps, int bodies, Duration gridTime, Duration scanTime) {
    std::string paths;
    for (int step = 0; step < steps; ++step) {
        const bool scan = choice.scanRows(bodies);
        choice.took(scan ? scanTime : gridTime);
        paths += scan ? 's' : 'g';
    }
    return paths;
}

// The steps (counted from 1) that took the path given, from a string of run's.
std::string stepsOn(const std::string& paths, char path) {
    std::string steps;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == path) {
            steps += (steps.empty() ? "" : " ") + std::to_string(i + 1);
        }
    }
    return steps;
}

TEST(PathChoice, TimesBothThenTriesTheSlowerAfterTwoFourEightSixteenAndThirtyTwoSteps) {
    PathChoice choice;
    // Steps 1 and 2 time the grid and the scan; the scan is quicker. Trials: step 2 + 2, then
    // every 4, 8, 16 and 32 steps: 4, 8, 16, 32, 64, 96, 128.
    EXPECT_EQ(stepsOn(run(choice, 130, 1000, ms(10), ms(5)), 'g'), "1 4 8 16 32 64 96 128");
    PathChoice other;
    EXPECT_EQ(stepsOn(run(other, 130, 1000, ms(5), ms(10)), 's'), "2 4 8 16 32 64 96 128");
}

TEST(PathChoice, ATrialThatFindsTheOtherPathQuickerSwitchesAndTriesTheFirstAgainTwoStepsLater) {
    PathChoice choice;
    // The scan is quicker until the world changes after 20 steps (trials at 4, 8 and 16; the
    // next due at 32).
    EXPECT_EQ(run(choice, 20, 1000, ms(10), ms(5)), "gssgsssgsssssssgssss");
    // Now the grid is quicker, but the scan is still taken until its trial at step 32, and its
    // own time keeps the choice until then; there the grid is found quicker, the choice
    // switches, and the scan is tried two steps later (34), then at 38 and 46.
    const std::string paths = run(choice, 30, 1000, ms(2), ms(5));
    EXPECT_EQ(stepsOn(paths, 's'), "1 2 3 4 5 6 7 8 9 10 11 14 18 26");
}

TEST(PathChoice, AWorldAnEighthLargerOrSmallerIsTimedAfreshOnBothPaths) {
    PathChoice choice;
    EXPECT_EQ(run(choice, 5, 1000, ms(10), ms(5)), "gssgs");
    // 1,100 bodies is about the same world: its times and its schedule carry on (a trial at
    // step 8 finds the grid quicker now, and the scan is tried again at step 10).
    EXPECT_EQ(run(choice, 5, 1100, ms(3), ms(6)), "ssggs");
    // 1,200 is more than an eighth larger than 1,000: both are timed again, the trials start
    // over. 1,050 is an eighth smaller than 1,200 but not more: the schedule carries on, with
    // its trial of the scan at step 8. 1,049 is timed again.
    EXPECT_EQ(run(choice, 5, 1200, ms(3), ms(6)), "gsgsg");
    EXPECT_EQ(run(choice, 3, 1050, ms(3), ms(6)), "ggs");
    EXPECT_EQ(run(choice, 4, 1049, ms(10), ms(5)), "gssg");
}

// A coarse clock may time a quick step at zero; that is a time like any other.
TEST(PathChoice, AStepTimedAtZeroIsTimed) {
    PathChoice choice;
    EXPECT_EQ(run(choice, 5, 1000, ms(3), ms(0)), "gssgs");
    PathChoice other;
    EXPECT_EQ(run(other, 5, 1000, ms(0), ms(3)), "gsgsg");
}

TEST(PathChoice, EqualTimesTakeTheGrid) {
    PathChoice choice;
    EXPECT_EQ(run(choice, 5, 1000, ms(4), ms(4)), "gsgsg");
}

}  // namespace
