#include "tools/make_game/page_from_names.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/pages/page_records.h"
#include "tools/make_game/dispenser_page.h"
#include "tools/make_game/fuse_box_page.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/panel_faces.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/view_plates.h"
#include "tools/make_game/walk_page.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

// A popup page that stays open whatever page the view shows.
constexpr uint32_t kPersistentPopupPage = 0x02 | 0x08;

// The picture a machine paints under the words it writes on its page.
constexpr char kScreenGround[] = "background";

// A page being drawn: its picture, its records, where its hotspots and plates lie, and the
// pictures its hotspots are drawn on besides the page's own.
struct PageDraft {
    const std::string& name;
    const PageNames& names;
    const std::string& fontFile;
    bool pano;
    int32_t width, height, horizon;
    Canvas c;
    pubwriter::Page page;
    PageLayout layout;
    // A hotspot lying on another's place (a closed way's on its link's) is drawn on its own
    // picture, opaque, which the library shows over the other's words: each read once, alone.
    std::map<std::string, Box, NoCaseLess> closedPlates;
    // A control that is there only while a picture shows is drawn on that picture, which is
    // as large as the page and keyed clear elsewhere, so hiding the picture hides the control.
    std::map<std::string, Canvas, NoCaseLess> shownOn;
    // Where each plate of a named picture lies, and the machine's ground, added once they lie.
    std::map<std::string, Box, NoCaseLess> plates;
    std::string ground;
    // Hotspots drawn dim on the page, each with its lit frame and words, which show while the
    // library has it enabled.
    // A cover (a closed way's frame over its way's) is opaque: its lit face hides the way's
    // frame while it is on, and its off face, drawn before the way's faces, lets them show.
    struct Face {
        std::string hotspot;
        Box box;
        Canvas lit;
        bool cover = false;
    };
    std::vector<Face> faces;
    // Where each named image drawn as a plate of its own lies.
    std::map<std::string, ViewBox, NoCaseLess> cells;
    // A walk's page: its map's pictures, which are its named images.
    std::vector<MapPicture> mapPictures;
    // The name the page shows a player: a site's as the site spells it.
    std::string shownName;

    const GameNames& game;

    PageDraft(const std::string& pageName, const PageNames& pageNames, const std::string& font,
              const GameNames& gameNames)
        : name(pageName),
          names(pageNames),
          fontFile(font),
          pano(pageNames.panorama),
          width(pano ? kPanoramaWidth : kViewWidth),
          height(pano ? kPanoramaHeight : kViewHeight),
          horizon(pano ? kHorizon : kViewHeight / 2),
          c(Backdrop(pano, GroundIndex(pageName))),
          shownName(pageName),
          game(gameNames)
    {
        page.name = pageName;
    }
    bool WrittenOn() const { return !names.textAreas.empty(); }
    Canvas& OverlayOf(const std::string& image)
    {
        return shownOn.try_emplace(image, width, height, sample::kKeyCyan).first->second;
    }
};

// The site's own spelling of its name ("BO"), which a player reads in the README and on the
// ways there, where the library names the page otherwise ("bo"); any other page its own name.
std::string SiteSpelling(const std::string& page, const GameNames& game)
{
    for (const SiteWays& site : game.sites)
        if (strcasecmp(site.name.c_str(), page.c_str()) == 0) return site.name;
    return page;
}

std::string ShownNameOf(const std::string& page, const PageNames& names, const GameNames& game)
{
    return names.title.empty() ? SiteWords(SiteSpelling(page, game)) : names.title;
}

// A walk's page, which shows the walk on a map.
bool IsWalkWithMap(const std::string& name, const PageNames& names)
{
    return IsWalkPage(name) && !names.walk.from.empty();
}

// The named images drawn as plates of their own: all but the panels' faces, what lies on
// them and the ground a machine writes on.
size_t PlateCount(const std::string& name, const PageNames& names)
{
    // A walk's named images are its map's, each drawn where it belongs on the map.
    if (IsWalkWithMap(name, names)) return 0;
    return static_cast<size_t>(
        std::count_if(names.images.begin(), names.images.end(), [&](const std::string& image) {
            return !IsPanelFace(name, image) && !IsOnPanelFace(name, image) &&
                   !(!names.textAreas.empty() && strcasecmp(image.c_str(), kScreenGround) == 0);
        }));
}

