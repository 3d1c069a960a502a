#include "tools/make_game/picture_plates.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/features/box.h"
#include "game/features/siphon.h"
#include "game/simulation/plant.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

constexpr uint32_t kInvisible = 0x01;

struct Words {
    const char* image;
    const char* words;
    // The plate's ground: a door's state at a glance, green open and red shut; the vines green
    // once grown.
    uint8_t fill = sample::kLightGrey;
};

// The pod's pictures say what a refused trip or a state means; a door's whether it is open;
// the vines across a way how far they have grown; a machine's page shows the health of the
// site it stands at.
constexpr Words kWords[] = {
    {"LocalPower", "No power at that stop"},
    {"travelling", "Travelling"},
    {"charging", "Charging"},
    {"coming", "Pod coming"},
    {"XH", "Site healthy"},
    {"HEALTHY", "Site healthy"},
    {"XU", "Site ailing"},
    {"XD", "Site dead"},
    {"DEAD", "Site dead"},
    // The pod's console and doors: a stop (chosen, or where the pod is), and where it stands.
    {"br", "Stop BR"},
    {"bs", "Stop BS"},
    {"bo", "Stop BO"},
    {"bd", "Stop BD"},
    {"bp", "Stop BP"},
    {"js_br", "Pod at BR"},
    {"js_bs", "Pod at BS"},
    {"js_bo", "Pod at BO"},
    {"js_bd", "Pod at BD"},
    {"js_bp", "Pod at BP"},
    {"i_open", "Open", sample::kGreen},
    {"i_open2", "Open", sample::kGreen},
    {"i_closed", "Shut", sample::kRed},
    {"i_closed2", "Shut", sample::kRed},
    {"vine1", "Young vines"},
    {"vine2", "Vines growing"},
    {"vine3", "Vines grown", sample::kGreen},
    // The cave's charges, each shown over its switch once set.
    {"charge1", "Charge 1 set"},
    {"charge2", "Charge 2 set"},
    {"charge3", "Charge 3 set"},
    {"charge4", "Charge 4 set"},
    // A pod door's ground and map, shown while its stop has power.
    {"background", "Stop powered"},
    {"map", "Pod line: BR BS BO BD BP"},
    // A lift car's window on the stop it stands at, and the display beside its doors.
    {"basement", "Basement, lights on"},
    {"basement_e", "Basement, dark"},
    {"healthy_2", "Biome healthy"},
    {"healthy_3", "Biome healthy"},
    {"dead_2", "Biome dead"},
    {"dead_3", "Biome dead"},
    {"dry_2", "Savannah dry"},
    {"wet_2", "Savannah flooded"},
    {"house_2", "House"},
    {"house_3", "House"},
    {"doors", "Lift powered"},
    // The lights of a site, of the rock's way and the kiosks.
    {"lightson", "Lights on", sample::kGreen},
    {"lightsoff", "Lights off"},
    // A fuse box's route of the dead biome's circuit.
    {"ce_power", "Power to the club"},
    {"db_power", "Power to the dead biome"},
};

// A plant's page shows the plant's health and its site's by two letters, the plant's first:
// H healthy, U ailing, D dead, X not told.
constexpr char kHealthLetters[] = "HUDX";

bool IsHealthPair(const std::string& image)
{
    return image.size() == 2 && std::strchr(kHealthLetters, image[0]) &&
           std::strchr(kHealthLetters, image[1]);
}

std::string PlantAndSiteWords(const std::string& image)
{
    const char* plant = HealthLetterWords(image[0]);
    const char* site = HealthLetterWords(image[1]);
    std::string words;
    if (plant) words = std::string("Plant ") + plant;
    if (site) words += (words.empty() ? "Site " : ", site ") + std::string(site);
    return words;
}

// A fuse box's pictures of one holder ("fuse_07"): what they tell of the holder, by the words
// before its number.
constexpr Words kHolderWords[] = {
    {"fuse_", "good"},
    {"blown_", "blown"},
    {"light_", "power"},
};

// The pod's charge (at most 20, a trip 2) and the world's reserve (at most 200), as many columns
// as the library shows of each per unit: a tick each trip, and each tenth of the reserve.
constexpr Gauge kGauges[] = {
    {"power", "Pod charge, a mark a trip", 79, 2 * 3.95},
    {"pod_power", "Pod charge, a mark a trip", 59, 2 * 2.95},
    {"res_power", "Power reserve", 59, 20 * 0.295},
};

// A plant's page shows one pair of health letters at a time: every pair, plant's and site's.
std::vector<std::string> HealthPairs()
{
    std::vector<std::string> pairs;
    for (const char plant : std::string(kHealthLetters))
        for (const char site : std::string(kHealthLetters)) pairs.push_back({plant, site});
    return pairs;
}

// The pictures a machine paints one state of at a time, all in one place.
const std::vector<std::vector<std::string>> kStateSets = {
    SiphonStatePictures(),
    BoxStatePictures(),
    HealthPairs(),
};

// The siphon's pictures of a state say the whole state, since they are painted one over
// another in one place; null for another picture.
const char* SiphonStateWords(const std::string& image)
{
    const auto is = [&image](const char* name) { return strcasecmp(name, image.c_str()) == 0; };
    if (is(kSiphonStopped)) return "Siphon stopped";
    if (std::any_of(kSiphonInPictures.begin(), kSiphonInPictures.end(), is))
        return "Siphoning oxygen in from the tunnel";
    if (std::any_of(kSiphonOutPictures.begin(), kSiphonOutPictures.end(), is))
        return "Letting oxygen out into the tunnel";
    return nullptr;
}

constexpr int32_t kTrackTop = 20;
constexpr int32_t kTrackHeight = 9;

