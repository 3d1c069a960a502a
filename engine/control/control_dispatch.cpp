/*
 * Decides whether a request from the Control Program may run and hands it to the function
 * registered for its code. A request meets the gates first, then its handler is looked up, and a
 * null block address is refused just before the call. The handlers sit in one table indexed by
 * code, which the dispatcher reads and the installers of the other families fill. Those installers
 * have to run before their codes are requested, since an empty slot answers as an unknown code.
 * The small handlers defined here are the table's first content.
 */
#include "engine/control/control_dispatch.h"

#include <array>
#include <cstring>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/link/control_program.h"

namespace {

// One slot more than the last code, so that a code indexes its array directly; slots below the
// first code stay unused.
constexpr uint32_t kCodeSlots = kLastControlFunctionCode + 1;

// Turns a list of codes into a table with one flag for each code. The sets below are constexpr, so
// a listed code beyond the last slot stops the build instead of writing outside the array.
template <size_t N>
constexpr std::array<bool, kCodeSlots> CodeSet(const uint32_t (&codes)[N])
{
    std::array<bool, kCodeSlots> set{};
    for (uint32_t code : codes) set[code] = true;
    return set;
}

constexpr uint32_t kMenuModeCodes[] = {2, 9, 52, 53, 83, 85, 89, 106, 111};
// 111 reads a saved game's file and touches no page: the load page the menu opens over the
// console asks it for its slots' labels as the load page over a page does.
constexpr uint32_t kSuspendedCodes[] = {2, 9, 20, 21, 22, 23, 24, 25, 52, 53, 68, 83, 84, 89, 111};
constexpr uint32_t kPageItemsCodes[] = {3,  4,  5,  6,  7,  10, 11,  17,  40,
                                        53, 58, 59, 83, 86, 94, 106, 107, 110};
constexpr uint32_t kPageChangeCodes[] = {5, 6, 7, 40, 53, 83, 96};
constexpr uint32_t kJumpLoadCodes[] = {5, 53, 83};

constexpr auto kMenuModeSet = CodeSet(kMenuModeCodes);
constexpr auto kSuspendedSet = CodeSet(kSuspendedCodes);
constexpr auto kPageItemsSet = CodeSet(kPageItemsCodes);
constexpr auto kPageChangeSet = CodeSet(kPageChangeCodes);
constexpr auto kJumpLoadSet = CodeSet(kJumpLoadCodes);

// Compared as signed numbers, so a negative code is refused here and never reaches an index as a
// huge unsigned value.
bool InRange(int32_t code)
{
    return code >= static_cast<int32_t>(kFirstControlFunctionCode) &&
           code <= static_cast<int32_t>(kLastControlFunctionCode);
}

// The range test comes first and guards the index; a code out of range belongs to no set.
bool InSet(const std::array<bool, kCodeSlots>& set, int32_t code)
{
    return InRange(code) && set[static_cast<uint32_t>(code)];
}

// Engine services that need nothing beyond the link, the log and the settings.

ControlFunctionResult SetControlTimerHandler(intptr_t lParam)
{
    g_ControlProgram.SetLinkTimer(static_cast<uint32_t>(lParam));
    return kCfResultSuccess;
}

ControlFunctionResult EngineMessageHandler(intptr_t lParam)
{
    ReportEngineError(reinterpret_cast<const char*>(lParam), 0);
    return kCfResultSuccess;
}

ControlFunctionResult EngineLogHandler(intptr_t lParam)
{
    ReportEngineError(reinterpret_cast<const char*>(lParam), 1);
    return kCfResultSuccess;
}

ControlFunctionResult IgnoredHandler(intptr_t)
{
    return kCfResultSuccess;
}

// Answers as refused, which the sender can tell from the unknown code an empty slot would give.
ControlFunctionResult WithdrawnHandler(intptr_t)
{
    return kCfResultRefused;
}

// The library's buffers for directories are kMaxPath bytes, as ours are.
ControlFunctionResult CopyDirectory(intptr_t lParam, const char* directory)
{
    char* out = reinterpret_cast<char*>(lParam);
    if (!out) return kCfResultInvalidArgument;
    // At most kMaxPath - 1 characters are copied, which leaves room for the NUL in the caller's
    // buffer.
    size_t n = strnlen(directory, kMaxPath - 1);
    std::memcpy(out, directory, n);
    out[n] = '\0';
    return kCfResultSuccess;
}

ControlFunctionResult GetDataDirectoryHandler(intptr_t lParam)
{
    return CopyDirectory(lParam, g_szDataDirectory);
}

ControlFunctionResult GetStartDirectoryHandler(intptr_t lParam)
{
    return CopyDirectory(lParam, g_szStartDirectory[0] ? g_szStartDirectory : "C:\\");
}

std::array<ControlFunctionHandler, kCodeSlots> MakeHandlerTable()
{
    // The braces set every slot to null, so a code not named below has no handler until a family
    // installs one.
    std::array<ControlFunctionHandler, kCodeSlots> table{};
    table[kCfSetControlTimer] = SetControlTimerHandler;
    table[kCfEngineMessage] = EngineMessageHandler;
    table[kCfEngineLog] = EngineLogHandler;
    table[kCfDebugTrace] = IgnoredHandler;
    table[kCfGetDataDirectory] = GetDataDirectoryHandler;
    table[kCfEndCaptureMode] = IgnoredHandler;
    table[kCfNoOp68] = IgnoredHandler;
    table[kCfGetStartDirectory] = GetStartDirectoryHandler;
    table[kCfLogMemory] = IgnoredHandler;
    table[kCfWithdrawn98] = WithdrawnHandler;
    table[kCfWithdrawn99] = WithdrawnHandler;
    return table;
}

// The table is built on first use, so an installer that runs early still finds it filled.
std::array<ControlFunctionHandler, kCodeSlots>& Handlers()
{
    static std::array<ControlFunctionHandler, kCodeSlots> table = MakeHandlerTable();
    return table;
}

}  // namespace