// A hotspot lying on an earlier one's place that has a picture of its own: its plate is shown
// there while it applies (a closed way over its link).
bool IsClosedPlate(const PageNames& names, const PageLayout& layout, const std::string& image)
{
    const NoCaseLess less;
    for (size_t i = 0; i < layout.hotspots.size(); ++i) {
        const PlacedHotspot& spot = layout.hotspots[i];
        if (less(spot.name, image) || less(image, spot.name) || !names.images.count(image))
            continue;
        for (size_t k = 0; k < i; ++k) {
            const ViewBox& b = layout.hotspots[k].box;
            if (b.left == spot.box.left && b.top == spot.box.top && b.right == spot.box.right &&
                b.bottom == spot.box.bottom)
                return true;
        }
    }
    return false;
}

// Where each named image drawn as a plate of its own lies, in the order the page adds them
// (those in a control's foot last): beside what it shows, else in the page's next place for
// pictures; more than the page holds share the last place, where the check finds them.
std::map<std::string, ViewBox, NoCaseLess> PlateCells(const std::string& name,
                                                      const PageNames& names,
                                                      const PageLayout& layout)
{
    std::map<std::string, ViewBox, NoCaseLess> cells;
    size_t j = 0;
    const auto place = [&](const std::string& image) {
        const auto at = names.picturesAt.find(image);
        if ((at != names.picturesAt.end() && at->second == kAllRound) || IsPanelFace(name, image) ||
            IsOnPanelFace(name, image) ||
            (!names.textAreas.empty() && strcasecmp(image.c_str(), kScreenGround) == 0) ||
            IsClosedPlate(names, layout, image))
            return;
        const auto named = layout.namedPictures.find(image);
        cells[image] = named != layout.namedPictures.end() ? named->second
                       : layout.pictures.empty()
                           ? ViewBox{10, 80, 10 + kPictureWidth, 80 + kPictureHeight}
                           : layout.pictures[std::min(j, layout.pictures.size() - 1)];
        if (named == layout.namedPictures.end()) ++j;
    };
    for (const std::string& image : names.images) {
        if (!names.picturesInFoot.count(image)) place(image);
    }
    for (const std::string& image : names.images) {
        if (names.picturesInFoot.count(image)) place(image);
    }
    return cells;
}

// The site's name on dark plates all round its view, one in each place, whole from every pitch the
// view opens at and clear of what else the view shows: a 75-degree view shows some
// 530 columns of the 2560, so a plate every 256 columns puts a whole one in view wherever the
// player looks.
constexpr int32_t kNameHeight = 24, kNameMargin = 8;

std::vector<ViewBox> ViewNamePlates(const PageNames& names, const std::string& fontFile,
                                    const std::string& shownName, const PageLayout& layout)
{
    const int32_t width = DrawnWidth(fontFile, kNameHeight, shownName) + 2 * kNameMargin;
    const int32_t height = kNameHeight + kNameMargin;
    return LayOutNamePlates(names, TakenOnView(names, layout.hotspots, layout.pictures), width,
                            height);
}

void WriteViewName(PageDraft& d, const std::vector<ViewBox>& plates)
{
    for (const ViewBox& b : plates) {
        d.c.Fill(Box{b.left, b.top, b.right, b.bottom}, sample::kInk);
        PutText(d.c, d.fontFile, kNameHeight, b.left + kNameMargin, b.top + kNameMargin / 2,
                d.shownName, sample::kWhite);
    }
}

