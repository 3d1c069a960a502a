#pragma once
// Shared state of windows and the queue (internal to platform/ui). One copy in the process,
// reached only from the user-interface thread.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace plat::ui_detail {

struct WindowRecord {
    WindowDesc desc;
    // Shared so that a procedure destroying its own window keeps running safely.
    std::shared_ptr<WindowProc> proc;
    bool visible = false;
    bool minimized = false;
    bool enabled = true;
    bool invalid = false;
    bool destroying = false;
};

struct TimerRecord {
    WindowHandle window = 0;
    uint32_t id = 0;
    uint32_t period = 0;
    uint32_t due = 0;
};

struct UiState {
    std::map<WindowHandle, WindowRecord> windows;
    // What RunUntilIdle takes when not told.
    int idleStepLimit = 100000;
    WindowHandle lastHandle = 0;
    WindowHandle foreground = 0;
    WindowChangeHook changeHook;

    std::deque<Msg> queue;
    std::vector<TimerRecord> timers;
    bool quitPosted = false;
    int quitCode = 0;

    // Shared so that a source keeps its own state and survives removal while it runs.
    std::vector<std::pair<int, std::shared_ptr<PumpSource>>> pumps;
    int lastPumpId = 0;
    bool pumping = false;
    WaitHook waitHook;

    IdleHandler idle;
    int32_t idleCount = 0;
    bool idleWanted = true;
    uint64_t idlePeriod = 0;  // grows with every message taken by the loop
    // The next idle call waits for the tick to reach idleDue (DeferIdle).
    bool idleDeferred = false;
    uint32_t idleDue = 0;
};

UiState& State();
WindowRecord* FindWindow(WindowHandle window);
void NotifyChange(WindowHandle window, WindowChange change);
// Forgets the window's timers (used when it is destroyed).
void DropTimers(WindowHandle window);

}  // namespace plat::ui_detail
