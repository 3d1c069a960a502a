// A stand-in for the engine's main window: records every control function with a copy of its
// block and answers from a script, so the library's code runs for real against it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "interface/control_block.h"
#include "platform/ui/messages.h"

class FakeEngineWindow {
public:
    struct Call {
        uint32_t code;
        intptr_t lParam;  // the value, or the block's address
        bool hasBlock;
        ControlFunctionBlock block;  // as it arrived (zero when hasBlock is false)
    };

    // Creates the window and makes it the library's engine window.
    FakeEngineWindow();
    ~FakeEngineWindow();
    FakeEngineWindow(const FakeEngineWindow&) = delete;
    FakeEngineWindow& operator=(const FakeEngineWindow&) = delete;

    plat::WindowHandle handle() const { return handle_; }

    // Answers taken front first; 0 once empty.
    std::deque<uint32_t> answers;
    // Runs before answering, to write outputs into the block.
    std::function<void(uint32_t code, ControlFunctionBlock* block)> respond;
    std::vector<Call> calls;

private:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    plat::WindowHandle handle_ = 0;
};
