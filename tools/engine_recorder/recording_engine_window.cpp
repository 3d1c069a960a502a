/*
 * Takes the messages that reach the engine's window, records them and answers control calls as its
 * owner has set out. The constructor registers the window with the library, so the object must
 * exist before the code under it makes engine calls. OnMessage copies a call's data first, then
 * lets respond write outputs, then picks the answer; posted messages wait in the queue until
 * CollectPosted takes them.
 */
#include "tools/engine_recorder/recording_engine_window.h"

#include <cstdio>
#include <cstring>

#include "game/core/engine_calls.h"
#include "interface/control_codes.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

constexpr size_t kPaletteEntries = 256;
// The library's buffer for the data directory.
constexpr size_t kDataDirectorySize = 260;

// The block's pointer means different things under different codes. A code belongs here only if
// its pointer leads to a full 256 entries, as that many are copied with no length to check
// against.
bool PointsToPalette(uint32_t code)
{
    switch (code) {
        case kCfChangePalette:
        case kCfFadePaletteToTarget:
        case kCfOpenAVIMovie:
        case kCfShowSimStatusWindow:
            return true;
        default:
            return false;
    }
}

// For these codes the pointer is read as a zero-terminated string.
bool PointsToSecondPath(uint32_t code)
{
    return code == kCfOpenSpriteAnimation || code == kCfPlayHeldGameObjectAnimation;
}

}  // namespace

RecordingEngineWindow::RecordingEngineWindow()
{
    // The handler holds this object's address, so the object must stay where it was built.
    handle_ = plat::CreateWindow({"engine", "engine", {}, false},
                                 [this](plat::WindowHandle, uint32_t m, uintptr_t wp, intptr_t lp) {
                                     return OnMessage(m, wp, lp);
                                 });
    StoreEngineMainWindow(handle_);
}

RecordingEngineWindow::~RecordingEngineWindow()
{
    // The library's handle is cleared first, so that it does not name a window already destroyed.
    StoreEngineMainWindow(0);
    plat::DestroyWindow(handle_);
}

void RecordingEngineWindow::CollectPosted()
{
    plat::Msg msg;
    while (plat::PeekMessage(&msg, {handle_, 0, 0})) posted.push_back(msg);
}

std::vector<std::string> RecordingEngineWindow::Texts(uint32_t code) const
{
    std::vector<std::string> texts;
    for (const Call& call : calls) {
        if (call.code == code) texts.push_back(call.text);
    }
    return texts;
}

size_t RecordingEngineWindow::Count(uint32_t code) const
{
    size_t n = 0;
    for (const Call& call : calls) n += call.code == code;
    return n;
}

intptr_t RecordingEngineWindow::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Key releases go to their own list and use up no scripted answer.
    if (message == plat::WM_KEYUP) {
        keyUps.push_back({static_cast<uint32_t>(wParam), lParam});
        if (onKeyUp) onKeyUp(static_cast<uint32_t>(wParam));
        return 0;
    }
    if (message != kControlFunctionMessage) return 0;
    uint32_t code = static_cast<uint32_t>(wParam);
    Call call{code, lParam, !ControlFunctionTakesValue(code), {}, {}, {}, {}};
    // A block call with a null lParam is still recorded, with a zeroed block; respond and
    // answerFor then receive null.
    auto* block = call.hasBlock ? reinterpret_cast<ControlFunctionBlock*>(lParam) : nullptr;
    if (block) {
        // The copy keeps the arguments as they came, before respond may change the caller's block.
        std::memcpy(&call.block, block, sizeof call.block);
        // The log-memory call carries a number where the others carry their text.
        if (block->text && code != kCfLogMemory) call.text = block->text;
        if (block->pointer && PointsToSecondPath(code)) {
            call.secondPath = static_cast<const char*>(block->pointer);
        }
        if (block->pointer && PointsToPalette(code)) {
            const auto* entries = static_cast<const plat::PaletteEntry*>(block->pointer);
            call.palette.assign(entries, entries + kPaletteEntries);
        }
    } else if ((code == kCfEngineLog || code == kCfEngineMessage) && lParam) {
        call.text = reinterpret_cast<const char*>(lParam);
    } else if (code == kCfGetDataDirectory && lParam) {
        // A directory longer than 259 characters is cut to leave room for the closing zero.
        std::snprintf(reinterpret_cast<char*>(lParam), kDataDirectorySize, "%s",
                      dataDirectory.c_str());
    } else if (code == kCfGetStartDirectory && lParam) {
        std::snprintf(reinterpret_cast<char*>(lParam), kDataDirectorySize, "%s",
                      startDirectory.c_str());
    }
    // Recorded before respond runs, so calls made from inside respond come later in the list.
    calls.push_back(call);
    if (respond) respond(code, block);
    uint32_t answer = 0;
    if (answerFor) {
        answer = answerFor(code, block);
    } else if (!answers.empty()) {
        // Control calls of any code, logging included, take one answer each, so a script must
        // allow for them.
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

std::vector<uint32_t> RecordingEngineWindow::Codes() const
{
    std::vector<uint32_t> codes;
    for (const Call& call : calls) codes.push_back(call.code);
    return codes;
}
