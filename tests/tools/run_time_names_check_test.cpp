// make_game's check of what the game library asks the engine for as a game runs on, learnt from
// the library's own code: a publication that heeds none of it, as make_game wrote them before,
// is refused for each name, in lines naming the page or object and the name. (That the
// publication make_game writes now holds them is the make_game_check test's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

// The world's names learnt once: building the whole world takes a while under the sanitizers.
class RunTimeNamesCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { names_ = new GameNames(gamepub::CollectGameNames()); }
    static void TearDownTestSuite()
    {
        delete names_;
        names_ = nullptr;
    }

    // The publication written from `names` into a directory of its own; its check's lines. One
    // write only: a whole publication takes minutes under the sanitizers.
    std::vector<std::string> CheckWritten(const GameNames& names)
    {
        const std::string root = dir.path() + "/pub";
        std::string error;
        EXPECT_TRUE(gamepub::WriteGamePublication(root, sample::DefaultFontFile(), names, &error))
            << error;
        return gamepub::CheckRunTimeNames(root, *names_);
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static GameNames* names_;
    vivtest::TempDir dir;
};

GameNames* RunTimeNamesCheck::names_ = nullptr;

// The hotspots of the gaps the check is to find, by page, as make_game wrote them before it
// heeded what the library asks as the game runs: an insect handed over on its machine's own
// page, a prey's button ('Y', or its fallback 'P') on the view it shows on.
struct Gap {
    const char* page;
    std::vector<std::string> hotspots;
    const char* line;
};
const Gap kGaps[] = {
    {"fs9term", {"term_1"}, "hotspot term_1 on page fs9term"},
    {"fr10Log", {"grub_1"}, "hotspot grub_1 on page fr10Log"},
    {"R7", {"YR7P_1", "PR7P_1"}, "hotspot YR7P_1 or PR7P_1 on page R7"},
};

// The pictures of views in a later state of a game, as make_game left them out before it drove
// the views in those states: the club grown back, the ocean dead.
struct StateGap {
    const char* view;
    const char* image;
};
const StateGap kStateGaps[] = {
    {"CE10", "healthy"}, {"CE3", "healthy"}, {"W1", "dead"}, {"W3", "dead"}};

// The names as make_game took them before: none of the gaps' hotspots on their pages, no
// later state's pictures on the views, and no object's pictures for what the library asks of
// it as the game runs.
GameNames AsWrittenBefore(const GameNames& names)
{
    GameNames before = names;
    for (const StateGap& gap : kStateGaps) before.Page(gap.view).images.erase(gap.image);
    for (const Gap& gap : kGaps) {
        gamepub::PageNames& p = before.Page(gap.page);
        for (const std::string& hotspot : gap.hotspots) {
            p.hotspots.erase(hotspot);
            p.controls.erase(hotspot);
            p.dropZones.erase(hotspot);
            p.handOverZones.erase(hotspot);
        }
    }
    before.runTime.holdingGroups.clear();
    before.runTime.namedImages.clear();
    before.runTime.wearingInsets.clear();
    return before;
}

TEST_F(RunTimeNamesCheck, TheLibrarysRunTimeAsksComeFromItsOwnCode)
{
    const GameNames::RunTime& run = names_->runTime;
    // The compass turned through the view's eight headings shows each as a holding group.
    const auto compass = run.holdingGroups.find("compass");
    ASSERT_NE(compass, run.holdingGroups.end());
    EXPECT_EQ(compass->second, (std::set<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The goggles worn down from a full charge to none lend each step's picture to themselves.
    const auto power = run.namedImages.find("goggles");
    ASSERT_NE(power, run.namedImages.end());
    EXPECT_EQ(power->second,
              (gamepub::NameSet{"power0", "power1", "power2", "power3", "power4", "power5"}));
    const auto inset = run.wearingInsets.find("goggles");
    ASSERT_NE(inset, run.wearingInsets.end());
    EXPECT_EQ(inset->second.x, 440);
    EXPECT_EQ(inset->second.y, 236);
}

TEST_F(RunTimeNamesCheck, APublicationAsWrittenBeforeIsRefusedForEachGap)
{
    const std::vector<std::string> lines = CheckWritten(AsWrittenBefore(*names_));
    for (uint32_t group = 1; group <= 8; ++group)
        EXPECT_TRUE(Has(lines, "holding group " + std::to_string(group) + " of object compass"))
            << group;
    for (int step = 0; step <= 5; ++step)
        EXPECT_TRUE(Has(lines, "named image power" + std::to_string(step) + " of object goggles"))
            << step;
    for (const Gap& gap : kGaps) EXPECT_TRUE(Has(lines, gap.line)) << gap.line;
    for (const StateGap& gap : kStateGaps) {
        const std::string line = std::string("image ") + gap.image + " on page " + gap.view;
        EXPECT_TRUE(Has(lines, line)) << line;
    }
}

// What the library asks of an object as the game runs, drawn into its record: a picture in the
// hand for each holding group, a named picture for each name, and a wearing picture that takes
// a named picture where the library copies it, the object's own picture at its top left.
TEST(RunTimePictures, TheObjectsRecordsHoldWhatTheLibraryAsksOfThem)
{
    GameNames names;
    names.objects["compass"];
    names.objects["goggles"].wearable = true;
    names.objects["canteen"];
    names.runTime.holdingGroups["compass"] = {1, 2, 3, 4, 5, 6, 7, 8};
    names.runTime.namedImages["goggles"] = {"power0", "power1", "power2",
                                            "power3", "power4", "power5"};
    names.runTime.wearingInsets["goggles"] = {440, 236};
    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, {}, sample::DefaultFontFile());
    ASSERT_EQ(file.objects.size(), 3u);
    for (const pubwriter::GameObjectRecipe& recipe : file.objects) {
        SCOPED_TRACE(recipe.name);
        std::set<uint32_t> groups;
        for (const pubwriter::ObjectHoldingImage& h : recipe.pictures.holding) {
            groups.insert(h.group);
            ASSERT_GE(h.image, 1u);
            // One size for every picture in the hand.
            EXPECT_EQ(recipe.images[h.image - 1].width, uint32_t{gamepub::kHeldPictureSide});
        }
        std::vector<std::string> named;
        for (const pubwriter::ObjectNamedImage& n : recipe.named) {
            if (n.image) named.push_back(n.name);
        }
        if (recipe.name == "compass") {
            EXPECT_EQ(groups, (std::set<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        } else {
            EXPECT_EQ(groups, (std::set<uint32_t>{0}));
        }
        if (recipe.name == "goggles") {
            EXPECT_EQ(named.size(), 6u);
            ASSERT_GE(recipe.pictures.wearing.image, 1u);
            const pubwriter::ObjectImage& worn = recipe.images[recipe.pictures.wearing.image - 1];
            EXPECT_GE(worn.width, uint32_t{440 + gamepub::kNamedPictureWidth});
            EXPECT_GE(worn.height, uint32_t{236 + gamepub::kNamedPictureHeight});
        } else {
            EXPECT_TRUE(named.empty());
        }
    }
}

}  // namespace
