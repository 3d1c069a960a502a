// The game library's tests call the recording stand-in for the engine's main window by the
// name they have always used.
#pragma once

#include "tools/engine_recorder/recording_engine_window.h"

using FakeEngineWindow = RecordingEngineWindow;
