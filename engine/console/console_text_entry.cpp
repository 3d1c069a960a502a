// Typed access texts: the log-in, mail and synthesiser pages' text boxes, the keys typed into
// them and the check of the typed text against the engine's access-text settings, or the
// built-in texts where a setting is missing.
#include <cstring>
#include <string>

#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/console/console.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/session/saved_game_header.h"
#include "platform/base/ascii.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"

namespace {

// The pages that ask for a text, with their boxes and the setting holding their text.
struct AccessPage {
    const char* page;
    plat::Rect box;
    ConsoleColour colour;
    const char* setting;
};

constexpr AccessPage kAccessPages[] = {
    {"initial", {175, 293, 283, 306}, kConsoleWhite, "ConsoleLoginText"},
    {"emailpw", {330, 172, 439, 186}, kConsoleOffWhite, "ConsoleEmailText"},
    {"synthpw", {330, 172, 439, 186}, kConsoleOffWhite, "ConsoleSynthText"},
};
constexpr uint32_t kLogInPage = 0, kEmailPage = 1, kSynthPage = 2;

// What the box says after a refused text, as the pod's screen says it, in red; the smallest
// font height tried for it, and the room it leaves at the box's right.
constexpr char kRefusalWords[] = "NOT ACCEPTED";
constexpr plat::ColorRef kRefusalColour = plat::PaletteRgb(200, 0, 0);
constexpr int32_t kSmallestRefusal = 8;
constexpr int32_t kRefusalMargin = 2;

// At most this many characters are typed.
constexpr size_t kTypedMax = 16;

// The built-in access texts, in access-page order, each byte exclusive-or'd with kScramble so
// that they are not read straight out of the program.
constexpr uint8_t kScramble = 0x5A;
constexpr uint8_t kBuiltInLogIn[] = {0x1D, 0x08, 0x1F, 0x1F, 0x14, 0x12, 0x15, 0x0F, 0x09, 0x1F};
constexpr uint8_t kBuiltInEmail[] = {0x16, 0x1F, 0x0E, 0x0E, 0x1F, 0x08, 0x09};
constexpr uint8_t kBuiltInSynth[] = {0x17, 0x1F, 0x16, 0x15, 0x1E, 0x03};
struct ScrambledText {
    const uint8_t* bytes;
    size_t size;
};
constexpr ScrambledText kBuiltInTexts[] = {{kBuiltInLogIn, sizeof kBuiltInLogIn},
                                           {kBuiltInEmail, sizeof kBuiltInEmail},
                                           {kBuiltInSynth, sizeof kBuiltInSynth}};
static_assert(std::size(kBuiltInTexts) == std::size(kAccessPages));

int32_t FindAccessPage(const char* page)
{
    for (uint32_t n = 0; n < std::size(kAccessPages); ++n)
        if (plat::EqualsNoCase(kAccessPages[n].page, page)) return static_cast<int32_t>(n);
    return -1;
}

// The typed text against the built-in text of access page n, compared in scrambled form.
bool MatchesBuiltIn(uint32_t n, const char* typed)
{
    const ScrambledText& text = kBuiltInTexts[n];
    if (std::strlen(typed) != text.size) return false;
    for (size_t i = 0; i < text.size; ++i)
        if ((static_cast<uint8_t>(typed[i]) ^ kScramble) != text.bytes[i]) return false;
    return true;
}

bool IsTypedKey(uint32_t key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
           (key >= 0xC0 && key <= 0xDF) || key == plat::VK_SPACE;
}

}  // namespace

void TCConsole::StartTextEntry(const char* page)
{
    const int32_t n = FindAccessPage(page);
    if (n < 0) return;
    m_szTyped[0] = '\0';
    m_bRefused = 0;
    m_rcTextBox = kAccessPages[n].box;
    m_dwTextBoxColour = m_aColours[kAccessPages[n].colour];
    m_bTextEntry = 1;
    DrawTypedText();
}

void TCConsole::TextEntryKey(uint32_t key)
{
    const size_t length = std::strlen(m_szTyped);
    // The refusal stands until the next key, which clears the box: a Backspace only that.
    const bool refusalShown = m_bRefused != 0;
    m_bRefused = 0;
    if (IsTypedKey(key)) {
        if (length >= kTypedMax) return;
        m_szTyped[length] = static_cast<char>(key);
        m_szTyped[length + 1] = '\0';
        DrawTypedText();
    } else if (key == plat::VK_BACK) {
        if (length == 0) {
            if (refusalShown) DrawTypedText();
            return;
        }
        m_szTyped[length - 1] = '\0';
        DrawTypedText();
    } else if (key == plat::VK_RETURN) {
        CheckPassword();
    }
}

