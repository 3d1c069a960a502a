/*
 * Turns a view direction into a sector number from 1 to 8 and shows the image group of that
 * number, both on entering a page and on being selected.
 */
#include "game/objects/compass.h"

#include <cmath>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "platform/base/ascii.h"

CCompass::CCompass(const char* name, uint32_t nameStringId) : CGameObj(name, nameStringId, 0, 1.0)
{
}

uint32_t CCompass::GetSize()
{
    return 64;
}

uint32_t CCompass::OnViewDirection(uint32_t heading)
{
    g_EngineFX.ChangeGameObjectHoldingImagesGroup(m_szName, heading);
    return 1;
}

uint32_t CCompass::Select()
{
    CGameObj::Select();
    OnViewDirection(g_Self.m_ulCompassHeading);
    return 1;
}

uint32_t CCompass::Deselect()
{
    CGameObj::Deselect();
    return 1;
}

void CCompass::OnEnterPage(const char* page)
{
    const char kind = page ? plat::AsciiToUpper(page[0]) : '\0';
    // The null character is tested first because strchr would find it at the end of the list.
    if (!kind || !std::strchr("BCDOPRSTW", kind)) return;
    uint32_t width = 0, origin = 0, centre = 0;
    if (!GetViewDirection(&width, &origin, &centre) || width == 0) return;
    const double w = double(width);
    // The origin is moved back by half a sector, a sixteenth of the width. Width 800, origin 100
    // and centre 400 give 350 / 800 * 8 = 3.5, so heading 4.
    double h = (double(centre) - (double(origin) - w * 0.0625)) / w * 8.0;
    // A centre or origin off the page still gives one of the eight sectors.
    h = std::fmod(h, 8.0);
    if (h < 0.0) h += 8.0;
    // Adding 8 to a tiny negative value can round to exactly 8, which would become heading 9.
    if (h >= 8.0) h -= 8.0;
    OnViewDirection(static_cast<uint32_t>(h) + 1);
}