void Ticks(Canvas& c, const Gauge& gauge, int32_t left, int32_t top, int32_t bottom, uint8_t index)
{
    for (double x = gauge.tickColumns; x < gauge.columns; x += gauge.tickColumns) {
        const int32_t at = left + static_cast<int32_t>(std::lround(x));
        c.Fill(Box{at, top, at + 1, bottom}, index);
    }
}

}  // namespace

std::vector<std::string> PicturesUnderTheGround(const PageNames& page)
{
    std::vector<std::string> pictures;
    if (!page.images.count(kSiphonStopped)) return pictures;
    for (const char* warning : kSiphonWarnings)
        if (page.images.count(warning)) pictures.push_back(warning);
    return pictures;
}

std::string PlateWords(const std::string& image)
{
    if (const char* words = SiphonStateWords(image)) return words;
    for (const Words& w : kWords)
        if (strcasecmp(w.image, image.c_str()) == 0) return w.words;
    // Neither letter told ("XX"): nothing to read, and nothing shown.
    if (IsHealthPair(image)) return PlantAndSiteWords(image);
    for (const Words& w : kHolderWords) {
        const size_t length = std::strlen(w.image);
        if (image.size() > length && strncasecmp(image.c_str(), w.image, length) == 0 &&
            image.find_first_not_of("0123456789", length) == std::string::npos)
            return w.words;
    }
    return image;
}

std::string PlateWords(const PageNames& page, const std::string& image)
{
    const auto declared = page.pictureWords.find(image);
    if (declared != page.pictureWords.end()) return declared->second;
    constexpr char kStandsAt[] = "js_";
    constexpr size_t kPrefix = sizeof kStandsAt - 1;
    constexpr char kTo[] = "to ";
    const bool lamp = image.size() > kPrefix &&
                      strncasecmp(image.c_str(), kStandsAt, kPrefix) == 0 &&
                      image.find_first_not_of("0123456789", kPrefix) == std::string::npos;
    if (lamp) {
        const auto button = page.controls.find("b_" + image.substr(kPrefix));
        if (button != page.controls.end() && button->second.label.rfind(kTo, 0) == 0)
            return "Car at " + button->second.label.substr(sizeof kTo - 1);
        return "Car at stop " + image.substr(kPrefix);
    }
    return PlateWords(image);
}

void AddPlantHealthPictures(GameNames& names)
{
    for (auto& [pageName, page] : names.pages) {
        if (std::none_of(page.images.begin(), page.images.end(), IsHealthPair)) continue;
        for (const std::string& pair : HealthPairs()) page.images.insert(pair);
    }
}

void PlacePictureAt(PageNames& page, const std::string& image, PictureOf of)
{
    if (of == PictureOf::kWay) page.picturesInFoot.insert(image);
    if (of == PictureOf::kWorkedThing) page.controlPictures.insert(image);
}

uint8_t PlateFill(const std::string& image)
{
    for (const Words& w : kWords)
        if (strcasecmp(w.image, image.c_str()) == 0) return w.fill;
    return sample::kLightGrey;
}

const Gauge* GaugeOf(const std::string& image)
{
    for (const Gauge& g : kGauges)
        if (strcasecmp(g.image, image.c_str()) == 0) return &g;
    return nullptr;
}

void AddGauge(pubwriter::Page& page, const std::string& image, const Gauge& gauge,
              const ViewBox& cell, const std::string& fontFile)
{
    const int32_t width = cell.right - cell.left, height = cell.bottom - cell.top;
    Canvas face(width, height, sample::kLightGrey);
    face.Frame(Box{0, 0, width, height}, sample::kBlack, 2);
    const FittedLabel words = FitLabel({gauge.words}, LabelRoom{width - 8, kTrackTop - 4, 10, 1});
    int32_t y = 2;
    for (const std::string& line : words.lines) {
        face.Text(fontFile, sample::kFontFace, words.height, 4, y, line, sample::kBlack);
        y += words.height + 1;
    }
    const int32_t left = std::max(2, (width - gauge.columns) / 2);
    const int32_t bottom = std::min(height - 2, kTrackTop + kTrackHeight);
    face.Fill(Box{left, kTrackTop, left + gauge.columns, bottom}, sample::kBlack);
    // The marks run on below the track, where the bar never covers them.
    Ticks(face, gauge, left, kTrackTop, std::min(height - 2, bottom + 2), sample::kWhite);
    sample::AddPictureOrnament(page, "", face, cell.left, cell.top, 0);

    Canvas bar(gauge.columns, bottom - kTrackTop, sample::kGreen);
    Ticks(bar, gauge, 0, 0, bar.Height(), sample::kBlack);
    sample::AddPictureOrnament(page, image.c_str(), bar, cell.left + left, cell.top + kTrackTop,
                               kInvisible);
}

void DrawReadoutLabels(Canvas& c, const std::vector<TextArea>& readouts,
                       const std::string& fontFile)
{
    for (const TextArea& text : readouts) {
        if (text.label.empty()) continue;
        const ViewBox box = BoxOfReadoutLabel(text);
        c.Text(fontFile, sample::kFontFace, kReadoutLabelHeight, box.left + 2, box.top + 1,
               text.label, sample::kBlack);
    }
}

void PlaceStatePictures(const PageNames& page, PageLayout& layout)
{
    for (const std::vector<std::string>& set : kStateSets) {
        if (layout.pictures.empty()) return;
        bool here = false;
        for (const std::string& image : set) here = here || page.images.count(image) != 0;
        if (!here) continue;
        const ViewBox place = layout.pictures.back();
        layout.pictures.pop_back();
        for (const std::string& image : set)
            if (page.images.count(image)) layout.namedPictures[image] = place;
    }
}

}  // namespace gamepub