void TCConsole::DrawTypedText()
{
    if (m_bTextEntry == 0 || !m_pMainSurface) return;
    plat::DcHandle dc = plat::CreateSurfaceDC(m_pMainSurface.get());
    if (dc == 0) return;
    m_pMainSurface->ColorFill(&m_rcTextBox, static_cast<uint8_t>(m_dwTextBoxColour));
    // A refused text is said in red where it was typed, in a font the box holds whole; the typed
    // text is black.
    const bool refusal = m_bRefused != 0 && m_szTyped[0] == '\0';
    const plat::GdiObject font = refusal ? RefusalFont(dc) : m_hFont;
    plat::GdiObject old = 0;
    if (font != 0) old = plat::SelectObject(dc, font);
    plat::SetBkMode(dc, plat::kTransparent);
    plat::SetTextColor(dc, refusal ? kRefusalColour : plat::PaletteRgb(0, 0, 0));
    plat::Rect rect = m_rcTextBox;
    plat::DrawText(dc, refusal ? kRefusalWords : m_szTyped, &rect,
                   plat::kDtLeft | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    if (old != 0) plat::SelectObject(dc, old);
    if (font != m_hFont && font != 0) plat::DeleteObject(font);
    plat::DeleteDC(dc);
    ComposeFrame();
    PresentFrame(true);
}

plat::GdiObject TCConsole::RefusalFont(plat::DcHandle dc) const
{
    const int32_t width = m_rcTextBox.right - m_rcTextBox.left;
    for (int32_t height = m_rcTextBox.bottom - m_rcTextBox.top; height >= kSmallestRefusal;
         --height) {
        plat::LogFont request;
        request.height = height;
        request.weight = plat::kFwNormal;
        request.charSet = 1;
        request.outPrecision = 6;
        request.quality = 2;
        std::strncpy(request.faceName, kConsoleFontFace, sizeof request.faceName - 1);
        const plat::GdiObject font = plat::CreateFontIndirect(request);
        if (font == 0) return 0;
        const plat::GdiObject old = plat::SelectObject(dc, font);
        plat::TextExtent extent{};
        const bool fits = plat::GetTextExtentPoint(dc, kRefusalWords, &extent) &&
                          extent.cx + kRefusalMargin <= width;
        plat::SelectObject(dc, old);
        if (fits || height == kSmallestRefusal) return font;
        plat::DeleteObject(font);
    }
    return 0;
}

bool TCConsole::AccessTextMatches(uint32_t n)
{
    std::string text;
    if (!ReadEngineSettingText(kAccessPages[n].setting, text)) return MatchesBuiltIn(n, m_szTyped);
    return text == m_szTyped;
}

void TCConsole::CheckPassword()
{
    // 1.
    if (m_bTextEntry == 0) return;
    m_bTextEntry = 0;
    // 2.
    const int32_t n = FindAccessPage(m_szPageName);
    const bool match = n >= 0 && AccessTextMatches(static_cast<uint32_t>(n));
    std::memset(m_szTyped, 0, sizeof m_szTyped);
    uint32_t next = 0;
    if (match && n == static_cast<int32_t>(kLogInPage)) {
        // 3.
        g_ConsoleAccess.loggedIn = 1;
        PlayConsoleWelcome();
        next = m_Pages.FindByName("menuscreen");
    } else if (match && n == static_cast<int32_t>(kEmailPage)) {
        // 4.
        g_ConsoleAccess.emailPasswordAccepted = 1;
        PlayConsoleSound(kConsoleAcceptanceSound);
        next = m_dwEmail1;
    } else if (match && n == static_cast<int32_t>(kSynthPage)) {
        // 5.
        g_ConsoleAccess.synthPasswordAccepted = 1;
        PlayConsoleSound(kConsoleAcceptanceSound);
        next = m_dwSynth1;
    } else {
        // 6. Said in words too: without sound the refusal would pass unnoticed.
        PlayConsoleSound(kConsoleRefusalSound);
        m_bTextEntry = 1;
        m_bRefused = 1;
        DrawTypedText();
        return;
    }
    if (!LoadPage(next)) PostMainWindowClose();
}
