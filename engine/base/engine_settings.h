// The engine's settings in the platform's settings store, under
// "Software\Quorvane\<application title>\1.0", and the directories built from them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/engine_globals.h"

// String values are read into buffers of this size; longer values keep their default.
inline constexpr uint32_t kSettingTextSize = 501;

// Data and time directories, Windows form ("D:\VIVDATA"); the same drive letter for both.
extern char g_szDataDirectory[kMaxPath];
extern char g_szTimeDirectory[kMaxPath];
// Directory the Control Program's library is looked for first; empty: the bare name only.
extern char g_szControlProgPath[kSettingTextSize];
extern uint32_t g_bEnumGameObjects;
// Milliseconds the mouse rests on a status-bar icon before the bar scrolls it into view.
extern uint32_t g_dwObjectScrollTimeOut;
// Centring of the cursor when a panoramic view is pushed past its top / its bottom.
extern uint32_t g_bHCentreCursorPastTop;
extern uint32_t g_bHCentreCursorPastBottom;

// "Software\Quorvane\<title>\1.0", with "Engine" for an empty title.
std::string EngineSettingsKey();

// A string setting under the engine's key; false when missing, not a string, too long or empty.
bool ReadEngineSettingText(const char* name, std::string& out);

// Reads every setting (defaults for what is missing or unusable); creates the key with
// CD = "D" when it does not exist. Returns 1 in every case.
uint32_t ReadEngineSettings();

// Stores the drive letter as the value CD; 1 on success, 0 when the key or value cannot be
// written.
uint32_t StoreDiscDrive(char letter);
