// The library's side of the link: the event table the export GetEventFunctionTable fills.
#pragma once

#include <cstdint>

#include "interface/event_table.h"

// Writes the library's event functions into their slots and leaves the others (41 and 45)
// as the caller had them. Returns the table.
EventFunctionTable* FillEventFunctionTable(EventFunctionTable* table);
