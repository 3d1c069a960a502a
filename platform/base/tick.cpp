/*
 * Serves a millisecond tick from the steady clock or from a settable counter, chosen on each call
 * by one process-wide flag. SleepMs follows the same flag, so waiting and reading agree.
 */
#include "platform/base/tick.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<uint32_t> g_manualTick{0};

}  // namespace

uint32_t GetTickCount()
{
    if (g_manual.load(std::memory_order_relaxed))
        return g_manualTick.load(std::memory_order_relaxed);
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // Keeps the low 32 bits: 4294967296 ms reads as 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void UseManualClock(uint32_t startTick)
{
    g_manualTick.store(startTick);
    g_manual.store(true);
}

void UseRealClock()
{
    g_manual.store(false);
}

bool IsManualClock()
{
    return g_manual.load();
}

void SetManualTick(uint32_t tick)
{
    g_manualTick.store(tick);
}

void AdvanceManualTick(uint32_t ms)
{
    g_manualTick.fetch_add(ms);
}

void SleepMs(uint32_t ms)
{
    if (g_manual.load()) {
        // Returns at once, so a loop waiting for a due tick finishes without real delay.
        g_manualTick.fetch_add(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat
