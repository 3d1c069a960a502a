/*
 * Runs three tests on the player's body and prints their verdicts as game strings on the screen
 * page. OnButton records the test, redraws the panel and has StartTest play its movie or sound.
 * The report waits for the test to end: OnIdle watches a tick for the heart trace, while
 * OnMediaReleased hears the end of the sound for the other two. Verdicts are worked out from
 * g_Self when the report is drawn, not when the test starts. The panel, the heading and the report
 * all go by m_wTest, so it must be set before any of them is drawn.
 */
#include "game/features/medical_scanner.h"

#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/panel_readout.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"

uint32_t g_hScannerSound = 0xFFFFFFFF;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kResultDelayMs = 2000;
constexpr uint32_t kMediaWave = 4;
// Compared with "greater than" throughout, so exactly 50 is no excess.
constexpr double kExcess = 50.0;
// Palette-relative red 0, green 135, blue 166.
constexpr plat::ColorRef kScreenInk = 0x02A68700;
constexpr int32_t kLeft = kScannerText.left, kRight = kScannerText.right;
constexpr int32_t kBottom = kScannerText.bottom;
constexpr int32_t kHeadingY = kScannerText.top;
constexpr const char kScreenLink[] = "bScreen";
constexpr const char kEcgButton[] = "bEcg";
constexpr const char kPressureButton[] = "bPressure";
constexpr const char kTestButton[] = "bTest";
constexpr const char kNextButton[] = "bNext";

// Only the last letter counts, in either case. A null or empty name is refused before its last
// letter is read.
bool IsScreenPage(const char* page)
{
    const size_t n = page ? std::strlen(page) : 0;
    return n && plat::AsciiToUpper(page[n - 1]) == 'O';
}

}  // namespace

CMedicalScanner::CMedicalScanner(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask)
{
}

uint32_t CMedicalScanner::GetSize()
{
    return 96;
}

// Stimulant and sedative together have a verdict of their own, so that case is tested first.
// Stimulant 60 with sedative 50 gives 134, as 50 is not above the limit.
uint32_t CMedicalScanner::PulseVerdict()
{
    const bool fast = g_Self.m_dStimulant > kExcess;
    const bool slow = g_Self.m_dSedative > kExcess;
    if (fast && slow) return 136;
    if (fast) return 134;
    if (slow) return 135;
    return 137;
}

uint32_t CMedicalScanner::PressureVerdict()
{
    return g_Self.m_dStimulant > kExcess || g_Self.m_dSalt > kExcess ? 139 : 140;
}

std::vector<uint32_t> CMedicalScanner::ReportLines(uint16_t page)
{
    const CSelf& s = g_Self;
    struct Finding {
        uint32_t id;
        bool found;
    };
    // Appends the ids that apply, in the order listed, and tells whether there were any, so that a
    // page can print its "none" line instead.
    auto collect = [](std::vector<uint32_t>& out, std::initializer_list<Finding> findings) {
        bool any = false;
        for (const Finding& f : findings) {
            if (!f.found) continue;
            out.push_back(f.id);
            any = true;
        }
        return any;
    };
    std::vector<uint32_t> out;
    switch (page) {
        case 4:
            out.push_back(142);
            if (!collect(out, {{143, s.m_dwCoffee || s.m_dwGuarana},
                               {145, s.m_dwCoca != 0},
                               {146, s.m_dwAdrenaline != 0},
                               {147, s.m_dwChampagne || s.m_dwMescal}}))
                out.push_back(160);
            // These come after the "none" line is settled and do not affect it: a body with none
            // of the substances above but a stimulant level of 60 gives 142, 160, 150.
            collect(out, {{148, s.m_dwSleepingPill != 0},
                          {150, s.m_dStimulant > kExcess},
                          {149, s.m_dSalt > kExcess}});
            break;
        case 5:
            out.push_back(152);
            if (!collect(out, {{153, s.m_dwPrussic != 0},
                               {154, s.m_dwDioscorin != 0},
                               {156, s.m_dwSpiderVenom != 0},
                               {157, s.m_dwIndigestion != 0},
                               {158, s.m_dwWhiteAngelTrip != 0},
                               {159, s.m_dwDistaste != 0}}))
                out.push_back(160);
            break;
        case 6:
            out.push_back(161);
            if (!collect(out, {{162, s.m_dwMalaria != 0}, {163, s.m_dwWorms != 0}}))
                out.push_back(160);
            break;
        case 7:
            out.push_back(165);
            // Here a finding is a lack, not a presence: protein 15 with nutrition 40 gives 165,
            // 166.
            if (!collect(out, {{166, s.m_dProtein < 20.0}, {167, s.m_dNutrition < 20.0}}))
                out.push_back(168);
            break;
        default:
            // An unknown page gives an empty list, for which DrawReport prints no text.
            break;
    }
    return out;
}

