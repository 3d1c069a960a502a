#include "platform/ui/queue.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/base/tick.h"
#include "platform/ui/ui_state.h"

namespace plat {

using namespace ui_detail;

namespace {

constexpr uint32_t kMinTimerPeriodMs = 10;
// Longest single wait without a wait hook or a timer, so that a stuck loop stays cheap.
constexpr uint32_t kIdleSleepMs = 100;

bool InRange(const MsgFilter& filter, uint32_t message)
{
    if (filter.first == 0 && filter.last == 0) return true;
    return filter.first <= message && message <= filter.last;
}

bool Matches(const MsgFilter& filter, WindowHandle window, uint32_t message)
{
    return (filter.window == 0 || filter.window == window) && InRange(filter, message);
}

void RunPumps()
{
    UiState& s = State();
    if (s.pumping)  // a pump source that peeks must not run itself again
        return;
    s.pumping = true;
    std::vector<int> ids;
    for (const auto& entry : s.pumps) ids.push_back(entry.first);
    for (int id : ids) {
        // Looked up again each time: an earlier source may have removed a later one.
        auto it = std::find_if(s.pumps.begin(), s.pumps.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == s.pumps.end()) continue;
        std::shared_ptr<PumpSource> source = it->second;
        if (*source) (*source)();
    }
    s.pumping = false;
}

// First visible window that waits to be painted and passes the filter; 0 when none.
WindowHandle FindWindowToPaint(const MsgFilter& filter)
{
    if (!InRange(filter, WM_PAINT)) return 0;
    for (const auto& [handle, record] : State().windows)
        if (record.invalid && record.visible && !record.destroying &&
            (filter.window == 0 || filter.window == handle))
            return handle;
    return 0;
}

// The most overdue timer passing the filter; null when none is due.
TimerRecord* FindDueTimer(const MsgFilter& filter, uint32_t now)
{
    if (!InRange(filter, WM_TIMER)) return nullptr;
    TimerRecord* best = nullptr;
    for (TimerRecord& timer : State().timers) {
        if (filter.window != 0 && filter.window != timer.window) continue;
        if (!TickReached(now, timer.due)) continue;
        if (!best || TickDiff(now, timer.due) > TickDiff(now, best->due)) best = &timer;
    }
    return best;
}

bool HasWork()
{
    UiState& s = State();
    if (s.quitPosted || !s.queue.empty()) return true;
    const MsgFilter any;
    return FindWindowToPaint(any) != 0 || FindDueTimer(any, GetTickCount()) != nullptr;
}

}  // namespace

namespace ui_detail {

void DropTimers(WindowHandle window)
{
    auto& timers = State().timers;
    std::erase_if(timers, [window](const TimerRecord& t) { return t.window == window; });
}

}  // namespace ui_detail

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (!IsWindow(window)) return false;
    State().queue.push_back(Msg{window, message, wParam, lParam, GetTickCount()});
    return true;
}

void PostQuit(int exitCode)
{
    State().quitPosted = true;
    State().quitCode = exitCode;
}

bool PeekMessage(Msg* out, const MsgFilter& filter, PeekMode mode)
{
    RunPumps();
    UiState& s = State();
    const uint32_t now = GetTickCount();
    const bool remove = mode == PeekMode::Remove;

    for (auto it = s.queue.begin(); it != s.queue.end();) {
        if (!IsWindow(it->window)) {  // its window is gone: the message goes with it
            it = s.queue.erase(it);
            continue;
        }
        if (Matches(filter, it->window, it->message)) {
            if (out) *out = *it;
            if (remove) s.queue.erase(it);
            return true;
        }
        ++it;
    }

    // The quit request is only taken by a filter that asks for it, so that removing one
    // range of messages never swallows it.
    if (s.quitPosted && filter.window == 0 && InRange(filter, WM_QUIT)) {
        if (out)
            *out =
                Msg{0, WM_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(s.quitCode)), 0, now};
        if (remove) s.quitPosted = false;
        return true;
    }

    if (WindowHandle window = FindWindowToPaint(filter)) {
        // Stays due until the window is validated, as the paint handler does.
        if (out) *out = Msg{window, WM_PAINT, 0, 0, now};
        return true;
    }

    if (TimerRecord* timer = FindDueTimer(filter, now)) {
        if (out) *out = Msg{timer->window, WM_TIMER, timer->id, 0, now};
        if (remove) timer->due = now + timer->period;
        return true;
    }
    return false;
}

bool GetMessage(Msg* out, const MsgFilter& filter)
{
    Msg msg;
    while (!PeekMessage(&msg, filter, PeekMode::Remove)) WaitForWork(UINT32_MAX);
    if (out) *out = msg;
    return msg.message != WM_QUIT;
}

bool RepostMessage(const Msg& msg)
{
    if (!IsWindow(msg.window)) return false;
    State().queue.push_back(msg);
    return true;
}

