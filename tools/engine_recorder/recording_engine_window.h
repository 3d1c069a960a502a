// A stand-in for the engine's main window: records every control function with a copy of its
// block and of the text, second path and palette the call points to, answers from a script,
// and keeps what the library posts to it, so the library's code runs for real against it.
// The tests drive the library with it; make_game builds the world against it to learn every
// name the library asks the engine for.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "interface/control_block.h"
#include "platform/gfx/palette.h"
#include "platform/ui/messages.h"

class RecordingEngineWindow {
public:
    struct Call {
        uint32_t code;
        intptr_t lParam;  // the value, or the block's address
        bool hasBlock;
        ControlFunctionBlock block;  // as it arrived (zero when hasBlock is false)
        // Copied at call time: the text (the log or message text of a value call, else the
        // block's text or path), the second path (a sound path in the block's pointer), and
        // the 256-entry palette the block points to.
        std::string text;
        std::string secondPath;
        std::vector<plat::PaletteEntry> palette;
    };

    // Creates the window and makes it the library's engine window.
    RecordingEngineWindow();
    ~RecordingEngineWindow();
    RecordingEngineWindow(const RecordingEngineWindow&) = delete;
    RecordingEngineWindow& operator=(const RecordingEngineWindow&) = delete;

    plat::WindowHandle handle() const { return handle_; }

    // Takes the messages posted to this window from the queue into `posted`.
    void CollectPosted();
    // The texts of the calls with this code, in order.
    std::vector<std::string> Texts(uint32_t code) const;
    // The calls with this code.
    size_t Count(uint32_t code) const;
    // The codes of every call, in order.
    std::vector<uint32_t> Codes() const;

    // Answers taken front first; 0 once empty.
    std::deque<uint32_t> answers;
    // When set, decides every answer instead of `answers`.
    std::function<uint32_t(uint32_t code, const ControlFunctionBlock* block)> answerFor;
    // What code 27 writes into the library's buffer (the data directory).
    std::string dataDirectory;
    // What code 85 writes into the library's buffer (the start directory).
    std::string startDirectory;
    // Runs before answering, to write outputs into the block.
    std::function<void(uint32_t code, ControlFunctionBlock* block)> respond;
    std::vector<Call> calls;
    std::vector<plat::Msg> posted;
    // Key releases sent to the window (the library letting go of the held object), and what
    // the engine does with each.
    struct KeyUp {
        uint32_t key;
        intptr_t keyData;
    };
    std::vector<KeyUp> keyUps;
    std::function<void(uint32_t key)> onKeyUp;

private:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    plat::WindowHandle handle_ = 0;
};