// A site's view turns round its centre, so its hotspots lie where the centre passes, the
// house's views with the way into the control computer among them; any other page's lie in
// rows under the horizon. The page's name is written where the layout leaves it room.
void LayOutAndTitle(PageDraft& d)
{
    PagePlan plan = PlanOfPage(d.name, d.names, d.fontFile, d.game);
    d.layout = std::move(plan.layout);
    d.cells = std::move(plan.cells);
    if (d.pano) {
        d.page.flags = 0x01;  // wraps round
        d.page.width = kPanoramaWidth;
        d.page.height = kPanoramaHeight;
        WriteViewName(d, plan.namePlates);
    } else {
        PutText(d.c, d.fontFile, d.layout.title.height, d.layout.title.x, d.layout.title.y,
                d.shownName, sample::kWhite);
    }
}

// A hotspot's lit face over its box, clear but for what is drawn on it; drawn on at FaceBox.
Canvas& AddFace(PageDraft& d, const std::string& hotspot, const Box& box)
{
    d.faces.push_back(
        {hotspot, box, Canvas(box.right - box.left, box.bottom - box.top, sample::kKeyCyan)});
    return d.faces.back().lit;
}

Box FaceBox(const Box& box)
{
    return Box{0, 0, box.right - box.left, box.bottom - box.top};
}

// The face's key colour, cyan.
constexpr uint32_t kFaceKeyColour = 0x0000FFFF;

// Each face in two: the page's own pixels there with the dim frame, drawn while the hotspot is
// off (so that switching it off on a shown page puts them back), and the lit frame over them.
// A cover's off face comes before every other face and its lit one after them: switched off it
// puts back what lies under it, and the engine draws the faces after it over it again.
void AddFaces(PageDraft& d)
{
    const auto add = [&d](const PageDraft::Face& face, const Canvas& picture, uint32_t flags) {
        d.page.ornaments.push_back(
            pubwriter::Ornament{face.hotspot, 1, flags, face.box.left, face.box.top,
                                static_cast<uint32_t>(d.page.images.size()), kFaceKeyColour});
        d.page.images.push_back(PageImageOf(picture, true));
    };
    for (const PageDraft::Face& face : d.faces) {
        if (face.cover) add(face, d.c.Crop(face.box), kOrnamentFaceDisabled);
    }
    for (const PageDraft::Face& face : d.faces) {
        if (face.cover) continue;
        add(face, d.c.Crop(face.box), kOrnamentFaceDisabled);
        add(face, face.lit, kOrnamentFaceEnabled | kTransparent);
    }
    for (const PageDraft::Face& face : d.faces) {
        if (face.cover) add(face, face.lit, kOrnamentFaceEnabled);
    }
}

// A frame in words: lit in `colour` while its hotspot is on, and dim on the page under it
// (`dimToo`) while it is off.
void DrawFramed(PageDraft& d, const std::string& hotspot, const Box& box,
                const std::vector<std::string>& label, uint8_t colour, bool dimToo)
{
    if (dimToo) {
        const uint8_t dim = DimInkOver(d.c, box);
        DrawFrame(d.c, d.fontFile, box, label, dim, dim);
    }
    DrawFrame(AddFace(d, hotspot, box), d.fontFile, FaceBox(box), label, colour, colour);
}

// A control as it is drawn: a link into a place a player walks into (the pod's Enter at its
// door) is framed as a way there is, in yellow, not in a link's light grey.
PageControl AsDrawn(const PageDraft& d, const PageControl& control)
{
    PageControl drawn = control;
    const bool intoAPlace =
        std::any_of(d.game.sites.begin(), d.game.sites.end(), [&control](const SiteWays& site) {
            return strcasecmp(site.name.c_str(), control.target.c_str()) == 0;
        });
    if (control.kind == ControlKind::kPageLink && intoAPlace) drawn.target = drawn.page;
    return drawn;
}

