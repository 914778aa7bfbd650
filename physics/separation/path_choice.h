// Which of two paths a large world's separation takes, when both give the same results and only
// their cost differs: the one that took less time the last time each ran. A world changes as it
// moves (a crowd made in random places flies apart in its first steps, then settles), so the
// other path is tried again: two steps after the choice changed, then after twice as many steps
// each time a trial confirms it, up to every 32 steps. A world that has grown or shrunk by more
// than an eighth is timed afresh on both paths. Timing decides only the path, never a result.
#ifndef PHYSICS_PATH_CHOICE_H
#define PHYSICS_PATH_CHOICE_H

#include <algorithm>
#include <chrono>
#include <cstdint>

class PathChoice {
public:
    using Duration = std::chrono::steady_clock::duration;

    // Whether the coming step, of a world of this many bodies, takes the row scan rather than
    // the grid.
    bool scanRows(std::int32_t bodyCount) {
        if (resized(bodyCount)) {
            bodyCount_ = bodyCount;
            gridTime_ = scanTime_ = unknown();
            interval_ = stepsToTrial_ = firstInterval;
        }
        trial_ = false;
        if (gridTime_ < Duration::zero()) {
            scan_ = false;
        } else if (scanTime_ < Duration::zero()) {
            scan_ = true;
        } else {
            trial_ = --stepsToTrial_ == 0;
            scan_ = scanIsQuicker() != trial_;
        }
        return scan_;
    }

    // The time the step took on the path scanRows gave it.
    void took(Duration time) {
        (scan_ ? scanTime_ : gridTime_) = time;
        if (trial_) {
            const bool choiceChanged = scanIsQuicker() == scan_;
            interval_ = choiceChanged ? firstInterval : std::min(2 * interval_, lastInterval);
            stepsToTrial_ = interval_;
        }
    }

private:
    static constexpr int firstInterval = 2;
    static constexpr int lastInterval = 32;

    bool scanIsQuicker() const { return scanTime_ < gridTime_; }

    // Whether a world of this many bodies is another size than the one the times are of: more
    // than an eighth larger or smaller. (A world that grows by a few bodies a step keeps them.)
    bool resized(std::int32_t bodyCount) const {
        const std::int64_t slack = bodyCount_ / 8;
        return bodyCount > bodyCount_ + slack || bodyCount < bodyCount_ - slack;
    }
    static Duration unknown() { return -Duration(1); }

    std::int32_t bodyCount_ = -1;    // of the world the times are of
    Duration gridTime_ = unknown();  // of the last step on each path, in this world's size
    Duration scanTime_ = unknown();
    int interval_ = firstInterval;  // steps from one trial to the next
    int stepsToTrial_ = firstInterval;
    bool scan_ = false;   // the path of the coming step
    bool trial_ = false;  // whether that path is not the quicker one, taken to time it again
};

#endif
