// The library's side of the link: the engine's main window, the target of every control
// function, and the event table the export GetEventFunctionTable fills.
#pragma once

#include <cstdint>

#include "interface/event_table.h"

// The engine's main window; 0 until SetMainWindowHwnd has run, and then no control function
// reaches the engine.
extern uint32_t g_hEngineMainWnd;

// Writes the library's event functions into their slots and leaves the others (41 and 45)
// as the caller had them. Returns the table.
EventFunctionTable* FillEventFunctionTable(EventFunctionTable* table);

// Replaces the engine's window; later control functions go to the new one.
void StoreEngineMainWindow(uint32_t window);
