/*
 * Formats engine messages and sends them to the user or to the log file. EngineLog writes only to
 * the log, while ReportEngineFailure also shows the general text of its error class. Both pass
 * through ReportEngineError, which queues user texts while g_bScreenOwned is set. Queued texts
 * stay until newer ones push them out or ResetEngineMessages clears them. The log path comes from
 * ReadEngineSettings, so that must run before StartEngineLog.
 */
#include "engine/base/engine_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/data_location.h"
#include "engine/base/engine_ui.h"
#include "engine/base/string_table.h"

char g_szEngineMessage[kEngineMessageSize];
char g_szEngineLogPath[kEngineLogPathSize];
uint32_t g_bScreenOwned = 0;
char g_aszQueuedMessages[kQueuedMessageSlots][kEngineMessageSize];
uint32_t g_nQueuedMessages = 0;
EngineFailureFilter g_EngineFailureFilter = nullptr;

namespace {

char s_szClassText[256];

void AppendLogLine(const char* text)
{
    if (g_szEngineLogPath[0] == '\0') return;
    // Opening and closing for each line gets it into the file even if the engine stops right
    // after. Failure stays silent, as a report from here would lead back to this function.
    FILE* file = EngineOpenFile(g_szEngineLogPath, "at");
    if (file == nullptr) return;
    std::fprintf(file, "%s\n", text);
    std::fclose(file);
}

void VFormatMessage(const char* format, va_list args)
{
    std::vsnprintf(g_szEngineMessage, sizeof g_szEngineMessage, format, args);
}

}  // namespace

void ReportEngineError(const char* text, int32_t level)
{
    if (text == nullptr || text[0] == '\0') return;
    if (level == 0) {
        if (g_bScreenOwned) {
            QueueFatalMessage(text);
            return;
        }
        RepaintMainWindowNow();
        ShowEngineMessageBox(text, /*overMainWindow=*/true);
    } else if (level == 1) {
        AppendLogLine(text);
    }
}

const char* GetEngineMessage(uint32_t errorClass)
{
    s_szClassText[0] = '\0';
    if (errorClass >= 1 && errorClass <= 27) {
        // The class texts follow the title in the string table: class 2 is string kStringAppTitle
        // + 2.
        LoadEngineString(kStringAppTitle + errorClass, s_szClassText, sizeof s_szClassText);
    }
    return s_szClassText;
}

void QueueFatalMessage(const char* text)
{
    if (text == nullptr) return;
    if (g_nQueuedMessages >= kQueuedMessageSlots) {
        // With all four slots taken, texts 1 to 3 move down to 0 to 2 and the new one goes into
        // slot 3. The ranges overlap, hence memmove.
        std::memmove(g_aszQueuedMessages[0], g_aszQueuedMessages[1],
                     sizeof g_aszQueuedMessages[0] * (kQueuedMessageSlots - 1));
        g_nQueuedMessages = kQueuedMessageSlots - 1;
    }
    char* slot = g_aszQueuedMessages[g_nQueuedMessages];
    std::snprintf(slot, kEngineMessageSize, "%s", text);
    ++g_nQueuedMessages;
}

void ShowQueuedMessages()
{
    for (uint32_t i = 0; i < g_nQueuedMessages; ++i) {
        ShowEngineMessageBox(g_aszQueuedMessages[i], /*overMainWindow=*/false);
    }
}

uint32_t StartEngineLog()
{
    if (g_szEngineLogPath[0] == '\0') return 1;
    FILE* file = EngineOpenFile(g_szEngineLogPath, "wt");
    if (file == nullptr) return 0;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char when[64] = "";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(when, sizeof when, "%a %b %e %H:%M:%S %Y\n", &local);
    std::fprintf(file, "\nEngine log started at %s", when);
    std::fprintf(file, "\n");
    std::fclose(file);
    return 1;
}

void EngineLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VFormatMessage(format, args);
    va_end(args);
    ReportEngineError(g_szEngineMessage, 1);
}

void ReportEngineFailure(uint32_t errorClass, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VFormatMessage(format, args);
    va_end(args);
    char line[kEngineMessageSize];
    // The shared buffer may be overwritten while the user message is shown, for example by another
    // log line, so the report works from its own copy and puts it back before logging.
    std::memcpy(line, g_szEngineMessage, sizeof line);
    if (g_EngineFailureFilter != nullptr && !g_EngineFailureFilter(errorClass, line)) return;
    ReportEngineError(GetEngineMessage(errorClass), 0);
    std::memcpy(g_szEngineMessage, line, sizeof line);
    ReportEngineError(g_szEngineMessage, 1);
}

void ResetEngineMessages()
{
    g_bScreenOwned = 0;
    g_nQueuedMessages = 0;
    std::memset(g_aszQueuedMessages, 0, sizeof g_aszQueuedMessages);
}
