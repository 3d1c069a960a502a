#include "tools/make_game/game_publication.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>

#include "game/story/special_page_hotspots.h"
#include "platform/files/atomic_file.h"
#include "tools/make_game/death_page.h"
#include "tools/make_game/dispenser_page.h"
#include "tools/make_game/fuse_box_page.h"
#include "tools/make_game/game_menu.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/panel_faces.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/status_page.h"
#include "tools/make_game/walk_page.h"
#include "tools/make_game/way_actions.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"
#include "tools/pubwriter/avi_writer.h"
#include "tools/pubwriter/colour_lookup_writer.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/palette_writer.h"
#include "tools/pubwriter/tan_writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;
using sample::Box;
using sample::Canvas;

constexpr uint32_t kInvisible = 0x01;
constexpr uint32_t kTransparent = 0x10;
constexpr uint32_t kKeyColour = 0x0000FFFF;  // cyan, the engine's transparent colour
constexpr int32_t kHorizon = 560;
// A popup the library opens over the page: above it.
constexpr uint32_t kPopupAbove = 4;
// A popup page that stays open whatever page the view shows.
constexpr uint32_t kPersistentPopupPage = 0x02 | 0x08;

// The game's buttons follow the sample's: one for each cursor kind its hotspots show, all
// clicked on release as a hotspot without a button is.
constexpr uint32_t kCursorKinds[] = {
    kCursorLongPath, kCursorShortPath,     kCursorPlant,  kCursorFruit,   kCursorHighlight,
    kCursorMachine,  kCursorMachineButton, kCursorObject, kCursorConsole, kCursorBlocked,
};

uint32_t FirstKindButton()
{
    return static_cast<uint32_t>(sample::SampleButtons().buttons.size()) + 1;
}

pubwriter::ButtonsBackgrounds GameButtons()
{
    pubwriter::ButtonsBackgrounds buttons = sample::SampleButtons();
    for (uint32_t kind : kCursorKinds)
        buttons.buttons.push_back(pubwriter::Button{0, kind, 0, 0, {}});
    return buttons;
}

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// A stable number from a name, so each file sounds and looks its own.
uint32_t NameHash(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        h *= 16777619u;
    }
    return h;
}

bool EndsWith(const std::string& name, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

// The host path of a Windows-form name under a directory.
// A directory under `dir` named `part` without regard to case, in the spelling already on disk
// when there is one.
std::string ExistingSpelling(const fs::path& dir, const std::string& part)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), part.c_str()) == 0 && it->is_directory(ec)) return name;
    }
    return part;
}

// The library names one directory in several spellings ("sounds", "SOUNDS"), and the engine
// takes an exact name first: each directory keeps the spelling written first, so that every
// file of it lies in one tree.
fs::path HostPath(const fs::path& dir, const std::string& name)
{
    std::string rel = name;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    fs::path out = dir;
    size_t start = 0;
    for (size_t slash = 0; (slash = rel.find('/', start)) != std::string::npos; start = slash + 1) {
        if (slash > start) out /= ExistingSpelling(out, rel.substr(start, slash - start));
    }
    return out / rel.substr(start);
}

bool MakeParent(const fs::path& path, std::string* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return ec ? Fail(error, "cannot create " + path.parent_path().string() + ": " + ec.message())
              : true;
}

// The ground's colour by the view's first letter: each biome its own.
uint8_t GroundIndex(const std::string& page)
{
    switch (page.empty() ? ' ' : page[0]) {
        case 'R':
        case 'r':
            return sample::kGrassRamp + 8;
        case 'S':
        case 's':
            return sample::kSunsetRamp + 50;
        case 'O':
        case 'o':
        case 'W':
        case 'w':
            return sample::kSkyRamp + 20;
        case 'D':
        case 'd':
            return sample::kGreyRamp + 10;
        case 'T':
        case 't':
        case 'P':
        case 'p':
            return sample::kBrown;
        default:
            return sample::kGreyRamp + 30;
    }
}

// Text drawn on a small picture of its own and laid onto the canvas: drawing text straight
// onto a panorama costs a panorama-sized surface each time.
void PutText(Canvas& canvas, const std::string& fontFile, int32_t height, int32_t x, int32_t y,
             const std::string& text, uint8_t index)
{
    const int32_t width = static_cast<int32_t>(text.size()) * height + 8;
    Canvas label(width, height + height / 2, sample::kKeyCyan);
    label.Text(fontFile, sample::kFontFace, height, 0, 0, text, index);
    for (int32_t ly = 0; ly < label.Height(); ++ly) {
        for (int32_t lx = 0; lx < label.Width(); ++lx) {
            const uint8_t p = label.Pixels()[static_cast<size_t>(ly) * label.Width() + lx];
            if (p != sample::kKeyCyan) canvas.Fill(Box{x + lx, y + ly, x + lx + 1, y + ly + 1}, p);
        }
    }
}

