// The engine's two reporting channels: user messages by error class (shown, or queued while
// the display owns the screen) and the developer log file.
#pragma once

#include <cstddef>
#include <cstdint>

// Shared buffer every formatted log line is built in (at most 503 characters).
inline constexpr size_t kEngineMessageSize = 504;
extern char g_szEngineMessage[kEngineMessageSize];

// Full path of the log file (registry value EnginErrorLog); empty means no log.
inline constexpr size_t kEngineLogPathSize = 501;
extern char g_szEngineLogPath[kEngineLogPathSize];

// Set while the display owns the screen: user messages are queued instead of shown.
extern uint32_t g_bScreenOwned;

// User-message queue: the last four texts reported while the screen was owned.
inline constexpr uint32_t kQueuedMessageSlots = 4;
extern char g_aszQueuedMessages[kQueuedMessageSlots][kEngineMessageSize];
extern uint32_t g_nQueuedMessages;

// Level 0 shows (or queues) a user message, level 1 appends a line to the log; a null or
// empty text and any other level do nothing.
void ReportEngineError(const char* text, int32_t level);

// The user text of an error class 1..27 in a static buffer; empty for other classes and for
// classes without a text. Each call overwrites the buffer.
const char* GetEngineMessage(uint32_t errorClass);

// Appends a text to the queue, dropping the oldest of four; a text too long for its slot is cut.
void QueueFatalMessage(const char* text);

// Shows every queued message, oldest first, in ownerless message boxes. The queue stays.
void ShowQueuedMessages();

// Creates the log file anew with its start line; 1 on success or when no log is configured.
uint32_t StartEngineLog();

// Formats into g_szEngineMessage and writes it to the log (level 1).
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Consulted by every failure report with its formatted log line: false drops the report (no
// user message, no log line). None: every report goes through.
using EngineFailureFilter = bool (*)(uint32_t errorClass, const char* line);
extern EngineFailureFilter g_EngineFailureFilter;

// The usual failure report: the user text of `errorClass` (level 0), then the formatted
// line in the log (level 1).
void ReportEngineFailure(uint32_t errorClass, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Empties the queue and clears the screen-owned flag (start of a run, and tests).
void ResetEngineMessages();