// One hotspot drawn and recorded; `under`: it lies on an earlier one's place.
void DrawHotspot(PageDraft& d, const PlacedHotspot& spot, const std::vector<std::string>& label,
                 bool under)
{
    const Box box{spot.box.left, spot.box.top, spot.box.right, spot.box.bottom};
    const auto control = d.names.controls.find(spot.name);
    if (under && d.names.images.count(spot.name)) {
        d.closedPlates.emplace(spot.name, box);
        Canvas scratch(box.right, box.bottom, sample::kKeyCyan);
        d.page.hotspots.push_back(
            control != d.names.controls.end()
                ? ControlHotspot(scratch, d.fontFile, control->second, box, label)
                : sample::BoxHotspot(spot.name.c_str(), box));
    } else if (under && !LinkOfBlocked(d.names, spot.name).empty()) {
        // A closed way without a picture of its own: nothing of it on the page, its frame shown
        // over its way's only while the library has it on, so that an open way reads as one.
        d.faces.push_back({spot.name, box, Backdrop(d.pano, GroundIndex(d.name)).Crop(box), true});
        Canvas& lit = d.faces.back().lit;
        Canvas scratch(box.right, box.bottom, sample::kKeyCyan);
        if (control != d.names.controls.end()) {
            d.page.hotspots.push_back(
                ControlHotspot(scratch, d.fontFile, control->second, box, label));
            ControlHotspot(lit, d.fontFile, control->second, FaceBox(box), label);
        } else {
            d.page.hotspots.push_back(sample::BoxHotspot(spot.name.c_str(), box));
            DrawFrame(lit, d.fontFile, FaceBox(box), label, sample::kYellow, sample::kYellow);
        }
    } else if (spot.name == kConsoleHotspot) {
        // The way into the control computer, framed in words and pointed at with the hand as
        // the machines it runs are.
        DrawFramed(d, spot.name, box, label, sample::kYellow, true);
        d.page.hotspots.push_back(sample::BoxHotspot(kConsoleHotspot, box));
        d.page.hotspots.back().action.verb = kVerbEnterConsole;
        d.page.hotspots.back().button = ButtonOfKind(kCursorMachine);
        return;
    } else if (d.names.handOverZones.count(spot.name)) {
        // Nothing shows there: what lies there is handed over, never clicked. An animal lies
        // there at home, drawn as the page's blank picture.
        const bool animal = d.names.animalPlaces.count(spot.name) != 0;
        d.page.hotspots.push_back(
            sample::DropSpot(spot.name.c_str(), box, animal ? spot.name : std::string()));
        d.page.hotspots.back().flags |= pubwriter::kHotspotDisabled;
    } else if (d.names.unseenSpots.count(spot.name)) {
        // Nothing shows there either: it is never clicked on this page.
        d.page.hotspots.push_back(sample::BoxHotspot(spot.name.c_str(), box));
        d.page.hotspots.back().flags |= pubwriter::kHotspotDisabled;
    } else if (control != d.names.controls.end()) {
        const PageControl drawn = AsDrawn(d, control->second);
        const std::string& with = drawn.shownWith;
        if (!with.empty() && d.names.images.count(with)) {
            d.page.hotspots.push_back(
                ControlHotspot(d.OverlayOf(with), d.fontFile, drawn, box, label));
        } else {
            d.page.hotspots.push_back(ControlHotspot(d.c, d.fontFile, drawn, box, label, true));
            if (drawn.over.empty()) {
                Canvas& lit = AddFace(d, spot.name, box);
                ControlHotspot(lit, d.fontFile, drawn, FaceBox(box), label);
            }
        }
    } else {
        const bool dropZone = d.names.dropZones.count(spot.name) != 0;
        // A drop-zone is drawn as a white frame: what lies there is the object's own picture.
        const uint8_t colour = dropZone ? sample::kWhite : sample::kYellow;
        // A notice says its words only while it holds: switched off, it shows nothing.
        DrawFramed(d, spot.name, box, label, colour, !IsNotice(spot.name));
        d.page.hotspots.push_back(dropZone ? sample::DropSpot(spot.name.c_str(), box)
                                           : sample::BoxHotspot(spot.name.c_str(), box));
    }
    d.page.hotspots.back().button = ButtonOfKind(CursorKindOf(d.names, spot.name));
}

void DrawHotspots(PageDraft& d)
{
    std::vector<Box> drawn;
    const std::vector<std::vector<std::string>> labels = FrameLabels(d.names, d.layout.hotspots);
    for (size_t i = 0; i < d.layout.hotspots.size(); ++i) {
        const PlacedHotspot& spot = d.layout.hotspots[i];
        const Box box{spot.box.left, spot.box.top, spot.box.right, spot.box.bottom};
        const bool under = std::any_of(drawn.begin(), drawn.end(), [&](const Box& b) {
            return b.left == box.left && b.top == box.top && b.right == box.right &&
                   b.bottom == box.bottom;
        });
        drawn.push_back(box);
        DrawHotspot(d, spot, labels[i], under);
    }
}

