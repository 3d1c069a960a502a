// The engine's idle work between messages: by mode, with the main view composed at most once
// and presented at most once per call, and the Control Program's idle event repeated until
// it declines. The application's idle operation (the message loop's idle callback) is this.
#pragma once

#include <cstdint>

// 1 while the Control Program's idle event should be called again this idle period.
extern uint32_t g_bLibraryWantsIdle;
// The count the next idle event gets; 0 at the start of every idle period.
extern uint32_t g_dwLibraryIdleCount;
// Set by the movie and animation update when it already updated the view this tick.
extern uint32_t g_bViewDone;

// One idle call with the loop's count (0 after each message, then 1, 2, ...); true while any
// part wants more idle time. Count 0 only starts the period: the engine's work begins at 1.
bool EngineOnIdle(int32_t count);

// Back to the start state (tests).
void ResetIdleTick();
