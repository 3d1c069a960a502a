// The player's text window: five body-state words coloured by severity, and one message line
// with an optional second part, drawn through the device context the engine lends.
#include <cstddef>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"

uint32_t g_dwMessageExpiry = 0;
TopBarPair g_TopBarLastDrawn = {};
TopBarPair g_MessageLineLastDrawn = {};

bool g_bHintShown = false;

namespace {

constexpr uint32_t kMessageLife = 3000;
// Each text of the string table is cut to this; a message and its second part together.
constexpr size_t kTextMax = 100;
constexpr size_t kMessageBufferSize = 2 * kTextMax + 1;

constexpr plat::ColorRef kBlack = plat::PaletteRgb(0, 0, 0);
constexpr plat::ColorRef kRed = plat::PaletteRgb(255, 25, 28);
constexpr plat::ColorRef kGrey = plat::PaletteRgb(127, 127, 127);
constexpr plat::ColorRef kMessageColour = plat::PaletteRgb(225, 220, 210);

constexpr int32_t kWordsTop = 18;
constexpr plat::Rect kMessageLine = {0, 36, 639, 55};
constexpr plat::Rect kWholeBar = {0, 0, 639, 55};
constexpr plat::Rect kTempWord = {414, 18, 464, 38};
constexpr plat::Rect kHealthWord = {538, 18, 638, 38};

constexpr uint32_t kStrHungry = 61;
constexpr uint32_t kStrThirsty = 62;
constexpr uint32_t kStrTired = 63;
constexpr uint32_t kStrHot = 64;
constexpr uint32_t kStrCold = 65;
constexpr uint32_t kStrDying = 67;
constexpr uint32_t kStrUnhealthy = 68;
constexpr uint32_t kHintStatusKey = 377;

// Severity by strict "below" thresholds: 1 below the first, 2 below the second, else 3.
uint16_t Severity(double value, double first, double second)
{
    if (value < first) return 1;
    if (value < second) return 2;
    return 3;
}

uint16_t TemperatureState(double t)
{
    if (t < 27.0) return 1;
    if (t < 40.0) return 2;
    if (t <= 65.0) return 3;
    if (t <= 73.0) return 4;
    if (t > 73.0) return 5;
    return 3;  // not a number
}

// The engine's context of the text window, given back when it goes.
class TextWindowDC {
public:
    explicit TextWindowDC(int32_t window) : window_(window)
    {
        if (window_ == kTextWindowUnknown) return;
        if (!GetEngineWindowDC(window_, &dc_, nullptr, nullptr)) dc_ = 0;
    }
    ~TextWindowDC()
    {
        if (dc_) ReleaseEngineWindowDC(window_, dc_, 1, 1);
    }
    TextWindowDC(const TextWindowDC&) = delete;
    TextWindowDC& operator=(const TextWindowDC&) = delete;

    explicit operator bool() const { return dc_ != 0; }
    plat::DcHandle dc() const { return dc_; }