intptr_t DispatchMessage(const Msg& msg)
{
    if (msg.message == WM_QUIT || !IsWindow(msg.window)) return 0;
    return SendMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

size_t PendingMessageCount()
{
    const auto& queue = State().queue;
    return static_cast<size_t>(
        std::count_if(queue.begin(), queue.end(), [](const Msg& m) { return IsWindow(m.window); }));
}

uint32_t SetTimer(WindowHandle window, uint32_t id, uint32_t periodMs)
{
    if (id == 0 || !IsWindow(window)) return 0;
    const uint32_t period = std::max(periodMs, kMinTimerPeriodMs);
    const uint32_t due = GetTickCount() + period;
    for (TimerRecord& timer : State().timers) {
        if (timer.window == window && timer.id == id) {
            timer.period = period;
            timer.due = due;
            return id;
        }
    }
    State().timers.push_back(TimerRecord{window, id, period, due});
    return id;
}

bool KillTimer(WindowHandle window, uint32_t id)
{
    return std::erase_if(State().timers, [window, id](const TimerRecord& t) {
               return t.window == window && t.id == id;
           }) != 0;
}

uint32_t MillisecondsToNextTimer()
{
    const uint32_t now = GetTickCount();
    uint32_t best = UINT32_MAX;
    for (const TimerRecord& timer : State().timers) {
        if (TickReached(now, timer.due)) return 0;
        best = std::min(best, TickDiff(timer.due, now));
    }
    return best;
}

int AddPumpSource(PumpSource source)
{
    UiState& s = State();
    const int id = ++s.lastPumpId;
    s.pumps.emplace_back(id, std::make_shared<PumpSource>(std::move(source)));
    return id;
}

void RemovePumpSource(int id)
{
    std::erase_if(State().pumps, [id](const auto& entry) { return entry.first == id; });
}

void SetWaitHook(WaitHook hook)
{
    State().waitHook = std::move(hook);
}

void SetIdleHandler(IdleHandler handler)
{
    State().idle = std::move(handler);
    State().idleCount = 0;
    State().idleWanted = true;
    State().idleDeferred = false;
}

void DeferIdle(uint32_t dueTick)
{
    State().idleDeferred = true;
    State().idleDue = dueTick;
}

uint32_t MillisecondsToNextIdle()
{
    const UiState& s = State();
    if (!s.idleWanted || !s.idle) return UINT32_MAX;
    if (!s.idleDeferred) return 0;
    const uint32_t now = GetTickCount();
    return TickReached(now, s.idleDue) ? 0 : TickDiff(s.idleDue, now);
}

PumpResult PumpOnce()
{
    UiState& s = State();
    Msg msg;
    if (PeekMessage(&msg, MsgFilter{}, PeekMode::Remove)) {
        s.idleCount = 0;
        s.idleWanted = true;
        s.idleDeferred = false;
        ++s.idlePeriod;
        if (msg.message == WM_QUIT) return PumpResult::Quit;
        DispatchMessage(msg);
        return PumpResult::Dispatched;
    }
    if (MillisecondsToNextIdle() != 0) return PumpResult::NothingToDo;
    s.idleDeferred = false;     // each call says again whether the next may wait
    IdleHandler idle = s.idle;  // may be replaced while it runs
    const int32_t count = s.idleCount;
    const uint64_t period = s.idlePeriod;
    if (s.idleCount < INT32_MAX) ++s.idleCount;
    const bool more = idle(count);
    // A message dispatched inside the callback (a nested loop) began a new period, whose
    // first idle call is still owed, and owed at once.
    if (s.idlePeriod == period)
        s.idleWanted = more;
    else
        s.idleDeferred = false;
    return PumpResult::Idle;
}

void SetIdleStepLimit(int maxSteps)
{
    State().idleStepLimit = maxSteps > 0 ? maxSteps : UiState{}.idleStepLimit;
}

int IdleStepLimit()
{
    return State().idleStepLimit;
}

PumpResult RunUntilIdle(int maxSteps)
{
    if (maxSteps <= 0) maxSteps = State().idleStepLimit;
    PumpResult result = PumpResult::NothingToDo;
    for (int step = 0; step < maxSteps; ++step) {
        result = PumpOnce();
        if (result == PumpResult::NothingToDo || result == PumpResult::Quit) break;
    }
    return result;
}

void WaitForWork(uint32_t maxMs)
{
    RunPumps();
    if (HasWork()) return;
    const uint32_t wait = std::min({maxMs, MillisecondsToNextTimer(), MillisecondsToNextIdle()});
    if (wait == 0) return;
    WaitHook hook = State().waitHook;
    if (hook)
        hook(wait);
    else
        SleepMs(std::min(wait, kIdleSleepMs));
}

void SleepShowingScreen(uint32_t ms)
{
    const uint32_t due = GetTickCount() + ms;
    for (uint32_t now = GetTickCount(); !TickReached(now, due); now = GetTickCount()) {
        // The pumps show a waiting frame and queue the input; the hook wakes at the frame's
        // refresh or at an event, whichever comes first.
        RunPumps();
        const uint32_t left = TickDiff(due, now);
        WaitHook hook = State().waitHook;
        if (hook)
            hook(left);
        else
            SleepMs(left);
    }
    RunPumps();
}

int RunMessageLoop()
{
    for (;;) {
        switch (PumpOnce()) {
            case PumpResult::Quit:
                return State().quitCode;
            case PumpResult::NothingToDo:
                WaitForWork(UINT32_MAX);
                break;
            default:
                break;
        }
    }
}

void ResetWindowsAndQueue()
{
    UiState& s = State();
    const WindowHandle lastHandle = s.lastHandle;  // handles stay unique across resets
    const int lastPumpId = s.lastPumpId;
    s = UiState{};
    s.lastHandle = lastHandle;
    s.lastPumpId = lastPumpId;
}

}  // namespace plat
