// The controls the world's machines and objects declare, added to their pages: the hotspot, its
// kind and, for a link, the page it leads to.
#include <string>

#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "tools/make_game/game_names.h"

namespace gamepub {

namespace {

uint32_t CursorOfControl(ControlKind kind)
{
    return kind == ControlKind::kDropZone ? kCursorObject : kCursorMachineButton;
}

void AddControl(GameNames& names, const PageControl& control)
{
    if (control.page.empty() || control.hotspot.empty()) return;
    PageNames& page = names.Page(control.page);
    page.hotspots.insert(control.hotspot);
    page.cursorKinds[control.hotspot] = CursorOfControl(control.kind);
    if (control.kind == ControlKind::kDropZone) page.dropZones.insert(control.hotspot);
    // The first declaration of a hotspot stands: two classes never share a page.
    page.controls.emplace(control.hotspot, control);
    if (control.kind == ControlKind::kPageLink && !control.target.empty())
        names.Page(control.target);
}

}  // namespace

void AddDeclaredControls(GameNames& names)
{
    PageControls declared;
    for (const CFeature* feature : g_World.m_features) {
        if (feature) feature->DeclareControls(declared);
    }
    for (const CGameObj* object : g_World.m_objects) {
        if (object) object->DeclareControls(declared);
    }
    for (const PageControl& control : declared) AddControl(names, control);
}

}  // namespace gamepub
