// The library's shared log-text buffer: lines are composed here and then, where the caller
// wants a log line, sent to the engine's log.
#pragma once

#include <cstddef>

inline constexpr size_t kLogTextSize = 504;
extern char g_szLogText[kLogTextSize];

// Formats into the buffer, cut to fit, without sending it.
void ComposeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into the buffer and sends it to the engine's log.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
