// Engine-wide values that start-up sets and the rest of the engine reads.
#pragma once

#include <cstdint>

#include "platform/gfx/font.h"

inline constexpr uint32_t kMaxPath = 260;

// Application title (string resource 5000); empty when the resource is missing.
inline constexpr uint32_t kAppTitleSize = 80;
extern char g_szAppTitle[kAppTitleSize];

// The process's current directory at start, Windows form; empty when it cannot be read.
extern char g_szStartDirectory[kMaxPath];

// Size of the main window's visible area: 640 x 480 until the info file gives its own.
extern uint32_t g_dwBookWidth;
extern uint32_t g_dwBookHeight;

// The logical font run-time text is written in (0 when it could not be made); start-up makes it.
extern plat::GdiObject g_hRunTimeTextFont;

// Loads the application title from the string table.
void LoadApplicationTitle();
