// make_game's check of what the game library asks the engine for as a game runs on, learnt from
// the library's own code: a publication that heeds none of it, as make_game wrote them before,
// is refused for each name, in lines naming the page or object and the name; the publication
// make_game writes now holds the compass's headings and the goggles' charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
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

    // The publication written from `names` into a directory of its own; its check's lines.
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

// What the library asks as the game runs, as make_game wrote a publication before it heeded
// any of it: none of those hotspots and images on their pages, no object's pictures for them.
GameNames AsWrittenBefore(const GameNames& names)
{
    GameNames before = names;
    const GameNames::RunTime& run = names.runTime;
    for (const auto& [page, hotspots] : run.hotspots) {
        gamepub::PageNames& p = before.Page(page);
        for (const auto& [hotspot, fallback] : hotspots) {
            p.hotspots.erase(hotspot);
            p.controls.erase(hotspot);
            if (!fallback.empty()) {
                p.hotspots.erase(fallback);
                p.controls.erase(fallback);
            }
        }
    }
    for (const auto& [page, images] : run.images) {
        for (const std::string& image : images) before.Page(page).images.erase(image);
    }
    before.runTime = {};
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

TEST_F(RunTimeNamesCheck, APublicationThatHeedsNoneOfThemIsRefusedForEach)
{
    const std::vector<std::string> lines = CheckWritten(AsWrittenBefore(*names_));
    for (uint32_t group = 1; group <= 8; ++group)
        EXPECT_TRUE(Has(lines, "holding group " + std::to_string(group) + " of object compass"))
            << group;
    for (int step = 0; step <= 5; ++step)
        EXPECT_TRUE(Has(lines, "named image power" + std::to_string(step) + " of object goggles"))
            << step;
    // Every hotspot and image asked, on its page.
    for (const auto& [page, hotspots] : names_->runTime.hotspots) {
        for (const auto& [hotspot, fallback] : hotspots) {
            const std::string line =
                fallback.empty() ? "hotspot " + hotspot + " on page " + page
                                 : "hotspot " + hotspot + " or " + fallback + " on page " + page;
            EXPECT_TRUE(Has(lines, line)) << line;
        }
    }
    for (const auto& [page, images] : names_->runTime.images) {
        for (const std::string& image : images)
            EXPECT_TRUE(Has(lines, "image " + image + " on page " + page)) << image;
    }
}

TEST_F(RunTimeNamesCheck, ThePublicationWrittenNowHoldsTheInstrumentsPictures)
{
    const std::vector<std::string> lines = CheckWritten(*names_);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("of object compass"), std::string::npos) << line;
        EXPECT_EQ(line.find("of object goggles"), std::string::npos) << line;
    }
}

}  // namespace
