// The controls the world's machines, objects, pages and plants declare, added to their pages: the
// hotspot, its kind, for a link the page it leads to, and for a place the object that starts in
// it; and the picture variations the objects declare.
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/object_pages.h"
#include "tools/make_game/picture_plates.h"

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
    // A way's blocked form keeps its no-entry sign, whichever class takes a held object there.
    const auto kind = page.cursorKinds.find(control.hotspot);
    if (kind == page.cursorKinds.end() || kind->second != kCursorBlocked)
        page.cursorKinds[control.hotspot] = CursorOfControl(control.kind);
    if (control.kind == ControlKind::kDropZone) page.dropZones.insert(control.hotspot);
    if (control.kind == ControlKind::kDropZone && !control.holds.empty())
        StartThere(names, control);
    // The first declaration of a hotspot stands: two classes never share a page.
    page.controls.emplace(control.hotspot, control);
    if (control.kind == ControlKind::kPageLink && !control.target.empty())
        names.Page(control.target).popup |= control.popup;
}

void AddVariations(GameNames& names, const CGameObj& object)
{
    ObjectVariations declared;
    object.DeclareVariations(declared);
    if (declared.empty()) return;
    ObjectNames& entry = names.objects[std::string(
        object.m_szName, strnlen(object.m_szName, sizeof object.m_szName))];
    entry.variations.insert(declared.begin(), declared.end());
    entry.firstVariation = declared.front();
}

}  // namespace

void AddDeclaredControls(GameNames& names)
{
    PageControls declared;
    for (const CFeature* feature : g_World.m_features) {
        if (feature) feature->DeclareControls(declared);
    }
    for (const CGameObj* object : g_World.m_objects) {
        if (!object) continue;
        object->DeclareControls(declared);
        if (object->m_szName[0]) AddVariations(names, *object);
    }
    for (const CPage* page : g_World.m_pages) {
        if (page) page->DeclareControls(declared);
    }
    for (const CPlant* plant : g_World.m_plants) {
        if (plant) plant->DeclareControls(declared);
    }
    PageImages images;
    CSelf::DeclareImages(images);
    for (const CFeature* feature : g_World.m_features) {
        if (feature) feature->DeclareImages(images);
    }
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (const CPath* path : site->m_paths) {
            if (path) path->DeclareImages(images);
        }
        for (const CPlantPair* pair : site->m_plantPairs) {
            if (pair) pair->DeclareImages(images);
        }
    }
    for (const CPlant* plant : g_World.m_plants) {
        if (plant) plant->DeclareImages(images);
    }
    for (const CGameObj* object : g_World.m_objects) {
        if (object) object->DeclareImages(images);
    }
    for (const PageImage& image : images) {
        PageNames& page = names.Page(image.page);
        page.images.insert(image.image);
        if (!image.at.empty()) page.picturesAt[image.image] = image.at;
        if (!image.words.empty()) page.pictureWords[image.image] = image.words;
        if (!image.at.empty()) PlacePictureAt(page, image.image, image.of);
    }
    // Where the machines write: no hotspot or picture may lie there.
    PageReadouts readouts;
    for (const CFeature* feature : g_World.m_features) {
        if (feature) feature->DeclareReadouts(readouts);
    }
    for (const PageReadout& at : readouts)
        names.Page(at.page).textAreas.push_back(
            TextArea{at.left, at.top, at.right, at.bottom, at.label});
    for (const PageControl& control : declared) AddControl(names, control);
}

}  // namespace gamepub