pubwriter::PageImage PageImageOf(const Canvas& canvas, bool compressed)
{
    pubwriter::PageImage image = sample::ImageFrom<pubwriter::PageImage>(canvas);
    image.compressed = compressed;
    return image;
}

// A named image the library may show that draws nothing: hidden, and all key colour.
void AddBlankImage(pubwriter::Page& page, const std::string& name)
{
    sample::AddPictureOrnament(page, name.c_str(), Canvas(8, 8, sample::kKeyCyan), 0, 0,
                               kInvisible | kTransparent);
}

void DrawPlate(Canvas& c, const std::string& fontFile, const std::string& text, const Box& box,
               uint8_t fill)
{
    c.Fill(box, fill);
    c.Frame(box, sample::kBlack, 2);
    // The name whole, smaller or over two lines on a small plate (a fuse's beside its holder,
    // a crowded page's): cut, two plates could read alike.
    const int32_t width = box.right - box.left, height = box.bottom - box.top;
    const FittedLabel fitted = FitLabel({text}, LabelRoom{width - 8, height - 5, 14, 1});
    const bool small = fitted.height < 14;
    int32_t y = box.top + (small ? 3 : 6);
    for (const std::string& line : fitted.lines) {
        c.Text(fontFile, sample::kFontFace, fitted.height, box.left + (small ? 4 : 6), y, line,
               sample::kBlack);
        y += fitted.height + 1;
    }
}

Canvas Label(const std::string& fontFile, const std::string& text, int32_t width, int32_t height,
             uint8_t fill)
{
    Canvas c(width, height, fill);
    DrawPlate(c, fontFile, text, Box{0, 0, width, height}, fill);
    return c;
}

// Sky, ground of the biome's colour and the horizon: drawn once for each size and ground and
// copied for every page, since drawing a panorama pixel by pixel costs more than copying it.
Canvas Backdrop(bool panorama, uint8_t ground)
{
    static std::map<std::pair<bool, uint8_t>, Canvas> drawn;
    const auto found = drawn.find({panorama, ground});
    if (found != drawn.end()) return found->second;
    const int32_t width = panorama ? kPanoramaWidth : kViewWidth;
    const int32_t height = panorama ? kPanoramaHeight : kViewHeight;
    const int32_t horizon = panorama ? kHorizon : kViewHeight / 2;
    Canvas c(width, height);
    c.VerticalRamp(Box{0, 0, width, horizon}, sample::kSkyRamp, 64);
    c.Fill(Box{0, horizon, width, height}, ground);
    c.Fill(Box{0, horizon - kHorizonHalf, width, horizon + kHorizonHalf}, sample::kWhite);
    return drawn.emplace(std::make_pair(panorama, ground), c).first->second;
}

// A hotspot's words written in its frame, each letter where the frame holds it.
void WriteLabel(Canvas& c, const std::string& fontFile, const Box& box,
                const std::vector<std::string>& label, uint8_t ink)
{
    const FittedLabel fitted =
        FitLabel(label, RoomInFrame(box.right - box.left, box.bottom - box.top));
    int32_t y = box.top + 4;
    for (const std::string& line : fitted.lines) {
        PutText(c, fontFile, fitted.height, box.left + 6, y, line, ink);
        y += fitted.height + 2;
    }
}

// The picture a machine paints under the words it writes on its page.
constexpr char kScreenGround[] = "background";

bool ShownByImage(const PageControl& control)
{
    return control.kind == ControlKind::kDropZone && !control.target.empty() &&
           !control.holds.empty();
}

