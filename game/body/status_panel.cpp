// The body status panel: while its key is held the sim-status window shows the vitals as
// gauges, the symptoms, the time of day, the last sleep and walk, and the sleep and rest
// buttons.
#include <cmath>
#include <cstdio>

#include "game/body/self.h"
#include "game/body/sim_status_dc.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/feature.h"
#include "game/world/goggles.h"
#include "game/world/timeline.h"

namespace {

using Align = SimStatusDC::Align;

constexpr uint16_t kPanelPaletteOwner = 9;
constexpr uint16_t kGogglesPaletteOwner = 1;
constexpr uint32_t kAllWindowColours = 0xFFFFFFFF;
constexpr uint32_t kNeverSlept = 28800;
constexpr double kPi = 3.14159265358979323846;

constexpr plat::ColorRef kDimWord = plat::PaletteRgb(49, 49, 41);
constexpr plat::ColorRef kLitWord = plat::PaletteRgb(156, 173, 140);
constexpr plat::ColorRef kClock = plat::PaletteRgb(78, 87, 70);
constexpr plat::ColorRef kEnergyNumber = plat::PaletteRgb(255, 24, 24);
constexpr plat::ColorRef kEnergyGauge = plat::PaletteRgb(255, 99, 49);
constexpr plat::ColorRef kDropLine = plat::PaletteRgb(107, 0, 0);
constexpr plat::ColorRef kStimulus = plat::PaletteRgb(0, 96, 250);
constexpr plat::ColorRef kWeight = plat::PaletteRgb(99, 156, 156);
constexpr plat::ColorRef kWhite = plat::PaletteRgb(255, 255, 255);
constexpr plat::ColorRef kHealth = plat::PaletteRgb(165, 239, 115);
constexpr plat::ColorRef kSymptoms = plat::PaletteRgb(200, 20, 20);
constexpr plat::ColorRef kHydration = plat::PaletteRgb(49, 206, 255);
constexpr plat::ColorRef kNutrition = plat::PaletteRgb(206, 156, 49);
constexpr plat::ColorRef kProtein = plat::PaletteRgb(206, 206, 255);
constexpr plat::ColorRef kHistory = plat::PaletteRgb(0, 99, 99);

constexpr uint32_t kStrSleep = 104;
constexpr uint32_t kStrExceeded = 105;
constexpr uint32_t kStrNight = 106;
constexpr uint32_t kStrDawn = 107;
constexpr uint32_t kStrDay = 108;
constexpr uint32_t kStrDusk = 109;
constexpr uint32_t kStrRest = 117;
constexpr uint32_t kStrCured = 347;
constexpr uint32_t kStrStimulus = 352;
// The wake reasons' texts follow this id: 110 "nothing" for reason 1 up to 116 "rain".
constexpr uint32_t kStrWakeReasonBase = 109;
constexpr uint16_t kLastWakeReason = 7;

// The window is as wide as the screen: "dawn", the rightmost word, ends inside it whatever
// the font's width.
constexpr int32_t kWordsRight = 638;

constexpr int32_t kSymptomsX = 407;
constexpr int32_t kSymptomsTop = 133;
constexpr int32_t kSymptomsBottom = 196;
constexpr int32_t kSymptomLine = 16;

// The last sleep's and the last walk's rows: figures right-aligned to these, their words a gap
// after them; "none yet" under each heading before there was one.
constexpr int32_t kFiguresEnd = 168;
constexpr int32_t kGainsEnd = 226;
constexpr int32_t kWordsGap = 6;
constexpr int32_t kSleepTop = 164;
constexpr int32_t kWalkTop = 278;
constexpr int32_t kNoneYetX = 8;
constexpr char kNoneYet[] = "none yet";

const plat::PaletteEntry* StatusPalette(const CSelf& self)
{
    return reinterpret_cast<const plat::PaletteEntry*>(self.m_StatusPalette);
}

// A value held to the int range for a "%0.0f" format; not a number gives 0.
double Held(double value)
{
    if (std::isnan(value)) return 0;
    return std::fmin(std::fmax(value, -2147483648.0), 2147483647.0);
}

// Whole units of elapsed time, "<1" for none.
void FormatUnits(uint32_t seconds, uint32_t unit, char (&out)[32])
{
    const uint32_t n = seconds / unit;
    if (n == 0)
        std::snprintf(out, sizeof out, "<1");
    else
        std::snprintf(out, sizeof out, "%u", n);
}

void DrawTimeOfDay(SimStatusDC& dc)
{
    dc.String(kStrNight, 564, 0, kDimWord);
    dc.String(kStrDay, 569, 61, kDimWord);
    dc.StringBefore(kStrDawn, 604, 31, kDimWord, kWordsRight);
    dc.String(kStrDusk, 525, 31, kDimWord);
    switch (g_Timeline.m_wDiurnalState) {
        case kDiurnalBeforeDawn:
        case kDiurnalDawn:
            dc.StringBefore(kStrDawn, 604, 31, kLitWord, kWordsRight);
            break;
        case kDiurnalDay:
            dc.String(kStrDay, 569, 60, kLitWord);
            break;
        case kDiurnalDusk:
        case kDiurnalEvening:
            dc.String(kStrDusk, 525, 31, kLitWord);
            break;
        case kDiurnalNight:
            dc.String(kStrNight, 564, 0, kLitWord);
            break;
        default:
            break;
    }
    const double a = kPi / 6 + g_Timeline.m_dwTimeOfDay * 2 * kPi / kSecondsPerDay;
    const double b = a - kPi / 6;
    dc.UseColour(kClock);
    plat::Pie(dc.dc(), 563, 23, 597, 57, PanelPixel(580 + 17 * std::sin(a)),
              PanelPixel(40 - 17 * std::cos(a)), PanelPixel(580 + 17 * std::sin(b)),
              PanelPixel(40 - 17 * std::cos(b)));
}

// A history row: the figure right-aligned to `figureEnd`, what it counts after it.
void HistoryRow(SimStatusDC& dc, const char* figure, int32_t figureEnd, int32_t y,
                const char* words)
{
    dc.Text(figure, figureEnd, y, kHistory, Align::Right);
    dc.Text(words, figureEnd + kWordsGap, y, kHistory);
}

// The last sleep under its heading: its hours, what woke the player and the energy it gave;
// before the first sleep, that there was none. Each figure carries its own words, so that no
// words stand without one.
void DrawLastSleep(const CSelf& self, SimStatusDC& dc, uint32_t now)
{
    if (self.m_dwLastWokeUp <= kNeverSlept) {
        dc.Text(kNoneYet, kNoneYetX, kSleepTop, kHistory);
        return;
    }
    char text[32];
    FormatUnits(now - self.m_dwLastWokeUp, 3600, text);
    HistoryRow(dc, text, kFiguresEnd, kSleepTop, "hours awake");
    FormatUnits(self.m_dwLastWokeUp - self.m_dwLastFellAsleep, 3600, text);
    HistoryRow(dc, text, kFiguresEnd, 185, "hours asleep");
    if (self.m_wWakeReason >= 1 && self.m_wWakeReason <= kLastWakeReason) {
        // "woken by" first and the cause after it, read left to right.
        dc.Text("woken by", kFiguresEnd, 208, kHistory, Align::Right);
        dc.String(kStrWakeReasonBase + self.m_wWakeReason, kFiguresEnd + kWordsGap, 208, kHistory);
    }
    // A game loaded since the sleep does not know what it gave.
    if (self.m_bEnergyGainKnown) {
        std::snprintf(text, sizeof text, "%+d", TruncToInt(self.m_dEnergyGainedAsleep));
        HistoryRow(dc, text, kGainsEnd, 227, "energy gained");
    }
}

// The last walk under its heading: how long ago it ended, its length, its minutes and its
// energy; before the first walk, that there was none.
void DrawLastWalk(const CSelf& self, SimStatusDC& dc, uint32_t now)
{
    if (self.m_szLastPath[0] == '\0') {
        dc.Text(kNoneYet, kNoneYetX, kWalkTop, kHistory);
        return;
    }
    char text[32];
    // A journey's end that is unknown (a game saved without it) or later than now (a clock
    // set back) gives no minutes.
    if (self.m_dwTimeLastJourney != 0 && self.m_dwTimeLastJourney <= now) {
        FormatUnits(now - self.m_dwTimeLastJourney, 60, text);
        HistoryRow(dc, text, kFiguresEnd, kWalkTop, "minutes ago");
    }
    std::snprintf(text, sizeof text, "%0.0f", Held(self.m_dLastPathLength));
    HistoryRow(dc, text, kFiguresEnd, 299, "distance");
    FormatUnits(self.m_dwLastWalkTime, 60, text);
    HistoryRow(dc, text, kFiguresEnd, 320, "minutes walking");
    if (self.m_dLastWalkEnergy < 1)
        std::snprintf(text, sizeof text, "<1");
    else
        std::snprintf(text, sizeof text, "%+0.0f", Held(-self.m_dLastWalkEnergy));
    HistoryRow(dc, text, kGainsEnd, 341, "energy");
}

void DrawStatusContents(CSelf& self, SimStatusDC& dc)
{
    const uint32_t now = g_Timeline.m_dwTime;
    char text[32];
    DrawTimeOfDay(dc);

    SetSimStatusHotspotState("sleep", 1);
    dc.String(kStrSleep, 443, 3, kLitWord);
    dc.String(kStrRest, 446, 29, kLitWord);

    const int32_t energyEnd = PanelPixel(37 + 2 * self.m_dEnergy);
    if (self.m_dEnergy > 0 && self.m_dEnergy < 1)
        std::snprintf(text, sizeof text, "1");
    else
        std::snprintf(text, sizeof text, "%d", TruncToInt(self.m_dEnergy));
    dc.Text(text, 31, 71, kEnergyNumber, Align::Right);
    dc.Gauge(37, 81, energyEnd, 81, kEnergyGauge);
    dc.Line(energyEnd, 81, energyEnd, 104, kDropLine);
    if (self.m_dwCoffee || self.m_dwGuarana || self.m_dwCoca || self.m_dwAdrenaline ||
        self.m_dwHeartRace)
        dc.String(kStrStimulus, 117, 52, kStimulus);

    dc.Gauge(37, 104, PanelPixel(37 + 2 * self.m_dWeightCarried), 104, kWeight);
    dc.Dot(energyEnd, 104, kDropLine);
    if (self.m_dEnergy < self.m_dWeightCarried) dc.String(kStrExceeded, 143, 134, kEnergyGauge);

    // Below 1 the health shows 1 even at 0 or less: the body is shown alive while it lasts.
    if (self.m_dHealth < 1)
        std::snprintf(text, sizeof text, "1");
    else
        std::snprintf(text, sizeof text, "%d", TruncToInt(self.m_dHealth));
    dc.Text(text, 620, 95, kWhite, Align::Centre);
    dc.Gauge(402, 105, PanelPixel(402 + 2 * self.m_dHealth), 105, kHealth);

    // Each set bit once (bit 31 included), a bit without a text taking no line.
    int32_t y = kSymptomsTop;
    for (uint32_t i = 0; i < 32 && y <= kSymptomsBottom; ++i) {
        const uint32_t bit = uint32_t{1} << i;
        if (!(self.m_dwSymptoms & bit)) continue;
        const uint32_t id = self.GetSymptomStringID(bit);
        if (!id) continue;
        char line[128] = {};
        size_t length = LoadGameString(id, line, sizeof line / 2);
        if (self.m_dwSymptomsCured & bit)
            LoadGameString(kStrCured, line + length, sizeof line - length);
        dc.Text(line, kSymptomsX, y, kSymptoms);
        y += kSymptomLine;
    }

    dc.Dot(286, PanelPixel(265 - 2 * self.m_dTemperature), kWhite);

    if (self.m_dwLastDrank != 0) {
        FormatUnits(now - self.m_dwLastDrank, 3600, text);
        dc.Text(text, 443, 341, kHydration, Align::Right);
    }
    dc.Gauge(406, 357, 406, PanelPixel(357 - self.m_dHydration), kHydration);
    if (self.m_dwLastAte > 1) {
        FormatUnits(now - self.m_dwLastAte, 3600, text);
        dc.Text(text, 558, 341, kNutrition, Align::Right);
    }
    dc.Gauge(520, 357, 520, PanelPixel(357 - self.m_dNutrition), kNutrition);
    dc.Gauge(634, 357, 634, PanelPixel(357 - self.m_dProtein), kProtein);

    DrawLastSleep(self, dc, now);
    DrawLastWalk(self, dc, now);
}

}  // namespace

