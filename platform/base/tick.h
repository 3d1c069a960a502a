#pragma once
// The u32 millisecond tick both deliverables time themselves with. It wraps after about
// 49.7 days like the original's, so compare ticks only through unsigned differences.

#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start, truncated to 32 bits; the manual clock's value
// while the manual clock is in use.
uint32_t GetTickCount();

// Tests take the clock over: from then on the tick changes only when they say so.
void UseManualClock(uint32_t startTick = 0);
void UseRealClock();
bool IsManualClock();
void SetManualTick(uint32_t tick);
void AdvanceManualTick(uint32_t ms);

// Milliseconds from `earlier` to `later`, correct across one wrap of the tick.
inline uint32_t TickDiff(uint32_t later, uint32_t earlier)
{
    return later - earlier;
}
// True once `now` has reached `due` (within half the tick's range), across a wrap.
inline bool TickReached(uint32_t now, uint32_t due)
{
    return static_cast<int32_t>(now - due) >= 0;
}

// Waits for the given milliseconds: sleeps on the real clock, advances the manual one.
void SleepMs(uint32_t ms);

}  // namespace plat
