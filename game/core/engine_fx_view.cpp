// The engine effects' text, view jiggles and the drunken mouse-damping filter.
#include <cmath>
#include <cstring>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

// Set after UpdateDrunkenCursor posts a move; the next DampMouseMove call clears it and leaves its
// delta undamped.
uint32_t g_bSkipNextDelta = 0;
uint32_t g_dwLastDrunkStep = 0;
int32_t g_nDampedDx = 0;
int32_t g_nDampedDy = 0;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr const char* kFontsFolder = "fonts";
// The drunken cursor steps at most this often.
constexpr uint32_t kDrunkStepMs = 34;
// The screen centre the drunken cursor drifts around.
constexpr int32_t kCentreX = 320;
constexpr int32_t kCentreY = 240;

// data directory \ "fonts" \ file; false when it does not fit.
bool FontPath(const char* dataDir, const char* file, char (&path)[kDataPathSize])
{
    char folder[kDataPathSize];
    return JoinPath(dataDir, kFontsFolder, folder, sizeof folder) &&
           JoinPath(folder, file, path, sizeof path);
}

}  // namespace

// --- Text ------------------------------------------------------------------------------------

uint32_t CEngineFX::CreateFontResource(const char* file)
{
    char path[kDataPathSize];
    if (!FontPath(m_szDataDir, file, path) || !AddRemoveFontResource(path, 1)) {
        LogLine("VivaGame.dll - AddRemoveFontResource failed: %s", file ? file : "");
        return 0;
    }
    return 1;
}

uint32_t CEngineFX::DeleteFontResource(const char* file)
{
    char path[kDataPathSize];
    if (!FontPath(m_szDataDir, file, path)) return 0;
    return AddRemoveFontResource(path, 0);
}

// Returns 1 with the new handle in font, or 0 with font set to 0. The context is borrowed just for
// the call, and creation is tried even when the engine lends none.
uint32_t CEngineFX::CreateLogicalFont(const char* face, int32_t height, uint32_t* font)
{
    uint32_t dc = 0;
    const bool lent = GetEngineWindowDC(kMainWindow, &dc, nullptr, nullptr) != 0;
    if (lent) plat::SetMapMode(dc, plat::kMmText);
    plat::LogFont request;
    request.height = height;
    request.weight = 400;
    request.charSet = 1;
    request.quality = 2;
    std::snprintf(request.faceName, sizeof request.faceName, "%s", face ? face : "");
    uint32_t created = 0;
    const bool ok = CreateDeleteLogicalFont(1, &request, &created) != 0;
    if (font) *font = ok ? created : 0;
    if (!ok) LogLine("VivaGame.dll - CreateDeleteLogicalFont failed: %s", face ? face : "");
    // Only a context the engine lent goes back.
    if (lent) ReleaseEngineWindowDC(kMainWindow, dc, 0, 1);
    return ok ? 1 : 0;
}

uint32_t CEngineFX::DeleteLogicalFont(uint32_t font)
{
    // Handle 0 means no font and reaches no engine call, yet the result is still 1.
    if (font != 0) CreateDeleteLogicalFont(0, nullptr, &font);
    return 1;
}

// Only stores the style; DrawText applies it to the context at each call. The background colour
// matters only while transparent is 0.
void CEngineFX::SetTextStyle(uint32_t textColour, uint32_t transparent, uint32_t backgroundColour)
{
    m_crText = textColour;
    m_bTransparentText = transparent;
    m_crBackground = backgroundColour;
}

uint32_t CEngineFX::DrawText(const char* text, int32_t x, int32_t y, uint32_t font)
{
    uint32_t dc = 0;
    if (!GetEngineWindowDC(kMainWindow, &dc, nullptr, nullptr)) return 0;
    // Font 0 falls back to the system font; if that is 0 too, the context keeps the font it came
    // with.
    const uint32_t chosen = font ? font : m_hSystemFont;
    const plat::GdiObject previous = chosen ? plat::SelectObject(dc, chosen) : 0;
    plat::SetTextColor(dc, m_crText);
    if (m_bTransparentText) {
        plat::SetBkMode(dc, plat::kTransparent);
    } else {
        plat::SetBkMode(dc, plat::kOpaque);
        plat::SetBkColor(dc, m_crBackground);
    }
    plat::TextOut(dc, x, y, text ? text : "");
    // The context is the engine's, so its former font goes back in before the release.
    if (previous) plat::SelectObject(dc, previous);
    ReleaseEngineWindowDC(kMainWindow, dc, 0, 1);
    return 1;
}

// --- Jiggles ---------------------------------------------------------------------------------

void CEngineFX::AddJiggle(int32_t dx, int32_t dy, uint32_t stepX, uint32_t stepY)
{
    if (m_dwJiggleCount >= kMaxJiggles) {
        LogLine("VivaGame.dll: Add Jiggle() - too many jiggles");
        return;
    }
    // Only queued here: nothing moves until ApplyJiggles hands the whole list to PanMainView.
    m_Jiggles[m_dwJiggleCount++] = ViewMove{dx, dy, stepX, stepY};
}

uint32_t CEngineFX::ApplyJiggles(uint32_t repeats, uint32_t first, uint32_t last)
{
    uint32_t result = PanMainView(m_Jiggles, m_dwJiggleCount, repeats, first, last);
    // Emptied whatever PanMainView returned, so the next sequence starts from nothing.
    m_dwJiggleCount = 0;
    return result;
}

