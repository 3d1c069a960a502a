/*
 * Plays the engine's side of the control messages: the constructor registers a real window as the
 * engine's main window, and each control message it receives is logged, passed to respond and
 * answered from the script.
 */
#include "tests/game/core/fake_engine_window.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "interface/control_codes.h"
#include "platform/ui/window.h"

FakeEngineWindow::FakeEngineWindow()
{
    handle_ = plat::CreateWindow({"engine", "engine", {}, false},
                                 [this](plat::WindowHandle, uint32_t m, uintptr_t wp, intptr_t lp) {
                                     return OnMessage(m, wp, lp);
                                 });
    StoreEngineMainWindow(handle_);
}

FakeEngineWindow::~FakeEngineWindow()
{
    // Cleared before the window is destroyed, so the library is not left holding a dead handle.
    StoreEngineMainWindow(0);
    plat::DestroyWindow(handle_);
}

intptr_t FakeEngineWindow::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message != kControlFunctionMessage) return 0;
    Call call{static_cast<uint32_t>(wParam),
              lParam,
              !ControlFunctionTakesValue(static_cast<uint32_t>(wParam)),
              {}};
    auto* block = call.hasBlock ? reinterpret_cast<ControlFunctionBlock*>(lParam) : nullptr;
    // Copied before respond can write outputs, so the log keeps what the caller sent.
    if (block) std::memcpy(&call.block, block, sizeof call.block);
    calls.push_back(call);
    if (respond) respond(call.code, block);
    uint32_t answer = 0;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}
