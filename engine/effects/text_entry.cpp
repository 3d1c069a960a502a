/*
 * Lets the player type one short word into a box on the main page, one entry at a time, with its
 * state in g_TextEntry. BeginTextEntry checks the request, shows an empty box and sets running;
 * key messages then reach TextEntryOnKey through the pointers set by InstallTextEntryLinks, and
 * each edit redraws the box. Enter, Escape or EndTextEntry lead to Finish, which goes idle and
 * reports the outcome through g_ControlProgram. While running is false, keys, drawing and ending
 * do nothing.
 */
#include "engine/effects/text_entry.h"

#include <cstring>

#include "engine/base/engine_globals.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"

namespace {

constexpr uint32_t kKeyBackspace = 8;
constexpr uint32_t kKeyEnter = 13;
constexpr uint32_t kKeyEscape = 27;
constexpr uint32_t kKeySpace = 0x20;

// While an entry runs, length <= maxLength <= kMaxTextEntryLength and text[length] is the
// terminator, for which the array has its extra byte.
struct TextEntryState {
    bool running = false;
    char text[kMaxTextEntryLength + 1] = {};
    uint32_t length = 0;
    uint32_t maxLength = 0;
    plat::Rect rect{};
    uint8_t background = 0;
    bool hasColour = false;
    TextEntryColour colour{};
};

TextEntryState g_TextEntry;

// The entry took every key message meanwhile: the Ctrl state is read afresh.
void Finish(bool cancel)
{
    // Cleared before the event goes out: BeginTextEntry refuses while an entry runs, and clearing
    // it afterwards would end an entry started from the event.
    g_TextEntry.running = false;
    g_bCtrlState = (plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
    if (cancel) {
        g_ControlProgram.OnTextEntry(1, nullptr);
    } else {
        // The library may start a new entry from its event: it gets a copy.
        char text[kMaxTextEntryLength + 1];
        std::memcpy(text, g_TextEntry.text, sizeof text);
        g_ControlProgram.OnTextEntry(0, text);
    }
}

// Virtual-key codes of letters and digits equal their upper-case ASCII characters, so an accepted
// key is stored as it is and letters come out as capitals.
bool Typable(uint32_t key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == kKeySpace;
}

void ComposeAndPresent()
{
    if (g_pMainWnd == nullptr) return;
    g_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
}

void RouteKey(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (message == plat::WM_KEYDOWN) {
        TextEntryOnKey(key, repeat, flags);
    } else {
        TextEntryOnKeyUp(key, repeat, flags);
    }
}

void CancelOnLeave(bool cancel)
{
    EndTextEntry(cancel);
}

}  // namespace

bool BeginTextEntry(const plat::Rect& rect, uint32_t maxLength, uint8_t background,
                    const TextEntryColour* colour)
{
    if (g_TextEntry.running || maxLength == 0 || maxLength > kMaxTextEntryLength) return false;
    if (g_pMainWnd == nullptr) return false;
    TCPage& page = g_pMainWnd->GetPage();
    if (!page.IsDisplayed() || page.IsScrollable()) return false;
    // right and bottom may equal the page size: on a page 640 wide, right 640 passes and 641
    // fails.
    if (rect.left < 0 || rect.top < 0 || rect.right > static_cast<int64_t>(g_dwBookWidth) ||
        rect.bottom > static_cast<int64_t>(g_dwBookHeight) || rect.left >= rect.right ||
        rect.top >= rect.bottom) {
        return false;
    }
    g_TextEntry.text[0] = '\0';
    g_TextEntry.length = 0;
    g_TextEntry.rect = rect;
    g_TextEntry.maxLength = maxLength;
    g_TextEntry.background = background;
    g_TextEntry.hasColour = colour != nullptr;
    g_TextEntry.colour = colour != nullptr ? *colour : TextEntryColour{};
    g_pMainWnd->SetStatusBarCursorMode(false);
    // DrawTextEntry would return at once here because running is still false, so the empty box is
    // filled directly.
    ColourFillSurface(g_pMainWnd->GetPageSurface(), &g_TextEntry.rect, background);
    ComposeAndPresent();
    g_TextEntry.running = true;
    return true;
}

void EndTextEntry(bool cancel)
{
    if (!g_TextEntry.running) return;
    Finish(cancel);
}

void TextEntryOnKey(uint32_t virtualKey, uint32_t /*repeatCount*/, uint32_t /*keyFlags*/)
{
    if (!g_TextEntry.running) return;
    if (Typable(virtualKey)) {
        if (g_TextEntry.length >= g_TextEntry.maxLength) return;
        g_TextEntry.text[g_TextEntry.length++] = static_cast<char>(virtualKey);
        g_TextEntry.text[g_TextEntry.length] = '\0';
        DrawTextEntry();
    } else if (virtualKey == kKeyBackspace) {
        // Without this check the unsigned length would wrap below 0 and index far outside text.
        if (g_TextEntry.length == 0) return;
        g_TextEntry.text[--g_TextEntry.length] = '\0';
        DrawTextEntry();
    } else if (virtualKey == kKeyEnter) {
        // Enter with nothing typed still counts as finished and reports an empty string, not a
        // cancellation.
        Finish(false);
    } else if (virtualKey == kKeyEscape) {
        Finish(true);
    }
}

void TextEntryOnKeyUp(uint32_t /*virtualKey*/, uint32_t /*repeatCount*/, uint32_t /*keyFlags*/) {}

void DrawTextEntry()
{
    if (!g_TextEntry.running || g_pMainWnd == nullptr) return;
    plat::Surface* surface = g_pMainWnd->GetPageSurface();
    // The text is drawn with a transparent background, so this fill is what removes a letter taken
    // back with Backspace.
    ColourFillSurface(surface, &g_TextEntry.rect, g_TextEntry.background);
    const plat::DcHandle dc = plat::CreateSurfaceDC(surface);
    if (dc == 0) return;
    const plat::GdiObject oldFont =
        g_hRunTimeTextFont != 0 ? plat::SelectObject(dc, g_hRunTimeTextFont) : 0;
    plat::SetBkMode(dc, plat::kTransparent);
    const TextEntryColour& c = g_TextEntry.colour;
    plat::SetTextColor(dc, g_TextEntry.hasColour ? plat::PaletteRgb(c.red, c.green, c.blue)
                                                 : plat::PaletteRgb(0, 0, 0));
    plat::Rect rect = g_TextEntry.rect;
    plat::DrawText(dc, g_TextEntry.text, &rect, plat::kDtSingleLine | plat::kDtVCenter);
    if (oldFont != 0) plat::SelectObject(dc, oldFont);
    plat::DeleteDC(dc);
    ComposeAndPresent();
}

bool IsTextEntryRunning()
{
    return g_TextEntry.running;
}

const char* TextEntryText()
{
    // The pointer leads into the live buffer, whose contents change with the next accepted key.
    return g_TextEntry.running ? g_TextEntry.text : "";
}

void InstallTextEntryLinks()
{
    g_InputModes.textEntryRunning = IsTextEntryRunning;
    g_InputModes.textEntryKey = RouteKey;
    g_MainWndLinks.endTextEntry = CancelOnLeave;
}

void ResetTextEntry()
{
    // Finish is bypassed, so g_bCtrlState is not refreshed either.
    g_TextEntry = TextEntryState{};
}