    void Fill(const plat::Rect& rect) const
    {
        plat::FillRect(dc_, rect, plat::GetStockObject(plat::kBlackBrush));
    }
    void Word(uint32_t id, int32_t x, plat::ColorRef colour) const
    {
        char text[kTextMax + 1] = {};
        LoadGameString(id, text, sizeof text);
        plat::SetTextColor(dc_, colour);
        plat::SetBkMode(dc_, plat::kOpaque);
        plat::SetBkColor(dc_, kBlack);
        plat::TextOut(dc_, x, kWordsTop, text);
    }

private:
    int32_t window_;
    plat::DcHandle dc_ = 0;
};

plat::ColorRef SeverityColour(uint16_t state)
{
    return state == 1 ? kRed : state == 2 ? kGrey : kBlack;
}

// The message and, when there is one, its second part, joined within the buffer.
void ComposeMessage(uint32_t messageId, uint32_t secondId, char (&out)[kMessageBufferSize])
{
    out[0] = '\0';
    size_t length = LoadGameString(messageId, out, kTextMax + 1);
    if (secondId) LoadGameString(secondId, out + length, sizeof out - length);
}

bool SamePair(const TopBarPair& pair, uint32_t messageId, uint32_t secondId)
{
    return pair.messageId == messageId && pair.secondId == secondId;
}

// Steps 3 and 4 of a redraw: the new message, then the message line.
void DrawMessage(const TextWindowDC& dc, CSelf& self, uint32_t messageId, uint32_t secondId,
                 TopBarPair& lastDrawn)
{
    if (messageId) {
        self.m_nMessageID = messageId;
        g_dwMessageExpiry = plat::GetTickCount() + kMessageLife;
        self.m_bCaptionShown = 0;
        g_bHintShown = false;
    }
    if (self.m_nMessageID == kTopBarBlank) {
        dc.Fill(kMessageLine);
        return;
    }
    if (!self.m_nMessageID) return;
    if (secondId == kTopBarBlank) {
        self.m_nSecondID = 0;
    } else if (secondId) {
        self.m_nSecondID = secondId;
    }
    char text[kMessageBufferSize];
    ComposeMessage(self.m_nMessageID, self.m_nSecondID, text);
    // A new pair blanks the line first; the same pair is drawn over itself.
    if (!SamePair(lastDrawn, self.m_nMessageID, self.m_nSecondID)) {
        dc.Fill(kMessageLine);
        lastDrawn = {self.m_nMessageID, self.m_nSecondID};
    }
    plat::SetTextColor(dc.dc(), kMessageColour);
    plat::SetBkMode(dc.dc(), plat::kOpaque);
    plat::SetBkColor(dc.dc(), kBlack);
    plat::Rect line = {0, kMessageLine.top, 640, kMessageLine.bottom};
    plat::DrawText(dc.dc(), text, &line, plat::kDtCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
}

// The guards shared by the top bar and the message line.
bool BarMayDraw(const CSelf& self, bool evenUnconscious = false)
{
    if (!g_bGameRunning || self.m_nTextWindow == kTextWindowUnknown || self.m_bPanelShown ||
        (!self.m_bConscious && !evenUnconscious)) {
        return false;
    }
    if (self.m_pFeature && self.m_pFeature->m_bOwnsWindow) return false;
    return self.m_szLocation[0] != 'E' && self.m_szLocation[0] != 'e';
}

[[maybe_unused]] const bool g_bTopBarHooked = [] {
    g_FeatureBodyHooks.showMessage = [](uint32_t id) {
        g_Self.DisplayTopBar(1, id, kTopBarBlank, 0);
    };
    g_FeatureBodyHooks.withdrawMessage = [](uint32_t id) { g_Self.WithdrawMessage(id); };
    g_FeatureBodyHooks.isHelpOn = []() -> uint32_t {
        return (g_Self.m_dwFlags & kSelfHelpOn) ? 1 : 0;
    };
    g_FeatureBodyHooks.locationKind = [] { return g_Self.m_szLocation[0]; };
    return true;
}();

}  // namespace

void CSelf::ComputeStateWords()
{
    m_wNutritionState = Severity(m_dNutrition, 20.0, 45.5);
    m_wHydrationState = Severity(m_dHydration, 20.0, 40.0);
    m_wEnergyState = Severity(m_dEnergy, 10.0, 22.5);
    m_wHealthState = Severity(m_dHealth, 10.0, 30.0);
    m_wTempState = TemperatureState(m_dTemperature);
}

void CSelf::DisplayTopBar(uint32_t, uint32_t messageId, uint32_t secondId, uint32_t queuedId)
{
    if (!BarMayDraw(*this)) return;
    TextWindowDC dc(m_nTextWindow);
    if (!dc) return;

    ComputeStateWords();

    if (g_EngineFX.m_hSystemFont) plat::SelectObject(dc.dc(), g_EngineFX.m_hSystemFont);
    dc.Word(kStrHungry, 34, SeverityColour(m_wNutritionState));
    dc.Word(kStrThirsty, 162, SeverityColour(m_wHydrationState));
    dc.Word(kStrTired, 289, SeverityColour(m_wEnergyState));
    // A word's place is cleared first: a shorter word ("DYING", "HOT") does not cover the
    // longer one it replaces.
    dc.Fill(kTempWord);
    switch (m_wTempState) {
        case 1:
            dc.Word(kStrCold, 414, kRed);
            break;
        case 2:
            dc.Word(kStrCold, 414, kGrey);
            break;
        case 4:
            dc.Word(kStrHot, 414, kGrey);
            break;
        case 5:
            dc.Word(kStrHot, 414, kRed);
            break;
        default:
            break;
    }
    dc.Fill(kHealthWord);
    switch (m_wHealthState) {
        case 1:
            dc.Word(kStrDying, 538, kRed);
            break;
        case 2:
            dc.Word(kStrUnhealthy, 538, kGrey);
            break;
        default:
            break;
    }

    DrawMessage(dc, *this, messageId, secondId, g_TopBarLastDrawn);
    if (queuedId) m_nQueuedID = queuedId;
}

void CSelf::DisplayMessageLine(uint32_t messageId, uint32_t secondId, bool evenUnconscious)
{
    if (!BarMayDraw(*this, evenUnconscious) || m_bWhiteAngelTripOn || m_bPeyoteTripOn) return;
    TextWindowDC dc(m_nTextWindow);
    if (!dc) return;
    if (g_EngineFX.m_hSystemFont) plat::SelectObject(dc.dc(), g_EngineFX.m_hSystemFont);
    DrawMessage(dc, *this, messageId, secondId, g_MessageLineLastDrawn);
}

void CSelf::ShowHint(uint32_t id)
{
    if (m_nMessageID != 0 && m_nMessageID != kTopBarBlank) {
        m_nQueuedID = id;
        return;
    }
    DisplayTopBar(1, id, kTopBarBlank, 0);
    g_bHintShown = true;
}

void CSelf::ShowStatusKeyHint()
{
    // Said until the player has held the key once in this game: after that it is known, and
    // the acts and the thirst that bring it would keep it on the bar for nothing.
    if (IsHelpOn() && !m_bStatusPanelSeen) ShowHint(kHintStatusKey);
}

void CSelf::ClearCaptionLine()
{
    TextWindowDC dc(m_nTextWindow);
    if (dc) dc.Fill(kMessageLine);
}

void CSelf::ClearTopBar()
{
    TextWindowDC dc(m_nTextWindow);
    if (dc) dc.Fill(kWholeBar);
}

void CSelf::ClearTextWindow()
{
    ClearWindow(m_nTextWindow, 0);
}