// A declared control drawn and written: a button framed in yellow, a drop-zone in white, the
// target of a held object's use in orange with the objects that fit it, a link in light grey;
// each with what it is for. A link's jump is set once the pages are numbered.
pubwriter::Hotspot ControlHotspot(Canvas& c, const std::string& fontFile,
                                  const PageControl& control, const Box& box,
                                  const std::vector<std::string>& label)
{
    uint8_t colour = sample::kYellow;
    pubwriter::Hotspot hotspot = sample::BoxHotspot(control.hotspot.c_str(), box);
    switch (control.kind) {
        case ControlKind::kButton:
            break;
        case ControlKind::kDropZone:
            colour = sample::kWhite;
            // A place whose object the machine shows by an image names that object: there it
            // lies at home, unseen.
            hotspot = sample::DropSpot(control.hotspot.c_str(), box,
                                       ShownByImage(control) ? control.holds : control.fits);
            break;
        case ControlKind::kUseTarget:
            colour = sample::kOrange;
            hotspot.action.verb = kVerbNamedObjectAction;
            // The pattern fills p1..p8 and keeps its ending NUL.
            for (size_t i = 0; i < control.fits.size() && i + 1 < 4 * hotspot.action.p.size();
                 ++i) {
                hotspot.action.p[i / 4] |= uint32_t{static_cast<uint8_t>(control.fits[i])}
                                           << (8 * (i % 4));
            }
            break;
        case ControlKind::kPageLink:
            colour = sample::kLightGrey;
            break;
    }
    // What lies over an animation is shown by it alone: a frame would outlast what it shows.
    if (!control.over.empty()) return hotspot;
    c.Frame(box, colour, 2);
    // Orange words would not stand out from the ground: a use target's are dark.
    const uint8_t ink =
        control.kind == ControlKind::kUseTarget ? static_cast<uint8_t>(sample::kInk) : colour;
    WriteLabel(c, fontFile, box, label, ink);
    return hotspot;
}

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

    PageDraft(const std::string& pageName, const PageNames& pageNames, const std::string& font)
        : name(pageName),
          names(pageNames),
          fontFile(font),
          pano(pageNames.panorama),
          width(pano ? kPanoramaWidth : kViewWidth),
          height(pano ? kPanoramaHeight : kViewHeight),
          horizon(pano ? kHorizon : kViewHeight / 2),
          c(Backdrop(pano, GroundIndex(pageName)))
    {
        page.name = pageName;
    }
    bool WrittenOn() const { return !names.textAreas.empty(); }
    Canvas& OverlayOf(const std::string& image)
    {
        return shownOn.try_emplace(image, width, height, sample::kKeyCyan).first->second;
    }
};

// The named images drawn as plates of their own: all but the panels' faces, what lies on
// them and the ground a machine writes on.
size_t PlateCount(const PageDraft& d)
{
    return static_cast<size_t>(
        std::count_if(d.names.images.begin(), d.names.images.end(), [&](const std::string& image) {
            return !IsPanelFace(d.name, image) && !IsOnPanelFace(d.name, image) &&
                   !(d.WrittenOn() && strcasecmp(image.c_str(), kScreenGround) == 0);
        }));
}

// A site's view turns round its centre, so its hotspots lie where the centre passes, the
// house's views with the way into the control computer among them; any other page's lie in
// rows under the horizon. The page's name is written where the layout leaves it room.
void LayOutAndTitle(PageDraft& d)
{
    const size_t plates = PlateCount(d);
    if (d.pano) {
        d.page.flags = 0x01;  // wraps round
        d.page.width = kPanoramaWidth;
        d.page.height = kPanoramaHeight;
        std::vector<std::string> more;
        if (strncasecmp(d.name.c_str(), "PH", 2) == 0) more.push_back(kConsoleHotspot);
        d.layout.hotspots = LayOutViewHotspots(d.names, more);
        d.layout.pictures = LayOutViewPictures(d.layout.hotspots, d.horizon, plates);
        // The name once in every screenful, so any view of a panorama says where it is.
        for (int32_t x = 24; x < d.width; x += kViewWidth)
            PutText(d.c, d.fontFile, 40, x, 24, d.name, sample::kWhite);
    } else {
        d.layout = IsFuseBoxPage(d.names)     ? LayOutFuseBoxPage(d.names)
                   : IsDispenserPage(d.names) ? LayOutDispenserPage(d.names)
                                              : LayOutPage(d.names, d.name, d.horizon, plates);
        PutText(d.c, d.fontFile, d.layout.title.height, d.layout.title.x, d.layout.title.y, d.name,
                sample::kWhite);
    }
    PlaceStatePictures(d.names, d.layout);
    PlacePicturesAtControls(d.layout, d.names);
}

