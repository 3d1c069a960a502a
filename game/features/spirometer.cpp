// The spirometer: a movie of the breath test, then a report on the lungs.
#include "game/features/spirometer.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/panel_readout.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMovie = 1;
constexpr plat::ColorRef kReportInk = 0x02A68700;  // RGB(0, 135, 166)
constexpr uint32_t kMsgTitle = 124;
constexpr int32_t kLeft = 24;
constexpr int32_t kRight = 428;
// Either of these symptoms alone counts as damage, for the movie and the report alike.
constexpr uint32_t kLungDamage = kSymptomBreathingDifficulty | kSymptomSmokeDamage;

}  // namespace

CSpirometer::CSpirometer(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask)
{
}

uint32_t CSpirometer::GetSize()
{
    return sizeof *this;
}

// Healthy lungs give strings 124, 125, 127, 130 and 131. Damage and breathlessness together give
// 124, 126, 127, 128, 129 and 132.
std::vector<CSpirometer::ReportLine> CSpirometer::ReportLines(uint32_t symptoms)
{
    const bool damaged = (symptoms & kLungDamage) != 0;
    const bool breathless = (symptoms & kSymptomBreathlessness) != 0;
    std::vector<ReportLine> lines{
        {kMsgTitle, 10, 0}, {damaged ? 126u : 125u, 30, 100}, {127, 120, 0}};
    if (damaged) lines.push_back({128, 140, 400});
    // Takes the first finding's place at 140, or moves down to 180 when the damage text is already
    // there.
    if (breathless) lines.push_back({129, damaged ? 180 : 140, 400});
    if (!damaged && !breathless) lines.push_back({130, 140, 400});
    lines.push_back({damaged ? 132u : 131u, 230, 400});
    return lines;
}

bool CSpirometer::AtPoweredTest(const char* page) const
{
    // A null or empty page name counts as no test page, and the last character is read only when
    // there is one.
    const size_t length = page ? std::strlen(page) : 0;
    return length && plat::AsciiToUpper(page[length - 1]) == 'O' &&
           g_World.IsPowered(m_dwPowerMask);
}

void CSpirometer::DeclareControls(PageControls& out) const
{
    // The closing "O" is what AtPoweredTest looks for, so the two must change together.
    out.push_back({m_szName, "uTest", ControlKind::kPageLink, "", std::string("u") + m_szName + "O",
                   "Breath test"});
}

void CSpirometer::DisplayPage(const char* page)
{
    // Done before the page check, so it applies to the feature's other pages as well.
    ShowGameObjects(0, 0);
    if (!AtPoweredTest(page)) return;
    // Uses the same mask as ReportLines, so movie and report agree.
    const char* movie = (g_Self.m_dwSymptoms & kLungDamage) ? "movies\\house\\spiro\\bad.avi"
                                                            : "movies\\house\\spiro\\healthy.avi";
    g_EngineFX.PlayAvi(movie, 20, 28, 0, 0, "nowhere", 0, 0, 0, 1);
}

void CSpirometer::OnPageReady(const char* page)
{
    // Only the title is written at this point; the full report waits for the movie to be released.
    if (!AtPoweredTest(page)) return;
    CPanelReadout screen(kMainWindow, kReportInk, 1);
    screen.Text(kLeft, 10, FindGameString(kMsgTitle));
}

void CSpirometer::OnResume()
{
    // Takes the same path as the movie's end. The handle is ignored there, so 0 will do.
    OnMediaReleased(0, kMovie);
}

uint32_t CSpirometer::OnMediaReleased(uint32_t, uint32_t mediaType)
{
    if (mediaType != kMovie) return 0;
    // Handed back with the refresh when the readout ends, so the report is presented.
    CPanelReadout screen(kMainWindow, kReportInk, 1);
    // The symptoms are read at the time of drawing, so a report drawn again shows the present
    // state.
    for (const ReportLine& line : ReportLines(g_Self.m_dwSymptoms)) {
        if (line.bottom)
            screen.WrappedText(kLeft, line.top, kRight, line.bottom, FindGameString(line.stringId));
        else
            screen.Text(kLeft, line.top, FindGameString(line.stringId));
    }
    return 1;
}