// The whole view, opaque: painted under the panel's gauges and numbers.
void AddPanelFace(PageDraft& d, const std::string& image)
{
    pubwriter::Ornament face;
    face.name = image;
    face.flags = kInvisible;
    face.image = static_cast<uint32_t>(d.page.images.size());
    d.page.ornaments.push_back(face);
    d.page.images.push_back(PageImageOf(PanelFace(d.name, d.fontFile, d.width, d.height), false));
}

// The ground the library paints before it writes: the places of its words, dark.
void AddScreenGround(PageDraft& d, const std::string& image)
{
    const std::vector<TextArea>& areas = d.names.textAreas;
    ViewBox all = BoxOfText(areas.front());
    for (const TextArea& text : areas) {
        const ViewBox b = BoxOfText(text);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    }
    // The places of the pictures painted over the ground while they apply, as the page shows
    // them bare.
    std::vector<Box> under;
    for (const std::string& picture : PicturesUnderTheGround(d.names)) {
        const auto placed = d.plates.find(picture);
        if (placed == d.plates.end()) continue;
        const Box& b = placed->second;
        under.push_back(b);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    }
    // Several places: each dark, the key between them, where buttons may lie.
    const bool one = areas.size() == 1 && under.empty();
    Canvas ground(all.right - all.left, all.bottom - all.top,
                  one ? sample::kBlack : sample::kKeyCyan);
    for (const TextArea& text : areas)
        ground.Fill(Box{text.left - all.left, text.top - all.top, text.right - all.left,
                        text.bottom - all.top},
                    sample::kBlack);
    const std::vector<uint8_t>& page = d.c.Pixels();
    for (const Box& b : under) {
        for (int32_t y = b.top; y < b.bottom; ++y)
            for (int32_t x = b.left; x < b.right; ++x)
                ground.Fill(Box{x - all.left, y - all.top, x - all.left + 1, y - all.top + 1},
                            page[static_cast<size_t>(y) * static_cast<size_t>(d.c.Width()) +
                                 static_cast<size_t>(x)]);
    }
    sample::AddPictureOrnament(d.page, image.c_str(), ground, all.left, all.top,
                               one ? kInvisible : kInvisible | kTransparent);
}

// A closed way's picture over its link's place: its own frame and words on the page's ground.
void AddClosedPlate(PageDraft& d, const std::string& image, const Box& box)
{
    Canvas plate(box.right - box.left, box.bottom - box.top, GroundIndex(d.name));
    const auto control = d.names.controls.find(image);
    const Box inside{0, 0, plate.Width(), plate.Height()};
    if (control != d.names.controls.end()) {
        ControlHotspot(plate, d.fontFile, control->second, inside, HotspotLabel(d.names, image));
    } else {
        plate.Frame(inside, sample::kYellow, 2);
        WriteLabel(plate, d.fontFile, inside, HotspotLabel(d.names, image), sample::kYellow);
    }
    sample::AddPictureOrnament(d.page, image.c_str(), plate, box.left, box.top, kInvisible);
}

// A picture drawn as the control it lies over, with its own words, on the page's ground there.
void AddControlPicture(PageDraft& d, const std::string& image, const ViewBox& cell)
{
    const Box box{cell.left, cell.top, cell.right, cell.bottom};
    Canvas plate = Backdrop(d.pano, GroundIndex(d.name)).Crop(box);
    const Box inside{0, 0, plate.Width(), plate.Height()};
    const auto control = d.names.controls.find(d.names.picturesAt.at(image));
    if (control != d.names.controls.end()) {
        ControlHotspot(plate, d.fontFile, control->second, inside, {PlateWords(d.names, image)});
    } else {
        DrawFrame(plate, d.fontFile, inside, {PlateWords(d.names, image)}, sample::kYellow,
                  sample::kYellow);
    }
    sample::AddPictureOrnament(d.page, image.c_str(), plate, box.left, box.top, kInvisible);
}