void CMedicalScanner::DisplayPage(const char* page)
{
    ShowGameObjects(0, 0);
    if (!IsScreenPage(page)) return;
    // Each arrival at the screen starts afresh, so OnIdle cannot print a heart verdict left from
    // an earlier visit.
    m_dwResultDue = 0;
    m_wTest = kNone;
    m_wReportPage = kFirstReportPage;
    // Sets images and buttons without a repaint; the heading follows in OnPageReady.
    DisplayPanel(0);
}

void CMedicalScanner::OnPageReady(const char* page)
{
    if (IsScreenPage(page)) DrawHeading(0);
}

void CMedicalScanner::DeclareControls(PageControls& out) const
{
    const std::string screen = ScreenPage();
    out.push_back({m_szName, kScreenLink, ControlKind::kPageLink, "", screen, "Screen", ""});
    out.push_back({screen, kEcgButton, ControlKind::kButton, "", "", "Heart", ""});
    out.push_back({screen, kPressureButton, ControlKind::kButton, "", "", "Pressure", ""});
    out.push_back({screen, kTestButton, ControlKind::kButton, "", "", "Blood test", ""});
    out.push_back({screen, kNextButton, ControlKind::kButton, "", "", "Next page", ""});
}

std::string CMedicalScanner::ScreenPage() const
{
    // The length is bounded by the array, so a name that fills it without a closing zero is still
    // read correctly.
    return std::string(m_szName, strnlen(m_szName, sizeof m_szName)) + "_O";
}

uint32_t CMedicalScanner::OnButton(const char* hotspot)
{
    PageControl control;
    // A hotspot that is not declared does nothing, yet returns 1 like the others.
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    const char* name = control.hotspot.c_str();
    if (plat::EqualsNoCase(name, kNextButton)) {
        m_wReportPage =
            m_wReportPage >= kLastReportPage ? kFirstReportPage : uint16_t(m_wReportPage + 1);
        // The redraw wipes the page shown before; after page 7 comes page 4 again.
        DrawReport(1);
    } else if (plat::EqualsNoCase(name, kEcgButton)) {
        m_wTest = kEcg;
        // The redraw removes the last report and prints the new title before the test begins.
        DisplayPanel(1);
        StartTest();
    } else if (plat::EqualsNoCase(name, kPressureButton) || plat::EqualsNoCase(name, kTestButton)) {
        m_wTest = plat::EqualsNoCase(name, kTestButton) ? kBloodTest : kPressure;
        // The heart trace loops, so it would run on through the other tests unless stopped.
        g_EngineFX.StopAvi();
        DisplayPanel(1);
        StartTest();
    }
    return 1;
}

void CMedicalScanner::StartTest()
{
    // Forgets the sound of an earlier test, so that its end during a heart trace prints no report.
    g_hScannerSound = 0xFFFFFFFF;
    if (m_wTest == kEcg) {
        const uint32_t verdict = PulseVerdict();
        const char* movie = verdict == 134 || verdict == 136 ? kScannerFastTrace
                            : verdict == 135                 ? kScannerSlowTrace
                                                             : kScannerHealthyTrace;
        // A looped movie has no end to wait for, so a tick two seconds ahead brings the verdict.
        g_EngineFX.PlayLoopedAvi(movie, kScannerTraceX, kScannerTraceY, 0, 0, "nowhere", 0, 0, 0);
        m_dwResultDue = plat::GetTickCount() + kResultDelayMs;
        // 0 means no verdict due.
        if (m_dwResultDue == 0) m_dwResultDue = 1;
    } else if (m_wTest == kPressure || m_wTest == kBloodTest) {
        // The engine is given the handle's address, and OnMediaReleased compares the sound that
        // ends with it.
        g_EngineFX.PlayTrackedWav(
            m_wTest == kPressure ? "sounds\\house\\sphyg.wav" : "sounds\\house\\bloodtst.wav",
            &g_hScannerSound, 0, 0);
        m_dwResultDue = 0;
    }
}

