#include "game/world/page_controls.h"

#include "platform/base/ascii.h"

const PageControl* FindControl(const PageControls& controls, const char* page,
                               const char* hotspot)
{
    if (!hotspot) return nullptr;
    for (const PageControl& control : controls) {
        if ((!page || plat::EqualsNoCase(control.page.c_str(), page)) &&
            plat::EqualsNoCase(control.hotspot.c_str(), hotspot))
            return &control;
    }
    return nullptr;
}
