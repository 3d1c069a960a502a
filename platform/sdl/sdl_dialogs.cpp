/*
 * Shows the program's message boxes and its disc question as SDL message boxes. Both presenters
 * build a list of buttons whose ids stand for the answers and hand it to one helper, which wraps
 * the text, brings up the system cursor and returns the chosen id or -1. Each presenter then turns
 * -1 into an answer its own caller understands.
 */
#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>

#include "platform/gfx/host_input.h"

namespace plat {

namespace {

// The system cursor is usually hidden over the game; a question needs it.
class CursorShownWhileAsking {
public:
    CursorShownWhileAsking() { SDL_ShowCursor(SDL_ENABLE); }
    ~CursorShownWhileAsking()
    {
        // Asks for the wanted state at this moment instead of remembering the earlier one.
        SDL_ShowCursor(IsSystemCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    }
};

// Runs the box; -1 when it could not be shown or was closed without a button.
int RunBox(SDL_Window* parent, uint32_t flags, const char* title, const char* text,
           const std::vector<SDL_MessageBoxButtonData>& buttons)
{
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = parent;
    data.title = title;
    // Has to live until the box closes, because data.message only points into it.
    const std::string wrapped = WrapForBox(text);
    data.message = wrapped.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    // Both returns below run its destructor, so the cursor is put back even when the box fails.
    CursorShownWhileAsking cursor;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) return -1;
    return chosen;
}

}  // namespace

std::string WrapForBox(std::string_view text, size_t columns)
{
    std::string out;
    size_t lineLength = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            out += '\n';
            lineLength = 0;
            ++pos;
            continue;
        }
        // Spaces are only skipped here and counted once the next word is known, so those at the
        // end of a line or of the text are dropped.
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        // The spaces before the word, as written, unless the word starts a new line.
        size_t spaces = 0;
        for (size_t i = pos; i > 0 && text[i - 1] == ' '; --i) ++spaces;
        const size_t word = end - pos;
        // With 10 columns, "hello big world" keeps "big" (5 + 1 + 3 = 9) and breaks before "world"
        // (9 + 1 + 5 = 15). The test for a non-empty line stops an overlong word from leaving a
        // blank line before it.
        if (lineLength > 0 && lineLength + spaces + word > columns) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out.append(spaces, ' ');
            lineLength += spaces;
        }
        out.append(text.substr(pos, word));
        lineLength += word;
        pos = end;
    }
    return out;
}

int SdlMessageBoxes::Show(WindowHandle, const std::string& text, const std::string& caption,
                          uint32_t style)
{
    // The icon is the second hex digit of the style and the button set the lowest, so each is
    // masked before it is compared.
    const uint32_t flags =
        (style & 0xF0u) == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    std::vector<SDL_MessageBoxButtonData> buttons;
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"});
    const bool withCancel = (style & 0x0Fu) == MB_OKCANCEL;
    if (withCancel)
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"});
    const int chosen = RunBox(parent_, flags, caption.c_str(), text.c_str(), buttons);
    if (chosen == IDOK || chosen == IDCANCEL) return chosen;
    // No button was chosen: that counts as Cancel where it was offered, else as OK.
    return withCancel ? IDCANCEL : IDOK;
}

std::optional<std::string> SdlDiscPrompt::Ask(const std::vector<std::string>& drives)
{
    // Filled completely before the buttons take c_str() pointers, since a growing vector would
    // move its strings.
    std::vector<std::string> labels;
    for (const std::string& d : drives) labels.push_back(d.substr(0, 1) + ":");
    std::vector<SDL_MessageBoxButtonData> buttons;
    // Button ids are indices into `drives`, and Exit takes the next one: with two drives, 0 and 1
    // are drives and 2 is Exit.
    const int exitId = static_cast<int>(drives.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // The last drive is the one preselected, as in the list the prompt stands for.
        const uint32_t flags = i + 1 == labels.size() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, exitId, "Exit"});
    const int chosen = RunBox(parent_, SDL_MESSAGEBOX_INFORMATION, "Insert the program CD-ROM",
                              "Please insert the program CD-ROM.  Also, please ensure that the "
                              "correct drive letter for the CD-ROM device is selected below.",
                              buttons);
    if (chosen < 0 || chosen >= exitId) return std::nullopt;
    return drives[static_cast<size_t>(chosen)];
}

}  // namespace plat