void CMedicalScanner::OnIdle()
{
    if (!m_dwResultDue || m_wTest != kEcg) return;
    if (!plat::TickReached(plat::GetTickCount(), m_dwResultDue)) return;
    // Cleared first, so the verdict is printed once per test.
    m_dwResultDue = 0;
    // No redraw: the verdict is added to the screen while the trace keeps looping.
    DrawReport(0);
}

void CMedicalScanner::StartLoadedGame()
{
    // The handle is a global outside the scanner, so one from the game before would otherwise
    // outlast the load.
    g_hScannerSound = 0xFFFFFFFF;
}

uint32_t CMedicalScanner::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    // The all ones check keeps the idle value from matching a release that carries no real handle.
    if (mediaType != kMediaWave || handle != g_hScannerSound || handle == 0xFFFFFFFF) return 0;
    DrawReport(1);
    return 1;
}

void CMedicalScanner::OnResume()
{
    // Only the heart trace has a movie to start again; this also sets a new two second wait for
    // its verdict.
    if (m_wTest == kEcg) StartTest();
}

void CMedicalScanner::DisplayPanel(uint32_t redraw)
{
    // Everything goes dark first, then the current test lights its own image, so a change of test
    // leaves no old one lit.
    for (const char* image : {"ecg", "pressure", "test", "next"})
        g_EngineFX.ShowImage(image, 0, kMainWindow);
    const uint32_t powered = g_World.IsPowered(m_dwPowerMask) ? 1 : 0;
    for (const char* button : {kEcgButton, kPressureButton, kTestButton})
        g_EngineFX.SetButtonState(button, powered, kMainWindow);
    g_EngineFX.SetButtonState(kNextButton, 0, kMainWindow);
    if (m_wTest == kEcg) {
        g_EngineFX.ShowImage("ecg", 1, kMainWindow);
        // A test's own button is dead while that test is current; choosing another one frees it.
        g_EngineFX.SetButtonState(kEcgButton, 0, kMainWindow);
    } else if (m_wTest == kPressure) {
        g_EngineFX.ShowImage("pressure", 1, kMainWindow);
        g_EngineFX.SetButtonState(kPressureButton, 0, kMainWindow);
    } else if (m_wTest == kBloodTest) {
        g_EngineFX.ShowImage("test", 1, kMainWindow);
        g_EngineFX.ShowImage("next", 1, kMainWindow);
        g_EngineFX.SetButtonState(kTestButton, 0, kMainWindow);
        g_EngineFX.SetButtonState(kNextButton, 1, kMainWindow);
    }
    if (!redraw) return;
    g_EngineFX.RedrawMainWindow();
    // The text goes on after the window's repaint, which would otherwise cover it.
    DrawHeading(1);
}

void CMedicalScanner::DrawHeading(uint32_t redraw)
{
    CPanelReadout screen(kMainWindow, kScreenInk, redraw);
    screen.Text(kLeft, kHeadingY, FindGameString(169));
    const uint32_t title = m_wTest == kEcg         ? 133
                           : m_wTest == kPressure  ? 138
                           : m_wTest == kBloodTest ? 141
                                                   : 0;
    // With no test chosen the title is 0, and only the general heading is printed.
    if (title) screen.Text(kLeft, 70, FindGameString(title));
}

void CMedicalScanner::DrawReport(uint32_t redraw)
{
    // Repaints the panel and heading first, which clears the lines of an earlier report.
    if (redraw) DisplayPanel(1);
    CPanelReadout screen(kMainWindow, kScreenInk, redraw);
    if (m_wTest == kEcg || m_wTest == kPressure) {
        const uint32_t verdict = m_wTest == kEcg ? PulseVerdict() : PressureVerdict();
        screen.WrappedText(kLeft, 110, kRight, kBottom, FindGameString(verdict));
        return;
    }
    if (m_wTest != kBloodTest) return;
    const std::vector<uint32_t> lines = ReportLines(m_wReportPage);
    if (lines.empty()) return;
    screen.Text(kLeft, 110, FindGameString(lines.front()));
    int32_t y = 150;
    for (size_t i = 1; i < lines.size(); ++i) {
        // A line that would start at the foot of the screen is not drawn.
        if (y >= kBottom) break;
        // Moves down by the height the text took: a finding 40 pixels high at 150 puts the next
        // one at 190.
        y += screen.WrappedText(kLeft, y, kRight, kBottom, FindGameString(lines[i]));
    }
}
