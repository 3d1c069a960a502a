// make_game's check of what a player meets using objects, learnt from the library's own code:
// a caught fish and a shot animal handed over from places only the library runs, switched off
// and drawn as nothing there; the plants' own places; and every object used on something taken
// by a target on a page a player reaches; the creature's hotspots where a player clicks it take
// the blowpipe; what is used beside the rod goes onto the bar. A publication written with each
// piece taken out, as make_game wrote them before, is refused for each in lines naming what is
// missing. (That the publication make_game writes now passes is the make_game_check test's.)
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/use_targets.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

// Where the pieces lie in the world.
constexpr char kRod[] = "fishrod";
constexpr char kFishSite[] = "R7";
constexpr char kFishingWater[] = "yFishing";
constexpr char kFish[] = "R7fish_1";
constexpr char kPreyPage[] = "R7";
constexpr char kPrey[] = "R7P_1";
constexpr char kVinePage[] = "AR4LI";
constexpr char kVineCut[] = "y_Kukri";
constexpr char kCactusPage[] = "AS7BL1";
constexpr char kCactus[] = "yCactus";
constexpr char kSiphonPage[] = "fbo4oxygen";
constexpr char kValve[] = "yOxygen";
constexpr char kMask[] = "oxy_mask";
// The creature's view where a player clicks it, and the weapon fired at it; a bait for the rod.
constexpr char kCreaturePage[] = "R4";
constexpr char kCreatureSpot[] = "SYNTH_GRR";
constexpr char kBlowpipe[] = "sb_blow";
constexpr char kBait[] = "grub_1";
// A machine whose one target takes an object, and the site whose view zooms into it.
constexpr char kDriveSite[] = "CE9";
constexpr char kDrive[] = "fce9for";
constexpr char kFloppy[] = "flop1";

void TakeOut(GameNames& names, const std::string& page, const std::string& hotspot)
{
    gamepub::PageNames& p = names.Page(page);
    p.hotspots.erase(hotspot);
    p.controls.erase(hotspot);
    p.dropZones.erase(hotspot);
    p.handOverZones.erase(hotspot);
    p.animalPlaces.erase(hotspot);
    p.features.erase(hotspot);
}

// The names as make_game took them before each piece was mended.
GameNames AsWrittenBefore(const GameNames& names)
{
    GameNames before = names;
    // Piece by piece: no cast over the water of any site with fish; the fish's place missing;
    // the prey's place a plain drop-zone, its animal drawn there; no cut for the machete on
    // the vine, no touch of the cactus; the siphon's valve taking the cylinder alone.
    for (auto& [page, p] : before.pages) {
        if (p.controls.count(kFishingWater)) TakeOut(before, page, kFishingWater);
    }
    TakeOut(before, kFishSite, kFish);
    gamepub::PageNames& prey = before.Page(kPreyPage);
    prey.handOverZones.erase(kPrey);
    prey.animalPlaces.erase(kPrey);
    TakeOut(before, kVinePage, kVineCut);
    TakeOut(before, kCactusPage, kCactus);
    before.Page(kSiphonPage).controls.at(kValve).fits = "oxy_cyl";
    // The creature's hotspots a click alone reaches, no weapon taken there.
    for (auto& [page, p] : before.pages) {
        for (auto& [hotspot, control] : p.controls) {
            if (strncasecmp(hotspot.c_str(), "SYNTH", 5) != 0) continue;
            control.kind = ControlKind::kButton;
            control.fits.clear();
        }
    }
    // A fish and a bait taken into the hand, which puts the rod away.
    for (const char* object : {kFish, kBait}) before.objects.at(object).consumable = false;
    // And a machine no player can open: the floppy's one target out of reach.
    TakeOut(before, kDriveSite, kDrive);
    return before;
}

// The world's names learnt once, and one publication written from them as before: building the
// world and writing a whole publication take minutes under the sanitizers.
class UseTargetsCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        names_ = new GameNames(gamepub::CollectGameNames());
        dir_ = new vivtest::TempDir;
        const std::string root = dir_->path() + "/pub";
        std::string error;
        written_ = gamepub::WriteGamePublication(root, sample::DefaultFontFile(),
                                                 AsWrittenBefore(*names_), &error);
        lines_ = new std::vector<std::string>;
        if (!written_) {
            lines_->push_back(error);
            return;
        }
        for (auto check :
             {gamepub::CheckRunTimeNames, gamepub::CheckUseTargets, gamepub::CheckControls}) {
            for (std::string& line : check(root, *names_)) lines_->push_back(std::move(line));
        }
    }
    static void TearDownTestSuite()
    {
        delete names_;
        delete dir_;
        delete lines_;
        names_ = nullptr;
        dir_ = nullptr;
        lines_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(written_) << lines_->front(); }

    // Whether a line the checks report begins with `start`, names compared without regard to
    // case as the engine compares them.
    static bool Said(const std::string& start)
    {
        return std::any_of(lines_->begin(), lines_->end(), [&](const std::string& l) {
            return strncasecmp(l.c_str(), start.c_str(), start.size()) == 0;
        });
    }
    static std::string All()
    {
        std::string all;
        for (const std::string& line : *lines_) all += line + "\n";
        return all;
    }

    static GameNames* names_;
    static vivtest::TempDir* dir_;
    static std::vector<std::string>* lines_;
    static bool written_;
};