// Any other named image: a labelled plate in its cell, on the picture its controls are drawn
// on when it has one.
void AddPlate(PageDraft& d, const std::string& image, const ViewBox& cell)
{
    const Box plate{cell.left, cell.top, cell.right, cell.bottom};
    d.plates.emplace(image, plate);
    if (const Gauge* gauge = GaugeOf(image)) {
        AddGauge(d.page, image, *gauge, cell, d.fontFile);
        return;
    }
    const auto pip = d.layout.pips.find(image);
    if (pip != d.layout.pips.end()) {
        sample::AddPictureOrnament(d.page, image.c_str(),
                                   Label(d.fontFile, pip->second.words, plate.right - plate.left,
                                         plate.bottom - plate.top, pip->second.fill),
                                   plate.left, plate.top, kInvisible | kTransparent);
        return;
    }
    const auto overlay = d.shownOn.find(image);
    if (overlay != d.shownOn.end()) {
        DrawPlate(overlay->second, d.fontFile, PlateWords(d.names, image), plate, PlateFill(image));
        sample::AddPictureOrnament(d.page, image.c_str(), overlay->second, 0, 0,
                                   kInvisible | kTransparent);
        return;
    }
    const std::string words = PlateWords(d.names, image);
    // A picture with nothing to tell shows nothing.
    if (words.empty()) return AddBlankImage(d.page, image);
    sample::AddPictureOrnament(d.page, image.c_str(),
                               Label(d.fontFile, words, plate.right - plate.left,
                                     plate.bottom - plate.top, PlateFill(image)),
                               plate.left, plate.top, kInvisible | kTransparent);
}

// A picture seen whichever way the player looks: as large as the page, keyed clear but for red
// lamps spread over it closer than a screenful apart both ways, so that every pose of the view
// shows some. False for any other picture.
bool AddAllRoundPicture(PageDraft& d, const std::string& image)
{
    const auto at = d.names.picturesAt.find(image);
    if (at == d.names.picturesAt.end() || at->second != kAllRound) return false;
    constexpr int32_t kColumnsApart = 160, kRowsApart = 240, kLampRadius = 14;
    Canvas lamps(d.width, d.height, sample::kKeyCyan);
    for (int32_t y = kRowsApart / 2; y < d.height; y += kRowsApart) {
        for (int32_t x = kColumnsApart / 2; x < d.width; x += kColumnsApart)
            lamps.Disc(x, y, kLampRadius, sample::kRed);
    }
    sample::AddPictureOrnament(d.page, image.c_str(), lamps, 0, 0, kInvisible | kTransparent);
    return true;
}

// One named image, hidden until the library shows it.
void AddNamedImage(PageDraft& d, const std::string& image)
{
    if (AddAllRoundPicture(d, image)) return;
    if (IsPanelFace(d.name, image)) return AddPanelFace(d, image);
    if (IsOnPanelFace(d.name, image)) return AddBlankImage(d.page, image);
    // The ground covers the places of plates: it goes on once they lie.
    if (d.WrittenOn() && strcasecmp(image.c_str(), kScreenGround) == 0) {
        d.ground = image;
        return;
    }
    const auto closed = d.closedPlates.find(image);
    if (closed != d.closedPlates.end()) return AddClosedPlate(d, image, closed->second);
    const auto cell = d.cells.find(image);
    if (cell == d.cells.end()) return;
    if (d.layout.namedPictures.count(image) && d.names.controlPictures.count(image))
        return AddControlPicture(d, image, cell->second);
    AddPlate(d, image, cell->second);
}

// The named images, each a labelled plate; those in a control's foot last, over what else the
// library shows there (a closed way's plate).
void AddNamedImages(PageDraft& d)
{
    for (const std::string& image : d.names.images) {
        if (!d.names.picturesInFoot.count(image)) AddNamedImage(d, image);
    }
    for (const std::string& image : d.names.images) {
        if (d.names.picturesInFoot.count(image)) AddNamedImage(d, image);
    }
    if (!d.ground.empty()) AddScreenGround(d, d.ground);
}