// --- Mouse damping ---------------------------------------------------------------------------

void CEngineFX::SetDamping(double factor, double weight, int32_t length)
{
    // DampStep uses slots 0 to length, one more than length, so length must stay below the ring
    // size. A refused call keeps all the earlier settings.
    if (length >= static_cast<int32_t>(kDampingRing)) {
        LogLine("m_lSpeed >= DAMPING_BUFFER_SIZE");
        return;
    }
    m_dDampingFactor = factor;
    m_dDampingWeight = weight;
    m_nDampingLength = length;
}

// The sums are running totals of the ring, so both must be cleared together: a sum cleared alone
// would later have old entries subtracted from it. The factor, weight and length stay.
void CEngineFX::ResetDamping()
{
    std::memset(m_aRingX, 0, sizeof m_aRingX);
    std::memset(m_aRingY, 0, sizeof m_aRingY);
    m_dSumX = m_dSumY = 0.0;
    m_dPrevSumX = m_dPrevSumY = 0.0;
    m_dwWriteIndex = 0;
    m_nLastDx = m_nLastDy = 0;
    m_bMoving = 0;
}

// Replaces the delta with a damped one, from the running sum of recent deltas less a weighted
// share of the previous sum. With length 2, factor 1 and weight 0.5, a delta of 8 followed by
// zeros gives 4, 2, 2, -2, 0: the move lingers, swings back and stops.
void CEngineFX::DampStep(int32_t* dx, int32_t* dy)
{
    // A length of 0 or less would divide by nothing: the ring then holds one position.
    const double length = m_nDampingLength > 0 ? m_nDampingLength : 1;
    const uint32_t i = m_dwWriteIndex < kDampingRing ? m_dwWriteIndex : 0;
    m_nLastDx = *dx;
    m_nLastDy = *dy;
    // The slot about to be overwritten holds the oldest delta; taking it out here keeps the sum
    // equal to the ring's contents without adding them up again.
    m_dSumX += *dx - m_aRingX[i];
    m_dSumY += *dy - m_aRingY[i];
    // Truncation towards zero lets a weak drift die out: 0.9 and -0.9 both become 0.
    const double outX =
        std::trunc((m_dSumX - m_dDampingWeight * m_dPrevSumX) / length * m_dDampingFactor);
    const double outY =
        std::trunc((m_dSumY - m_dDampingWeight * m_dPrevSumY) / length * m_dDampingFactor);
    m_aRingX[i] = *dx;
    m_aRingY[i] = *dy;
    m_dwWriteIndex = i + 1;
    // Wraps after slot length, not before it: length 2 uses slots 0, 1 and 2. A length of 0 or
    // less stays on slot 0.
    if (m_dwWriteIndex > static_cast<uint32_t>(m_nDampingLength > 0 ? m_nDampingLength : 0)) {
        m_dwWriteIndex = 0;
    }
    // Stored only after both outputs are worked out, since they need the sums of the step before.
    m_dPrevSumX = m_dSumX;
    m_dPrevSumY = m_dSumY;
    *dx = static_cast<int32_t>(outX);
    *dy = static_cast<int32_t>(outY);
    m_bMoving = (*dx != 0 || *dy != 0) ? 1 : 0;
}

void CEngineFX::DampMouseMove(int32_t* dx, int32_t* dy)
{
    if (!dx || !dy) return;
    // The skipped delta goes back unchanged and does not enter the ring.
    if (g_bSkipNextDelta) {
        g_bSkipNextDelta = 0;
        return;
    }
    DampStep(dx, dy);
}

// Lets the cursor coast after the mouse stops: each due step feeds a zero delta to DampStep, so
// earlier moves work their way out of the ring. Returns whether the drift is still going on.
uint32_t CEngineFX::UpdateDrunkenCursor()
{
    const uint32_t now = plat::GetTickCount();
    if (!m_bMoving || plat::TickDiff(now, g_dwLastDrunkStep) < kDrunkStepMs) return m_bMoving;
    g_dwLastDrunkStep = now;
    int32_t dx = 0;
    int32_t dy = 0;
    DampStep(&dx, &dy);
    g_nDampedDx = dx;
    g_nDampedDy = dy;
    // A step that comes out as 0 on both axes ends the drift, and whatever the ring still holds is
    // dropped.
    if (dx == 0 && dy == 0) ResetDamping();
    uint32_t panning = 0;
    uint32_t reporting = 0;
    uint32_t horizontalOnly = 0;
    if (GetPanningState(&panning, &reporting, &horizontalOnly, nullptr)) {
        int32_t y = kCentreY + dy;
        // With horizontal-only panning the drift must not move the cursor vertically, so its real
        // height is used.
        if (panning == 1 && horizontalOnly == 1) y = plat::GetCursorPos().y;
        // The damped delta is sent as an offset from the centre: a dx of -5 gives x 315.
        plat::PostMessage(g_hEngineMainWnd, plat::WM_MOUSEMOVE, 0,
                          plat::MakePointParam(kCentreX + dx, y));
        // The posted offset is already damped, so the next delta must not go through the ring
        // again.
        g_bSkipNextDelta = 1;
    }
    return m_bMoving;
}