ControlFunctionHandler SetControlFunctionHandler(uint32_t code, ControlFunctionHandler handler)
{
    // Null comes back both for a code out of range and for a slot that held nothing; the caller
    // can't tell these apart.
    if (code < kFirstControlFunctionCode || code > kLastControlFunctionCode) return nullptr;
    ControlFunctionHandler previous = Handlers()[code];
    Handlers()[code] = handler;
    return previous;
}

ControlFunctionHandler GetControlFunctionHandler(uint32_t code)
{
    if (code < kFirstControlFunctionCode || code > kLastControlFunctionCode) return nullptr;
    return Handlers()[code];
}

// The order settles which refusal the sender sees. In menu mode a code out of range is in no set,
// so it gets kCfResultMenuMode and not kCfResultUnknownCode.
ControlFunctionResult GateControlFunction(int32_t code, EventContextFlags flags, bool menuMode,
                                          bool pageSuspended)
{
    if (menuMode && !InSet(kMenuModeSet, code)) return kCfResultMenuMode;
    if (pageSuspended && !InSet(kSuspendedSet, code)) return kCfResultPageSuspended;
    if (flags & CF_RESTRICT_ALL) return kCfResultRefused;
    if (!InRange(code)) return kCfResultUnknownCode;
    // A restriction only bites on the codes of its own set: code 40 is refused under the
    // page-items or page-change flag but passes under the jump-load flag alone.
    if (((flags & CF_RESTRICT_PAGEITEMS) && InSet(kPageItemsSet, code)) ||
        ((flags & CF_RESTRICT_PAGECHANGE) && InSet(kPageChangeSet, code)) ||
        ((flags & CF_RESTRICT_JUMPLOAD) && InSet(kJumpLoadSet, code))) {
        return kCfResultRefused;
    }
    return kCfResultSuccess;
}

ControlFunctionResult TCControlProgram::DispatchControlFunction(int32_t code, intptr_t lParam)
{
    ControlFunctionResult gate =
        GateControlFunction(code, m_dwCurrentFlags, IsMenuModeOn(), IsMainPageSuspended());
    if (gate != kCfResultSuccess) return gate;
    // The gate has proved the code in range, so the cast and the index hold.
    ControlFunctionHandler handler = Handlers()[static_cast<uint32_t>(code)];
    if (!handler) return kCfResultUnknownCode;
    // A block code without a block would make its handler read through a null pointer.
    if (lParam == 0 && !ControlFunctionTakesValue(static_cast<uint32_t>(code))) {
        return kCfResultInvalidArgument;
    }
    return handler(lParam);
}
