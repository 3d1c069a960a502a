#include "tools/make_game/death_page.h"

#include <strings.h>

#include <vector>

#include "game/story/special_pages.h"
#include "tools/make_game/death_plates.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

constexpr int32_t kWidth = kViewWidth;
constexpr int32_t kHeight = kViewHeight;
constexpr uint32_t kInvisible = 0x01;

// The page's ground, which the library shows first and the other pictures lie over.
constexpr const char* kGround = "image";
constexpr const char* kDate = "20april";
constexpr const char* kBadEnding = "badend";

// Where each picture lies: the date's under the heading, where the library writes the day of
// death; the cause in the middle, the bad ending's line under it, and the way on at the foot of
// the ground.
constexpr Box kDatePlace{kDeathDatePlace.left, kDeathDatePlace.top, kDeathDatePlace.right,
                         kDeathDatePlace.bottom};
constexpr Box kCausePlace{40, 132, 600, 232};
constexpr int32_t kWayOnTop = 312;

// The library shows the bad ending while the biomes' health taken together (the dead biome's
// with the others') is under 80 %: a rainforest at its full health does not make it untrue.
const std::vector<std::string> kBadEndingWords = {
    "Together the four biomes were under 80 % healthy"};

const std::vector<std::string> kWayOn = {"Escape opens the menu: load a saved game,",
                                         "start a new game or quit."};

struct Cause {
    const char* image;
    const char* what;
    const char* how;
};

// Every cause the death page can show, in the player's words.
const Cause kCauses[] = {
    {"exposure", "Exposure", "The body grew too cold"},
    {"malaria", "Malaria", "A fever caught from a mosquito's bite"},
    {"heart", "Heart failure", "The heart gave out"},
    {"malnu", "Malnutrition", "Too little food for too long"},
    {"manioc", "Manioc poisoning", "Manioc eaten raw"},
    {"sleep", "Exhaustion", "Too long without sleep"},
    {"smoke", "Smoke", "Too long in smoke and fumes"},
    {"synth", "The creature", "Killed by the creature"},
    {"bees", "Bee stings", "Stung by the bees"},
    {"dehydrtn", "Dehydration", "Too little water for too long"},
    {"heatstrk", "Heatstroke", "The body grew too hot"},
    {"yams", "Yam poisoning", "Wild yams eaten raw"},
    {"stimlnts", "Heart failure", "A second dose of adrenaline within two hours"},
    {"spider", "Spider bite", "Bitten by a spider"},
    {"asphyx", "Asphyxiation", "Too little oxygen to breathe"},
    {"electrctn", "Electrocution", "A live fuse box touched"},
    {"subtech", "Shot", "The hunters caught up"},
    {"blownup", "Killed in the blast", "Inside the cave when its charges went off"},
};

Canvas Ground(const std::string& fontFile)
{
    Canvas c(kWidth, kHeight, sample::kBlack);
    c.Frame(Box{8, 8, kWidth - 8, kHeight - 8}, sample::kRed, 2);
    DeathWords(c, fontFile, Box{16, 16, kWidth - 16, 68}, 36, {"You have died"}, sample::kWhite);
    DeathWords(c, fontFile, Box{16, kWayOnTop, kWidth - 16, kHeight - 16}, 17, kWayOn,
               sample::kLightGrey);
    return c;
}

}  // namespace

CauseWords CauseOfDeathWords(const std::string& image)
{
    for (const Cause& cause : kCauses) {
        if (strcasecmp(cause.image, image.c_str()) == 0) return {cause.what, cause.how};
    }
    return {};
}

void AddTheWayOnFromTheEnd(pubwriter::Page& page, const std::string& fontFile)
{
    // Above the page's title, which every page writes at its foot.
    const Box place{16, kTitleBand.top - 42, kWidth - 16, kTitleBand.top - 2};
    Canvas c(place.right - place.left, place.bottom - place.top, sample::kBlack);
    DeathWords(c, fontFile, Box{0, 0, c.Width(), c.Height()}, 17, kWayOn, sample::kLightGrey);
    sample::AddPictureOrnament(page, "", c, place.left, place.top, 0);
}

pubwriter::Page DeathPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile)
{
    pubwriter::Page page;
    page.name = name;
    sample::AddPictureOrnament(page, "", Canvas(kWidth, kHeight, sample::kBlack), 0, 0, 0);
    // The ground first: the pages draw their pictures in this order.
    if (names.images.count(kGround))
        sample::AddPictureOrnament(page, kGround, Ground(fontFile), 0, 0, kInvisible);
    for (const std::string& image : names.images) {
        if (strcasecmp(image.c_str(), kGround) == 0) continue;
        Box place = kCausePlace;
        std::vector<std::string> words;
        int32_t largest = 28;
        uint8_t ink = sample::kWhite;
        if (strcasecmp(image.c_str(), kDate) == 0) {
            // No day of its own: the library writes the game's day on it.
            place = kDatePlace;
        } else if (strcasecmp(image.c_str(), kBadEnding) == 0) {
            sample::AddPictureOrnament(page, image.c_str(),
                                       BadEndingPlate(kBadEndingWords, fontFile),
                                       kBadEndingPlace.left, kBadEndingPlace.top, kInvisible);
            continue;
        } else {
            const CauseWords cause = CauseOfDeathWords(image);
            words = cause.what.empty() ? std::vector<std::string>{image}
                                       : std::vector<std::string>{cause.what, cause.how};
        }
        sample::AddPictureOrnament(page, image.c_str(),
                                   DeathPlate(fontFile, place, largest, words, ink), place.left,
                                   place.top, kInvisible);
    }
    // The library names no button here; any it does is drawn along the foot, to be found.
    int32_t other = 0;
    for (const std::string& hotspot : names.hotspots) {
        const Box box{20 + 150 * other, kWayOnTop - 40, 160 + 150 * other, kWayOnTop - 8};
        pubwriter::Hotspot h = sample::BoxHotspot(hotspot.c_str(), box);
        h.name = hotspot;
        page.hotspots.push_back(h);
        ++other;
    }
    return page;
}

}  // namespace gamepub
