#pragma once
// Frames at a fixed rate on the platform tick, the rate the screen is presented at. Frame n of a
// run falls n * 1000 / rate milliseconds after the run's start, so no rounding builds up over
// a run; a clock found more than a frame late starts a new run from now instead of catching up
// in a burst.

#include <cstdint>

#include "platform/base/tick.h"

namespace plat {

// The presenting rate where the display gives none.
inline constexpr uint32_t kPresentRateHz = 60;

class FrameClock {
public:
    explicit FrameClock(uint32_t rateHz = kPresentRateHz) { SetRate(rateHz); }

    uint32_t Rate() const { return rate_; }
    // A new rate (0: the presenting rate); the next frame is due at once.
    void SetRate(uint32_t rateHz)
    {
        rate_ = rateHz != 0 ? rateHz : kPresentRateHz;
        running_ = false;
    }
    // Milliseconds of one frame, rounded down.
    uint32_t Period() const { return 1000 / rate_; }

    // True when a frame is due at `now`; always before the first frame is taken.
    bool Due(uint32_t now) const { return !running_ || TickReached(now, NextDue()); }
    // 0 when a frame is due, else the milliseconds until the next one.
    uint32_t MsUntilDue(uint32_t now) const { return Due(now) ? 0 : TickDiff(NextDue(), now); }

    // Takes the frame due at `now` (call it when Due): the next one falls a frame later.
    void Take(uint32_t now)
    {
        if (running_) ++frame_;
        if (!running_ || TickReached(now, NextDue())) {
            start_ = now;
            frame_ = 1;
            running_ = true;
        }
    }

    // The next frame is due at once.
    void Reset() { running_ = false; }

private:
    uint32_t NextDue() const { return start_ + static_cast<uint32_t>(frame_ * 1000 / rate_); }

    uint32_t rate_ = kPresentRateHz;
    bool running_ = false;
    uint32_t start_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace plat