GameNames* UseTargetsCheck::names_ = nullptr;
vivtest::TempDir* UseTargetsCheck::dir_ = nullptr;
std::vector<std::string>* UseTargetsCheck::lines_ = nullptr;
bool UseTargetsCheck::written_ = false;

TEST_F(UseTargetsCheck, TheLibrarysUsesComeFromItsOwnCode)
{
    const GameNames::RunTime& run = names_->runTime;
    // The rod casts wherever it is used, and a caught fish is handed over on its site's view.
    EXPECT_TRUE(run.usedOnTheirOwn.count(kRod));
    // Which of the site's three fish bites is chance: each is handed over from its own place.
    const auto fish = run.hotspots.find(kFishSite);
    ASSERT_NE(fish, run.hotspots.end());
    ASSERT_TRUE(run.handOverOnly.count(kFishSite));
    for (const char* each : {kFish, "R7fish_2", "R7fish_3"}) {
        EXPECT_TRUE(fish->second.count(each)) << each;
        // The fish and the shot prey lie where the library alone hands them over.
        EXPECT_TRUE(run.handOverOnly.at(kFishSite).count(each)) << each;
    }
    EXPECT_TRUE(run.handOverOnly.at(kPreyPage).count(kPrey));
    // The machete's cut opens the vine's water and switches its own place off.
    const auto vine = run.hotspots.find(kVinePage);
    ASSERT_NE(vine, run.hotspots.end());
    EXPECT_TRUE(vine->second.count(kVineCut));
    EXPECT_TRUE(vine->second.count("yWater"));
    // The blowpipe is fired at the creature; the fish and the grubs are used beside the rod.
    EXPECT_EQ(run.firedAtTheCreature, gamepub::NameSet{kBlowpipe});
    for (const char* each : {kFish, "R7fish_3", kBait, "grub_6"})
        EXPECT_TRUE(run.usedBesideTheRod.count(each)) << each;
    EXPECT_FALSE(run.usedBesideTheRod.count(kRod));
    // The siphon's valve offers its oxygen to what is used on it: the mask takes it as the
    // cylinder does.
    ASSERT_TRUE(run.answeredAt.count(kSiphonPage));
    EXPECT_TRUE(run.answeredAt.at(kSiphonPage).at(kValve).count(kMask));
    EXPECT_TRUE(run.answeredAt.at(kSiphonPage).at(kValve).count("oxy_cyl"));
    // A target that takes every object alike is no object's use.
    for (const auto& [page, targets] : run.answeredAt) {
        for (const auto& [hotspot, objects] : targets)
            EXPECT_NE(names_->pages.at(page).controls.at(hotspot).fits, "*") << hotspot;
    }
}

// Item by item, a line naming what is missing.
TEST_F(UseTargetsCheck, APublicationAsWrittenBeforeIsRefusedForEachPiece)
{
    const std::string used =
        " is used on something, yet no hotspot on a page a player reaches "
        "takes it";
    const std::string refusals[] = {
        // Fishing: the rod with no water to cast over, the fish with no place to come from.
        std::string("object ") + kRod + used,
        std::string("hotspot ") + kFish + " on page " + kFishSite,
        // The prey lying free: clickable, and drawn.
        std::string("place ") + kPrey + " on page " + kPreyPage + " is switched on at the start",
        std::string("object ") + kPrey + " lies in sight in " + kPrey + " on page " + kPreyPage,
        // The plants' own places.
        std::string("hotspot ") + kVineCut + " on page " + kVinePage,
        std::string("control ") + kCactus + " on page " + kCactusPage + " missing",
        // The mask at the siphon's valve.
        std::string("hotspot ") + kValve + " on page " + kSiphonPage + " does not take object " +
            kMask + ", which the library answers there",
        std::string("object ") + kMask + used + "; " + kValve + " on page " + kSiphonPage +
            " takes oxy_cyl only",
        // The creature's hotspot where a player clicks it refuses the blowpipe.
        std::string("the creature's hotspot ") + kCreatureSpot + " on page " + kCreaturePage +
            " does not take object " + kBlowpipe + ", which the library fires at the creature; " +
            kCreatureSpot + " on page " + kCreaturePage + " takes no object",
        // A fish and a bait kept off the bar.
        std::string("object ") + kFish + " is used while the fishing rod stays in the hand",
        std::string("object ") + kBait + " is used while the fishing rod stays in the hand",
        // Every object used on something needs its target where a player comes to.
        std::string("object ") + kFloppy + used + "; page " + kDrive + " is out of reach",
    };
    for (const std::string& line : refusals) EXPECT_TRUE(Said(line)) << line << "\n" << All();
}

}  // namespace
