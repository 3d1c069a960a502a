// The controls the world's machines and objects declare, added to their pages: the hotspot, its
// kind, for a link the page it leads to, and for a place the object that starts in it.
#include <string>

#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/object_pages.h"

namespace gamepub {

namespace {

uint32_t CursorOfControl(ControlKind kind)
{
    return kind == ControlKind::kDropZone ? kCursorObject : kCursorMachineButton;
}

// A place declared with the object that lies there: the object starts in it, not where it was
// dealt before.
void StartThere(GameNames& names, const PageControl& control)
{
    const auto found = names.objects.find(control.holds);
    if (found != names.objects.end())
        StartObjectAt(names, found->second, control.page, control.hotspot);
}

void AddControl(GameNames& names, const PageControl& control)
{
    if (control.page.empty() || control.hotspot.empty()) return;
    PageNames& page = names.Page(control.page);
    page.hotspots.insert(control.hotspot);
    page.cursorKinds[control.hotspot] = CursorOfControl(control.kind);
    if (control.kind == ControlKind::kDropZone) page.dropZones.insert(control.hotspot);
    if (control.kind == ControlKind::kDropZone && !control.holds.empty()) StartThere(names, control);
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
