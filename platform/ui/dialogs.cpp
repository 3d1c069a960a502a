#include "platform/ui/dialogs.h"

#include <cstdio>

namespace plat {

namespace {

// Built-in answers for a run without a screen: say what would have been asked, on stderr.
class StderrMessageBoxes : public MessageBoxPresenter {
public:
    int Show(WindowHandle, const std::string& text, const std::string& caption, uint32_t) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        // The style is ignored, so even an OK/Cancel box is answered with OK.
        return IDOK;
    }
};

class StderrDiscPrompt : public DiscPrompt {
public:
    std::optional<std::string> Ask(const std::vector<std::string>&) override
    {
        std::fprintf(stderr, "Insert the program CD-ROM: no one to ask, leaving.\n");
        return std::nullopt;
    }
};

StderrMessageBoxes g_stderrMessageBoxes;
StderrDiscPrompt g_stderrDiscPrompt;
// Null means that the built-in object answers; these pointers own nothing.
MessageBoxPresenter* g_messageBoxes = nullptr;
DiscPrompt* g_discPrompt = nullptr;

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    g_messageBoxes = presenter;
}

void SetDiscPrompt(DiscPrompt* prompt)
{
    g_discPrompt = prompt;
}

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   uint32_t style)
{
    MessageBoxPresenter* presenter = g_messageBoxes ? g_messageBoxes : &g_stderrMessageBoxes;
    return presenter->Show(owner, text, caption, style);
}

std::optional<std::string> AskForDisc(const std::vector<std::string>& drives)
{
    DiscPrompt* prompt = g_discPrompt ? g_discPrompt : &g_stderrDiscPrompt;
    return prompt->Ask(drives);
}

int ScriptedMessageBoxes::Show(WindowHandle owner, const std::string& text,
                               const std::string& caption, uint32_t style)
{
    // Recorded before the answer is chosen, so questions asked after the script has run out are
    // still listed.
    shown.push_back(Shown{owner, text, caption, style});
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDiscPrompt::Ask(const std::vector<std::string>& drives)
{
    shown.push_back(drives);
    if (answers.empty()) return std::nullopt;
    // Copied before pop_front destroys the element. A scripted nullopt means Exit, the same result
    // as an empty queue.
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace plat