// The way into the control computer: a plain button.
pubwriter::Hotspot ConsoleHotspot(Canvas& c, const std::string& fontFile, const Box& box)
{
    c.Fill(box, sample::kButtonFace);
    PutText(c, fontFile, 14, box.left + 6, box.top + 6, "Console", sample::kInk);
    pubwriter::Hotspot hotspot = sample::BoxHotspot(kConsoleHotspot, box);
    hotspot.action.verb = kVerbEnterConsole;
    hotspot.button = ButtonOfKind(kCursorConsole);
    return hotspot;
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
    } else if (spot.name == kConsoleHotspot) {
        d.page.hotspots.push_back(ConsoleHotspot(d.c, d.fontFile, box));
        return;
    } else if (d.names.handOverZones.count(spot.name)) {
        // Nothing shows there: what lies there is handed over, never clicked.
        d.page.hotspots.push_back(sample::DropSpot(spot.name.c_str(), box));
        d.page.hotspots.back().flags |= pubwriter::kHotspotDisabled;
    } else if (control != d.names.controls.end()) {
        const std::string& with = control->second.shownWith;
        Canvas& on = !with.empty() && d.names.images.count(with) ? d.OverlayOf(with) : d.c;
        d.page.hotspots.push_back(ControlHotspot(on, d.fontFile, control->second, box, label));
    } else {
        const bool dropZone = d.names.dropZones.count(spot.name) != 0;
        // A drop-zone is drawn as a white frame: what lies there is the object's own picture.
        d.c.Frame(box, dropZone ? sample::kWhite : sample::kYellow, 2);
        WriteLabel(d.c, d.fontFile, box, label, dropZone ? sample::kWhite : sample::kYellow);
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
    // Several places: each dark, the key between them, where buttons may lie.
    const bool one = areas.size() == 1;
    Canvas ground(all.right - all.left, all.bottom - all.top,
                  one ? sample::kBlack : sample::kKeyCyan);
    for (const TextArea& text : areas)
        ground.Fill(Box{text.left - all.left, text.top - all.top, text.right - all.left,
                        text.bottom - all.top},
                    sample::kBlack);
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

// Any other named image: a labelled plate in its cell, on the picture its controls are drawn
// on when it has one.
void AddPlate(PageDraft& d, const std::string& image, const ViewBox& cell)
{
    const Box plate{cell.left, cell.top, cell.right, cell.bottom};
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
        DrawPlate(overlay->second, d.fontFile, PlateWords(image), plate, PlateFill(image));
        sample::AddPictureOrnament(d.page, image.c_str(), overlay->second, 0, 0,
                                   kInvisible | kTransparent);
        return;
    }
    sample::AddPictureOrnament(d.page, image.c_str(),
                               Label(d.fontFile, PlateWords(image), plate.right - plate.left,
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

// One named image, hidden until the library shows it; `j` counts the pictures given a place of
// the page's own.
void AddNamedImage(PageDraft& d, const std::string& image, size_t& j)
{
    if (AddAllRoundPicture(d, image)) return;
    if (IsPanelFace(d.name, image)) return AddPanelFace(d, image);
    if (IsOnPanelFace(d.name, image)) return AddBlankImage(d.page, image);
    if (d.WrittenOn() && strcasecmp(image.c_str(), kScreenGround) == 0)
        return AddScreenGround(d, image);
    const auto closed = d.closedPlates.find(image);
    if (closed != d.closedPlates.end()) return AddClosedPlate(d, image, closed->second);
    // More than the page holds: the rest share the last place, where the check finds them.
    const PageLayout& layout = d.layout;
    const auto named = layout.namedPictures.find(image);
    const ViewBox cell = named != layout.namedPictures.end() ? named->second
                         : layout.pictures.empty()
                             ? ViewBox{10, 80, 10 + kPictureWidth, 80 + kPictureHeight}
                             : layout.pictures[std::min(j, layout.pictures.size() - 1)];
    AddPlate(d, image, cell);
    if (named == layout.namedPictures.end()) ++j;
}

// The named images, each a labelled plate; those in a control's foot last, over what else the
// library shows there (a closed way's plate).
void AddNamedImages(PageDraft& d)
{
    size_t j = 0;
    for (const std::string& image : d.names.images) {
        if (!d.names.picturesInFoot.count(image)) AddNamedImage(d, image, j);
    }
    for (const std::string& image : d.names.images) {
        if (d.names.picturesInFoot.count(image)) AddNamedImage(d, image, j);
    }
}

pubwriter::Page DrawnPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile)
{
    PageDraft d(name, names, fontFile);
    if (IsWalkPage(name)) DrawWalkReadoutGround(d.c);
    DrawReadoutLabels(d.c, names.textAreas, fontFile);
    LayOutAndTitle(d);
    DrawHotspots(d);
    d.page.images.push_back(PageImageOf(d.c, true));
    d.page.ornaments.push_back(pubwriter::Ornament{"", 1, 0, 0, 0, 0, 0});
    // What an object at home in a place shown by an image is drawn with: nothing at all.
    if (std::any_of(names.controls.begin(), names.controls.end(),
                    [](const auto& control) { return ShownByImage(control.second); }))
        AddBlankImage(d.page, kUnseenImage);
    AddNamedImages(d);
    return d.page;
}

// A popup the library draws into: black, in the band above the view, open until the game
// closes it; each named image a black cover over the whole band, hidden until shown.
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

struct Tint {
    const char* word;
    double r, g, b;
};
constexpr Tint kTints[] = {
    {"night", 0.25, 0.3, 0.6},
    {"dusk", 1.0, 0.6, 0.45},
    {"dawn", 0.95, 0.75, 0.8},
    {"cloud", 0.7, 0.7, 0.72},
    {"gog", 0.3, 1.0, 0.3},
    {"emergncy", 1.0, 0.35, 0.3},
    // What the game fades in from: the scene dark, text and cursor colours kept.
    {"black", 0.0, 0.0, 0.0},
};
constexpr size_t kDayTint = std::size(kTints);

// The tint a palette or lookup file's name asks for: its time of day, or day.
size_t TintOf(const std::string& file)
{
    std::string lower = file;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (size_t t = 0; t < std::size(kTints); ++t) {
        if (lower.find(kTints[t].word) != std::string::npos) return t;
    }
    return kDayTint;
}

// Day as drawn; the other times of day tinted so that they differ to the eye.
plat::Palette TintedPalette(size_t tint)
{
    plat::Palette p = sample::SamplePalette();
    if (tint >= std::size(kTints)) return p;
    const Tint& t = kTints[tint];
    // The fixed colours at the bottom stay as they are: text and cursors keep their look.
    for (size_t i = sample::kSkyRamp; i < p.size(); ++i) {
        p[i].r = static_cast<uint8_t>(p[i].r * t.r);
        p[i].g = static_cast<uint8_t>(p[i].g * t.g);
        p[i].b = static_cast<uint8_t>(p[i].b * t.b);
    }
    return p;
}

constexpr uint32_t kToneRate = 11025;

// A short tone whose pitch follows the name; a whole number of cycles, so it loops seamlessly.
pubwriter::Wav Tone(const std::string& name, double seconds)
{
    pubwriter::Wav wav;
    wav.format.samplesPerSec = kToneRate;
    const uint32_t samples = static_cast<uint32_t>(seconds * kToneRate);
    const uint32_t cycles = static_cast<uint32_t>(220.0 * seconds) + NameHash(name) % 400;
    wav.data.resize(samples);
    for (uint32_t s = 0; s < samples; ++s) {
        const double v = std::sin(2.0 * M_PI * cycles * s / samples);
        wav.data[s] = static_cast<uint8_t>(128 + 40 * v);
    }
    return wav;
}

// Every sound is a short tone but the dead biome's cave alarm, whose end the game waits for: a
// player who has set the cave's charges walks out while it sounds, and its end blows the cave
// open (or kills whoever is still inside).
constexpr const char kCaveAlarm[] = R"(sounds\features\bioalrm2.wav)";
constexpr double kCaveAlarmSeconds = 20.0;
constexpr double kToneSeconds = 0.5;

double SoundSeconds(const std::string& file)
{
    return strcasecmp(file.c_str(), kCaveAlarm) == 0 ? kCaveAlarmSeconds : kToneSeconds;
}

constexpr char kBlastMovie[] = R"(movies\deadbiom\explode.avi)";

pubwriter::AviMovie Movie(const std::string& name, const std::string& fontFile)
{
    // The video player shows its tapes on a screen near the right end of its panorama
    // (x 2330 of 2560): those movies are drawn narrow enough to fit there.
    const ViewBox frame = MovieBox(MovieFrame{name, 0, 0});
    const int32_t kW = frame.right;
    const int32_t kH = frame.bottom;
    constexpr uint32_t kFrames = 4, kRate = 4;
    pubwriter::AviMovie movie;
    movie.video.width = kW;
    movie.video.height = kH;
    movie.video.rate = kRate;
    movie.video.coding = pubwriter::AviVideoCoding::Rle8;
    movie.video.palette = sample::SamplePalette();
    // The cave's blast is a burst of fire that grows over the frames, seen against the cave's
    // dark; any other movie is its name over a bar that moves along.
    const bool blast = strcasecmp(name.c_str(), kBlastMovie) == 0;
    Canvas base(kW, kH, blast ? sample::kRed : sample::kInk);
    PutText(base, fontFile, 16, 8, 8, name, sample::kWhite);
    for (uint32_t f = 0; f < kFrames; ++f) {
        Canvas c = base;
        const int32_t step = static_cast<int32_t>(f);
        if (blast) {
            c.Disc(kW / 2, kH / 2, kH / 4 + step * kH / 8, sample::kOrange);
            c.Disc(kW / 2, kH / 2, kH / 8 + step * kH / 10, sample::kYellow);
        } else {
            c.Fill(Box{step * kW / 4, kH - 20, (step + 1) * kW / 4, kH - 8}, sample::kYellow);
        }
        movie.video.frames.push_back(c.Pixels());
    }
    pubwriter::AviAudio audio;
    const pubwriter::Wav tone = Tone(name, static_cast<double>(kFrames) / kRate);
    audio.format = tone.format;
    const size_t chunk = tone.data.size() / kFrames;
    for (uint32_t f = 0; f < kFrames; ++f) {
        audio.chunks.emplace_back(tone.data.begin() + f * chunk,
                                  tone.data.begin() + (f + 1) * chunk);
    }
    movie.audio = audio;
    return movie;
}

// A fire's flames: tongues of the sunset's reds and oranges over the width, each frame's
// heights shifted by one tongue, so no two frames alike and the fire seen to burn.
pubwriter::Tan Flames()
{
    constexpr int32_t kTongues = 6;
    constexpr int32_t kFrames = 6;
    const ViewBox frame = AnimationBox("fire", 0, 0);
    pubwriter::Tan tan;
    tan.width = static_cast<uint32_t>(frame.right);
    tan.height = static_cast<uint32_t>(frame.bottom);
    tan.transparent = true;
    tan.palette = sample::SamplePalette();
    const int32_t tongue = frame.right / kTongues;
    for (int32_t f = 0; f < kFrames; ++f) {
        Canvas c(frame.right, frame.bottom, sample::kKeyCyan);
        for (int32_t t = 0; t < kTongues; ++t) {
            const int32_t height = frame.bottom * (3 + (t + f) % kFrames) / (kFrames + 2);
            const Box flame{t * tongue, frame.bottom - height, (t + 1) * tongue, frame.bottom};
            c.Fill(flame, static_cast<uint8_t>(sample::kSunsetRamp + 40 + 4 * ((t + f) % 6)));
        }
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

pubwriter::Tan Animation(const std::string& name)
{
    if (IsFireAnimation(name)) return Flames();
    constexpr uint32_t kSide = kAnimationSide, kFrames = 4;
    pubwriter::Tan tan;
    tan.width = tan.height = kSide;
    tan.transparent = true;
    tan.palette = sample::SamplePalette();
    const uint8_t colour = static_cast<uint8_t>(sample::kSunsetRamp + NameHash(name) % 64);
    for (uint32_t f = 0; f < kFrames; ++f) {
        Canvas c(kSide, kSide, sample::kKeyCyan);
        c.Disc(kSide / 2, kSide / 2, 4 + static_cast<int32_t>(f) * 3, colour);
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

struct ZoneNameLess {
    bool operator()(const std::pair<std::string, std::string>& a,
                    const std::pair<std::string, std::string>& b) const
    {
        const NoCaseLess less;
        if (less(a.first, b.first)) return true;
        if (less(b.first, a.first)) return false;
        return less(a.second, b.second);
    }
};

pubwriter::ObjectImage ObjectPicture(const Canvas& c)
{
    return sample::ImageFrom<pubwriter::ObjectImage>(c);
}

// The object's two pictures in a variation, added to its images: on the ground and on the bar,
// and in the hand; the set that shows them.
pubwriter::ObjectPictureSet AddPictures(pubwriter::GameObjectRecipe& recipe, const ObjectLook& look,
                                        const std::string& variation, const std::string& fontFile)
{
    const uint32_t first = static_cast<uint32_t>(recipe.images.size()) + 1;
    recipe.images.push_back(
        ObjectPicture(DrawObject(look, variation, kObjectPictureSide, fontFile)));
    recipe.images.push_back(ObjectPicture(DrawObject(look, variation, kHeldPictureSide, fontFile)));
    recipe.images.back().place = pubwriter::ObjectPixelPlace::kOnDemand;
    pubwriter::ObjectPictureSet pictures;
    pictures.normal[0] = {first, true, kKeyColour};
    pictures.icon = first;
    pictures.wornIcon = first;
    pictures.holding = {{first + 1, 480, 260, true, kKeyColour, 0}};
    pictures.wearing = {first + 1, 8, 8, true, kKeyColour, 0};
    return pictures;
}

// The object starts in a place its machine shows by an image.
bool StartsUnseen(const GameNames& names, const ObjectNames& object)
{
    const auto page = names.pages.find(object.startPage);
    if (page == names.pages.end()) return false;
    if (page->second.handOverZones.count(object.startDropZone)) return true;
    const auto control = page->second.controls.find(object.startDropZone);
    return control != page->second.controls.end() && ShownByImage(control->second);
}

}  // namespace

uint32_t ButtonOfKind(uint32_t kind)
{
    for (size_t k = 0; k < std::size(kCursorKinds); ++k) {
        if (kCursorKinds[k] == kind) return FirstKindButton() + static_cast<uint32_t>(k);
    }
    return 0;
}

std::vector<pubwriter::Page> GamePages(const GameNames& names, const std::string& fontFile)
{
    std::vector<pubwriter::Page> pages = sample::SamplePages();
    UseGameMenuTexts(pages);
    NameSet taken;
    for (pubwriter::Page& page : pages) {
        taken.insert(page.name);
        // The game's status window holds the buttons and panel pictures the library asks for.
        const auto status = names.pages.find(page.name);
        if (status != names.pages.end() &&
            strcasecmp(page.name.c_str(), sample::kGameStatusPageName) == 0) {
            page = StatusPage(page.name, status->second, fontFile);
        }
    }
    for (const auto& [name, page] : names.pages) {
        // Names longer than a page field cannot be asked for.
        if (name.size() > 11 || taken.count(name)) continue;
        if (page.popup)
            pages.push_back(PopupPage(name, page));
        else if (strcasecmp(name.c_str(), kFirstPage) == 0)
            pages.push_back(IntroPage(name, page, fontFile));
        else if (page.deathPage)
            pages.push_back(DeathPage(name, page, fontFile));
        else
            pages.push_back(DrawnPage(name, page, fontFile));
        if (strcasecmp(name.c_str(), kPageAfterEndMovie) == 0)
            AddTheWayOnFromTheEnd(pages.back(), fontFile);
    }
    // A feature's hotspot zooms into the feature's page, which the right button leaves again, as
    // a plant's into its close-up and a close view's into its page; a declared link jumps to its
    // page.
    std::map<std::string, uint32_t, NoCaseLess> numbers;
    for (uint32_t p = 0; p < pages.size(); ++p) numbers.emplace(pages[p].name, p + 1);
    for (pubwriter::Page& page : pages) {
        const auto drawn = names.pages.find(page.name);
        if (drawn == names.pages.end()) continue;
        for (pubwriter::Hotspot& hotspot : page.hotspots) {
            const auto control = drawn->second.controls.find(hotspot.name);
            if (control != drawn->second.controls.end() &&
                control->second.kind == ControlKind::kPageLink) {
                const auto target = numbers.find(control->second.target);
                if (target == numbers.end()) continue;
                if (control->second.popup) {
                    // The library runs it; a player never clicks it.
                    hotspot.action.verb = kVerbOpenPopupPage;
                    hotspot.action.p = {target->second, 0, kPopupAbove};
                    hotspot.flags |= pubwriter::kHotspotDisabled;
                    continue;
                }
                hotspot.action.verb = kVerbPageJump;
                // From a site's view a link leads into a machine's page as the machine's own
                // hotspot does: by a zoom, which the right button undoes; a way's page is left
                // by its journey, as the way's own hotspot leaves the view, and another site's
                // view is gone into, not looked at.
                hotspot.action.p = {target->second};
                const auto into = names.pages.find(control->second.target);
                const bool site = into != names.pages.end() && into->second.panorama;
                if (drawn->second.panorama && !site &&
                    !IsLinkHotspot(names, control->second.target))
                    hotspot.action.p[1] = kZoomToHotspot;
                continue;
            }
            const auto other = drawn->second.zoomTargets.find(hotspot.name);
            const auto target = numbers.find(
                other != drawn->second.zoomTargets.end() ? other->second : hotspot.name);
            if ((!drawn->second.features.count(hotspot.name) &&
                 !drawn->second.zooms.count(hotspot.name)) ||
                target == numbers.end())
                continue;
            hotspot.action.verb = kVerbPageJump;
            hotspot.action.p = {target->second, kZoomToHotspot};
        }
    }
    GiveLinksTheirJourneys(pages, names);
    return pages;
}

pubwriter::ObjectsFile GameObjectsFile(const GameNames& names,
                                       const std::vector<pubwriter::DropZone>& zones,
                                       const std::string& fontFile)
{
    // A drop-zone's number is its place in the table, found by its page and hotspot names.
    std::map<std::pair<std::string, std::string>, uint32_t, ZoneNameLess> numbers;
    for (uint32_t z = 0; z < zones.size(); ++z)
        numbers.emplace(std::make_pair(zones[z].pageName, zones[z].hotspotName), z);
    pubwriter::ObjectsFile file;
    for (const auto& [name, object] : names.objects) {
        pubwriter::GameObjectRecipe recipe;
        recipe.name = name;
        recipe.wearable = object.wearable;
        recipe.usageCount = object.uses;
        const std::string home = StartsUnseen(names, object) ? kUnseenImage : "";
        // Each picture variation its own pictures, its name drawn on them, so that a change
        // shows; an object of one picture a plain set.
        const auto pictures = [&, &look = object.look](const std::string& variation) {
            pubwriter::ObjectPictureSet set = AddPictures(recipe, look, variation, fontFile);
            set.homeImage = home;
            return set;
        };
        if (object.variations.empty()) {
            recipe.pictures = pictures("");
        } else {
            for (const std::string& variation : object.variations)
                recipe.variations.push_back({pictures(variation), variation});
            // A record starts as its first variation shows it.
            recipe.initialVariation =
                object.firstVariation.empty() ? *object.variations.begin() : object.firstVariation;
            for (const pubwriter::ObjectVariation& v : recipe.variations) {
                if (strcasecmp(v.name.c_str(), recipe.initialVariation.c_str()) == 0)
                    recipe.pictures = v.pictures;
            }
        }
        const auto zone = numbers.find({object.startPage, object.startDropZone});
        if (zone != numbers.end()) recipe.startDropZone = zone->second;
        file.objects.push_back(recipe);
    }
    return file;
}

bool WriteGamePublication(const std::string& root, const std::string& fontFile,
                          const GameNames& names, std::string* error)
{
    // The sample's pieces first (palette, cursors, fonts, title screen, menu and status files);
    // the page, info and objects files are then the game's.
    if (!sample::WriteSamplePublication(root, fontFile, error)) return false;
    const fs::path data = fs::path(root) / sample::kDataDirName;
    const fs::path time = fs::path(root) / sample::kTimeDirName;

    const std::vector<pubwriter::Page> pages = GamePages(names, fontFile);
    const std::vector<pubwriter::DropZone> zones = sample::SampleDropZones(pages);
    pubwriter::InfoFile info = sample::SampleInfoFile();
    // The game's own title over the sample's.
    if (!pubwriter::WriteBmp8((data / info.info.titleScreen).string(), GameTitleScreen(fontFile),
                              error))
        return false;
    info.pubData = pubwriter::BuildPublicationData(zones, sample::SampleTextStyles());
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(GameButtons());
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (strcasecmp(pages[p].name.c_str(), kFirstPage) == 0) info.info.firstPage = p + 1;
    }
    if (!pubwriter::WritePageFile((data / "PAGES.DAT").string(), pages, error) ||
        !pubwriter::WriteInfoFile((data / "KESTAINF.DAT").string(), info, error) ||
        !pubwriter::WriteObjectsFile((data / "OBJECTS.DAT").string(),
                                     GameObjectsFile(names, zones, fontFile), error)) {
        return false;
    }
    for (const std::string& file : names.timeFiles) {
        const fs::path path = HostPath(time, file);
        if (!MakeParent(path, error)) return false;
        bool ok = true;
        if (EndsWith(file, ".wav")) {
            ok = pubwriter::WriteWav(path.string(), Tone(file, SoundSeconds(file)), error);
        } else if (EndsWith(file, ".avi")) {
            ok = pubwriter::WriteAvi(path.string(), Movie(file, fontFile), error);
        } else if (EndsWith(file, ".tan")) {
            ok = pubwriter::WriteTan(path.string(), Animation(file), error);
        }
        if (!ok) return false;
    }
    std::string machines;
    for (const MachinePage& m : names.machines)
        machines += m.featureClass + " " + m.site + " " + m.feature + "\n";
    if (!plat::WriteFileAtomically((fs::path(root) / kMachinesFile).string(), machines.data(),
                                   machines.size(), error))
        return false;
    // A colour lookup takes long to build: one per tint serves every file of that tint.
    std::map<size_t, std::vector<uint8_t>> lookups;
    for (const std::string& file : names.dataFiles) {
        const fs::path path = HostPath(data, file);
        if (!MakeParent(path, error)) return false;
        const size_t tint = TintOf(file);
        bool ok = true;
        if (EndsWith(file, ".pal")) {
            ok = pubwriter::WriteRiffPaletteFile(path.string(), TintedPalette(tint), error);
        } else if (EndsWith(file, ".ttf")) {
            // The fonts the library adds for its own text: the publication's font under each name.
            std::error_code ec;
            fs::copy_file(fontFile, path, fs::copy_options::overwrite_existing, ec);
            if (ec) return Fail(error, "cannot copy " + fontFile + " to " + path.string());
        } else if (EndsWith(file, ".xft")) {
            auto found = lookups.find(tint);
            if (found == lookups.end())
                found =
                    lookups.emplace(tint, pubwriter::BuildColourLookup(TintedPalette(tint))).first;
            ok = plat::WriteFileAtomically(path.string(), found->second.data(),
                                           found->second.size(), error);
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace gamepub
