#pragma once
// The message queue of the user-interface thread, window timers and the message loop with
// its idle callback. Order of what a peek finds: posted messages (oldest first), then the
// quit message, then WM_PAINT for an invalid window, then WM_TIMER for a due timer. Paint
// and timer messages are never stored: they are made when found, so a timer can never be
// pending twice and always waits behind everything posted.

#include <cstdint>
#include <functional>

#include "platform/ui/messages.h"

namespace plat {

// Queues a message for a window. False (nothing queued) for an unknown window, 0 included.
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Asks the loop to end: WM_QUIT with the code comes after every message already posted.
void PostQuit(int exitCode);

// Filter of Peek/Get: window 0 takes every window; first = last = 0 takes every message,
// otherwise only messages with first <= message <= last.
struct MsgFilter {
    WindowHandle window = 0;
    uint32_t first = 0;
    uint32_t last = 0;
};
enum class PeekMode { Keep, Remove };

// Runs the pump sources, then looks for the first message matching the filter. True and
// *out filled when one was found; with Remove it is taken (a removed timer message restarts
// its timer's period, a removed WM_QUIT clears the quit request).
bool PeekMessage(Msg* out, const MsgFilter& filter = {}, PeekMode mode = PeekMode::Remove);

// Waits (through the wait hook) until a matching message is there and removes it. False
// when it is WM_QUIT.
bool GetMessage(Msg* out, const MsgFilter& filter = {});

// Puts a message back at the end of the queue as it was (time included); false when its
// window no longer exists.
bool RepostMessage(const Msg& msg);

// Delivers a taken message to its window's procedure; 0 for an unknown window or WM_QUIT.
intptr_t DispatchMessage(const Msg& msg);

// Number of posted messages waiting (paint and timer messages not counted).
size_t PendingMessageCount();

// Window timers. The period runs on the platform tick (the manual clock in tests); a period
// below 10 ms is taken as 10. Setting an existing id again restarts it with the new period.
// Returns the id, or 0 for an unknown window or id 0.
uint32_t SetTimer(WindowHandle window, uint32_t id, uint32_t periodMs);
bool KillTimer(WindowHandle window, uint32_t id);

// Milliseconds until the earliest timer falls due (0 when one is due now); UINT32_MAX when
// no timer runs.
uint32_t MillisecondsToNextTimer();

// Event sources. A pump source runs before every look at the queue and turns outside events
// (the host's window events, a second instance's request) into posted messages or calls.
// The wait hook blocks for up to the given milliseconds or until an event arrives; without
// one, waiting sleeps on the platform tick (which advances the manual clock). UINT32_MAX
// as the wait hook's argument means "no limit".
using PumpSource = std::function<void()>;
using WaitHook = std::function<void(uint32_t maxMs)>;
int AddPumpSource(PumpSource source);  // returns an id for RemovePumpSource
void RemovePumpSource(int id);
void SetWaitHook(WaitHook hook);

// The idle callback: called while the queue is empty with a count that starts at 0 after
// every message and grows by 1 at each call. Returning true asks for another call, false
// lets the loop wait for the next message or timer.
using IdleHandler = std::function<bool(int32_t count)>;
void SetIdleHandler(IdleHandler handler);
// Called by the idle callback before it returns true: the next call of this idle period may
// wait until the tick reaches `dueTick` (a frame to compose, work that is not urgent). A
// message or a due timer still comes first, and begins a new period at once.
void DeferIdle(uint32_t dueTick);
// Milliseconds until the idle callback is due: 0 when it is due now, UINT32_MAX when it has
// declined (it waits for the next message).
uint32_t MillisecondsToNextIdle();

// One step of the loop: a message taken and dispatched, or one idle call, or nothing.
enum class PumpResult { Dispatched, Idle, NothingToDo, Quit };
PumpResult PumpOnce();

// Steps until there is nothing to do or quit was taken, at most maxSteps times (0: the
// limit, 100000 unless SetIdleStepLimit changed it; ResetWindowsAndQueue restores it). Returns the
// result of the last step.
PumpResult RunUntilIdle(int maxSteps = 0);
// The limit RunUntilIdle takes by default. A program whose idle work never ends (a game library
// that always wants another idle call) otherwise spins the full limit on every run.
void SetIdleStepLimit(int maxSteps);
int IdleStepLimit();

// Waits until a message, a due timer, a deferred idle call or the given time; the step the
// loop takes when PumpOnce finds nothing to do.
void WaitForWork(uint32_t maxMs);

// Sleeps `ms` on the platform tick while the host goes on showing the screen: a frame given
// before or during the sleep is shown at its refresh, and input that arrives is queued for
// afterwards. For a pause the program takes on purpose, which must not freeze what it drew.
void SleepShowingScreen(uint32_t ms);

// Runs until WM_QUIT is taken and returns its exit code.
int RunMessageLoop();

// Drops every window (without messages), queued message, timer, hook and quit request; for
// tests and the end of the process.
void ResetWindowsAndQueue();

}  // namespace plat
