#pragma once
// The two modal questions the program asks the user: a message box, and the prompt for the
// drive that holds the data disc. Each is an interface so that the host can install a real
// one and tests a scripted one.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/messages.h"

namespace plat {

// Message-box styles and answers.
inline constexpr uint32_t MB_OK = 0x00000000;
inline constexpr uint32_t MB_OKCANCEL = 0x00000001;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x00000030;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the text modally over `owner` (0: none) and returns the button chosen (IDOK...).
    virtual int Show(WindowHandle owner, const std::string& text, const std::string& caption,
                     uint32_t style) = 0;
};

class DiscPrompt {
public:
    virtual ~DiscPrompt() = default;
    // Shows the drives ("C", "D", ...) and waits. nullopt when the user chose Exit; otherwise
    // the chosen drive, or an empty string when OK was chosen with no drive selected.
    virtual std::optional<std::string> Ask(const std::vector<std::string>& drives) = 0;
};

// The implementations in use; null restores the built-in ones, which write the question to
// standard error and answer IDOK / Exit (a run without a screen cannot ask anyone). The
// caller keeps ownership and keeps the object alive while it is installed.
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);
void SetDiscPrompt(DiscPrompt* prompt);

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   uint32_t style);
std::optional<std::string> AskForDisc(const std::vector<std::string>& drives);

// For tests: answers from a script, records what was shown.
class ScriptedMessageBoxes : public MessageBoxPresenter {
public:
    struct Shown {
        WindowHandle owner;
        std::string text;
        std::string caption;
        uint32_t style;
    };
    std::deque<int> answers;  // taken front first; IDOK once empty
    std::vector<Shown> shown;

    int Show(WindowHandle owner, const std::string& text, const std::string& caption,
             uint32_t style) override;
};

class ScriptedDiscPrompt : public DiscPrompt {
public:
    std::deque<std::optional<std::string>> answers;  // taken front first; Exit once empty
    std::vector<std::vector<std::string>> shown;     // the drive list of every question

    std::optional<std::string> Ask(const std::vector<std::string>& drives) override;
};

}  // namespace plat
