// The game library's two exports, looked up by name when the engine loads it.
#pragma once

#include <cstdint>

#include "interface/event_table.h"

inline constexpr char kGetEventFunctionTableExport[] = "GetEventFunctionTable";
inline constexpr char kSetMainWindowHwndExport[] = "SetMainWindowHwnd";

#ifdef __cplusplus
extern "C" {
#endif

// Fills the slots the library serves in an engine-zeroed table and returns the table.
typedef struct EventFunctionTable* (*GetEventFunctionTableFn)(struct EventFunctionTable* table);
// mainWindow: the platform's handle of the engine's main window (0 = none), the target of
// every control-function message.
typedef void (*SetMainWindowHwndFn)(uint32_t mainWindow);

// Declared here so the library's definitions are checked against the types above and stay
// visible when everything else in the library is hidden.
__attribute__((visibility("default"))) struct EventFunctionTable* GetEventFunctionTable(
    struct EventFunctionTable* table);
__attribute__((visibility("default"))) void SetMainWindowHwnd(uint32_t mainWindow);

#ifdef __cplusplus
}
#endif
