// libvivagame.so: the game library's shell; its entry points and subsystems are linked in here.
// Only the two functions below leave the library (see exports.map).
#include "game/core/engine_calls.h"
#include "game/events/library_entry.h"
#include "interface/exports.h"

extern "C" EventFunctionTable* GetEventFunctionTable(EventFunctionTable* table)
{
    return FillEventFunctionTable(table);
}

extern "C" void SetMainWindowHwnd(uint32_t mainWindow)
{
    StoreEngineMainWindow(mainWindow);
}
