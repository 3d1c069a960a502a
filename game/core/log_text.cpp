/*
 * Formats printf-style text into one shared buffer that each call overwrites, cut to 503
 * characters and a terminator; only LogLine passes it on to EngineLog.
 */
#include "game/core/log_text.h"

#include <cstdarg>
#include <cstdio>

#include "game/core/engine_calls.h"

char g_szLogText[kLogTextSize] = {};

void ComposeLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_szLogText, sizeof g_szLogText, format, args);
    va_end(args);
}

void LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_szLogText, sizeof g_szLogText, format, args);
    va_end(args);
    EngineLog(g_szLogText);
}