void CSelf::DeclareImages(PageImages& out)
{
    out.push_back({kTopBarPage, kTopBarCover});
}

void CSelf::DrawStatusPanel(uint32_t show)
{
    if (!show) {
        g_EngineFX.DisplayImage(kTopBarCover, m_nTextWindow, 0, 0, CEngineFX::kAllColumns, 1);
        ShowSimStatusWindow(0, StatusPalette(*this), 1, kAllWindowColours);
        g_EngineFX.UnlockPalette(kPanelPaletteOwner);
        if (m_pGoggles && g_GogglesHooks.applySitePalette) {
            g_GogglesHooks.applySitePalette(m_pGoggles);
        }
        m_dHydrationSeen = m_dHydration;
        m_dNutritionSeen = m_dNutrition;
        m_dTemperatureSeen = m_dTemperature;
        m_dHealthSeen = m_dHealth;
        m_dEnergySeen = m_dEnergy;
        m_bPanelShown = 0;
        DisplayTopBar(1, 0, 0, 0);
        return;
    }

    if (!m_bConscious || m_pJourneyPath) return;
    if (m_pFeature && m_pFeature->m_bOwnsWindow) return;
    if (m_szLocation[0] == 'U' || m_bPanelShown || ConsoleCoversGame()) return;
    if (StalkerInState(kStalkerAttacking)) return;

    ClearTopBar();
    ClearTextWindow();
    m_nMessageID = m_nSecondID = m_nQueuedID = 0;
    if (m_pGoggles) g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    g_EngineFX.LockPalette(kPanelPaletteOwner);
    m_bPanelShown = 1;

    g_EngineFX.DisplayImage(kTopBarCover, m_nTextWindow, 0, 0, CEngineFX::kAllColumns, 0);
    const CPoint32 origin{0, 0};
    DisplaySimStatusImage("person_bk", &origin);
    ShowSimStatusWindow(1, StatusPalette(*this), 1, kAllWindowColours);
    {
        SimStatusDC dc;
        if (!dc) {
            // Closed as the key's release would close it, so that no palette stays locked.
            DrawStatusPanel(0);
            return;
        }
        DrawStatusContents(*this, dc);
    }
    m_bStatusPanelSeen = 1;
    RepaintMainPage();
}

void CSelf::CloseStatusPanel()
{
    for (uint32_t& anim : m_hPanelAnims) {
        if (anim != kSelfNoHandle) g_EngineFX.StopAnim(anim);
        anim = kSelfNoHandle;
    }
    // The page changes under a panel whose key is still held: its window would go on taking
    // the clicks and its palette lock every palette load, and the key's release finds the
    // panel closed already.
    ShowSimStatusWindow(0, nullptr, 0, kAllWindowColours);
    g_EngineFX.UnlockPalette(kPanelPaletteOwner);
    ClearTextWindow();
    m_bPanelShown = 0;
    DisplayTopBar(1, 0, 0, 0);
}
