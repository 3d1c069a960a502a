// The microscope: its close-up takes the palette and gives it back to the site.
#include "game/features/microscope.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "platform/base/ascii.h"

namespace {

// The close-up seen through it.
constexpr const char kCloseUp[] = "uPh12Mic_7";

}  // namespace

CMicroscope::CMicroscope(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask)
{
}

uint32_t CMicroscope::GetSize()
{
    return 88;
}

void CMicroscope::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "ySlide", ControlKind::kUseTarget, "*", "", "Slide", ""});
    out.push_back({kCloseUp, "bFocus", ControlKind::kButton, "", "", "Focus", ""});
}

uint32_t CMicroscope::OnButton(const char* hotspot)
{
    // An undeclared hotspot returns 1 too, but plays no sound.
    if (!FindDeclaredControl(*this, hotspot)) return 1;
    g_EngineFX.PlayWav("sounds\\house\\mscope.wav", 0, 0);
    return 1;
}

void CMicroscope::DisplayPage(const char* page)
{
    // The first letter of the page name, in either case, decides: 'U' takes the palette, 'F' gives
    // it back. A null name does neither.
    const char kind = page ? plat::AsciiToUpper(page[0]) : '\0';
    if (kind == 'F') {
        if (m_bOwnsWindow) {
            g_EngineFX.ClearWindow();
            m_bOwnsWindow = 0;
        }
        // The lock is released before the daylight update, which has to bring the site's palette
        // back.
        g_EngineFX.UnlockPalette(kMicroscopePaletteOwner);
        // The room seen again: the site's daylight palette back.
        g_Timeline.m_wDiurnalState = 0;
        g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    } else if (kind == 'U') {
        ShowGameObjects(0, 0);
        g_EngineFX.LockPalette(kMicroscopePaletteOwner);
        // Going from one 'U' page to another finds the window already owned and does not load the
        // palette again.
        if (!m_bOwnsWindow) {
            m_bOwnsWindow = 1;
            g_EngineFX.ClearWindow();
            g_EngineFX.LoadPalette("palettes\\house\\mscope.pal", "lookups\\house\\mscope.xft", 0,
                                   1, kMicroscopePaletteOwner, 0);
        }
    }
}

void CMicroscope::ClosePage()
{
    if (!m_bOwnsWindow) return;
    g_EngineFX.UnlockPalette(kMicroscopePaletteOwner);
    // Leaves the daylight refresh pending, where the return to an 'F' page updates it at once.
    g_bDaylightRefreshPending = 1;
}

// The object itself is not looked at; only the target decides whether the close-up opens.
void CMicroscope::OnApply(CGameObj*, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    g_EngineFX.JumpToPage(kCloseUp, 0, 0, 1, 0);
}