// A walk's map: a dark panel on the page, and each name the library shows there a picture of
// the map, hidden until shown.
void AddWalkMap(PageDraft& d, const GameNames& game)
{
    const ViewBox room = WalkMapRoom(d.names.textAreas, BoxOfTitle(d.shownName, d.layout.title));
    DarkPanel(d.c, Box{room.left, room.top, room.right, room.bottom});
    d.mapPictures = WalkMap(d.name, game, room, d.fontFile);
}

}  // namespace

PagePlan PlanOfPage(const std::string& name, const PageNames& names, const std::string& fontFile,
                    const GameNames& game, const std::vector<PlacedHotspot>* written)
{
    PagePlan plan;
    plan.shownName = ShownNameOf(name, names, game);
    const std::string& shownName = plan.shownName;
    const size_t plates = PlateCount(name, names);
    if (names.panorama) {
        if (written) {
            plan.layout.hotspots = *written;
        } else {
            std::vector<std::string> more;
            if (strncasecmp(name.c_str(), "PH", 2) == 0) more.push_back(kConsoleHotspot);
            plan.layout.hotspots = LayOutViewHotspots(names, more);
        }
        plan.layout.pictures = LayOutViewPictures(names, plan.layout.hotspots, kHorizon, plates);
        plan.namePlates = ViewNamePlates(names, fontFile, shownName, plan.layout);
    } else {
        plan.layout = IsFuseBoxPage(names) ? LayOutFuseBoxPage(names)
                      : IsDispenserPage(names)
                          ? LayOutDispenserPage(names)
                          : LayOutPage(names, shownName, kViewHeight / 2, plates);
        if (written) plan.layout.hotspots = *written;
    }
    PlaceStatePictures(names, plan.layout);
    PlacePicturesAtControls(plan.layout, names);
    if (!IsWalkWithMap(name, names)) plan.cells = PlateCells(name, names, plan.layout);
    return plan;
}

pubwriter::Page DrawnPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile, const GameNames& game)
{
    PageDraft d(name, names, fontFile, game);
    d.shownName = ShownNameOf(name, names, game);
    const bool walk = IsWalkWithMap(name, names);
    if (walk) DrawWalkReadoutGround(d.c, names.walk.journeyFlags, fontFile);
    DrawReadoutLabels(d.c, names.textAreas, fontFile);
    LayOutAndTitle(d);
    if (walk) AddWalkMap(d, game);
    DrawHotspots(d);
    d.page.images.push_back(PageImageOf(d.c, true));
    d.page.ornaments.push_back(pubwriter::Ornament{"", 1, 0, 0, 0, 0, 0});
    AddFaces(d);
    // What an object at home in a place shown by an image is drawn with: nothing at all.
    if (!names.animalPlaces.empty() ||
        std::any_of(names.controls.begin(), names.controls.end(),
                    [](const auto& control) { return ShownByImage(control.second); }))
        AddBlankImage(d.page, kUnseenImage);
    if (!walk) {
        AddNamedImages(d);
        return d.page;
    }
    for (const MapPicture& p : d.mapPictures)
        sample::AddPictureOrnament(d.page, p.image.c_str(), p.picture, p.x, p.y,
                                   kInvisible | kTransparent);
    return d.page;
}

pubwriter::Page PopupPage(const std::string& name, const PageNames& names)
{
    pubwriter::Page page;
    page.name = name;
    page.flags = kPersistentPopupPage;
    page.width = sample::kBookWidth;
    page.height = sample::kLinesFromTop;
    page.images.push_back(
        PageImageOf(Canvas(sample::kBookWidth, sample::kLinesFromTop, sample::kBlack), false));
    page.ornaments.push_back(pubwriter::Ornament{"", 1, 0, 0, 0, 0, 0});
    for (const std::string& image : names.images)
        page.ornaments.push_back(pubwriter::Ornament{image, 1, kInvisible, 0, 0, 0, 0});
    return page;
}

}  // namespace gamepub
