// A publication written from a few names of each kind, and the check that reads it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game/world/site_rows.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/small_game_names.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

class GamePublicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new vivtest::TempDir;
        std::string error;
        written_ =
            gamepub::WriteGamePublication(Root(), sample::DefaultFontFile(), SmallNames(), &error);
        error_ = error;
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(written_) << error_; }

    static std::string Root() { return dir_->path() + "/pub"; }
    // Found as the engine finds a file: each component without regard to case.
    static std::vector<uint8_t> Bytes(const std::string& relative)
    {
        std::string host;
        if (!plat::ResolvePathUnder(Root(), relative, host)) return {};
        std::ifstream in(host, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static vivtest::TempDir* dir_;
    static bool written_;
    static std::string error_;
};

vivtest::TempDir* GamePublicationTest::dir_ = nullptr;
bool GamePublicationTest::written_ = false;
std::string GamePublicationTest::error_;

TEST_F(GamePublicationTest, TheWrittenPublicationLacksNothingItsNamesAskFor)
{
    EXPECT_EQ(gamepub::CheckPublication(Root(), SmallNames()), std::vector<std::string>{});
    EXPECT_EQ(gamepub::CheckViewLayouts(Root(), SmallNames()), std::vector<std::string>{});
}

TEST_F(GamePublicationTest, TheCheckListsEveryKindOfMissingName)
{
    GameNames names = SmallNames();
    names.Page("R1").hotspots.insert("L_R1R9");
    names.Page("R1").images.insert("dead");
    names.Page("R9");
    names.Page("fr1probe").popup = true;
    names.objects["goggles"];
    names.objects["canteen"].variations.insert("poison");
    names.AddTimeFile(R"(sounds\misc\title.wav)");
    names.AddDataFile(R"(palettes\misc\black.pal)");
    EXPECT_EQ(
        gamepub::CheckPublication(Root(), names),
        (std::vector<std::string>{
            "popup fr1probe is no persistent popup", "hotspot L_R1R9 on page R1",
            "image dead on page R1", "page R9", "variation poison of object canteen",
            "object goggles", R"(file sounds\misc\title.wav)", R"(file palettes\misc\black.pal)"}));
    // Without its page file every page is missing at once.
    EXPECT_EQ(gamepub::CheckPublication(dir_->path() + "/nowhere", SmallNames()).front(),
              "file PAGES.DAT");
}

// The cave's alarm sounds while a player who has set its charges walks out (its end blows the
// cave open, or kills whoever is still inside): it lasts many seconds, where any other sound is
// a short tone. The tones are 8-bit mono at 11025 samples a second.
TEST_F(GamePublicationTest, TheCaveAlarmSoundsLongEnoughToWalkOut)
{
    constexpr size_t kSamplesASecond = 11025;
    constexpr size_t kWalkOutSeconds = 10;
    const size_t alarm = Bytes("VIVTIME/sounds/features/bioalrm2.wav").size();
    const size_t other = Bytes("VIVTIME/sounds/rforest/night/rfnight.wav").size();
    ASSERT_GT(other, 0u);
    EXPECT_GT(alarm, kWalkOutSeconds * kSamplesASecond);
    EXPECT_LT(other, kSamplesASecond);
}

// The engine shows the info file's title screen while it starts: the game's, not the sample's.
TEST_F(GamePublicationTest, TheTitleScreenIsTheGamesOwn)
{
    const std::string scratch = dir_->path() + "/title.bmp";
    std::string error;
    const auto written = [&](const pubwriter::Bmp8& bmp) {
        EXPECT_TRUE(pubwriter::WriteBmp8(scratch, bmp, &error)) << error;
        std::ifstream in(scratch, std::ios::binary);
        return std::vector<uint8_t>{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    };
    const std::string file = sample::SampleInfoFile().info.titleScreen;
    const std::vector<uint8_t> title = Bytes(std::string(sample::kDataDirName) + "/" + file);
    ASSERT_FALSE(title.empty());
    EXPECT_NE(title, written(sample::SampleTitleScreen(sample::DefaultFontFile())));
    EXPECT_EQ(title, written(gamepub::GameTitleScreen(sample::DefaultFontFile())));
}

// A name the library shows late is checked as any other: the intro's loading screen missing.
TEST_F(GamePublicationTest, TheCheckListsALateImageThePublicationLacks)
{
    GameNames names = SmallNames();
    names.Page(gamepub::kFirstPage).images.insert("infoload");
    EXPECT_EQ(gamepub::CheckPublication(Root(), names),
              std::vector<std::string>{"image infoload on page eIntro"});
}

TEST_F(GamePublicationTest, ASitesViewIsAPanoramaThatStartsAfterTheSamplesMenuPages)
{
    std::vector<pubwriter::PageRecordNames> pages;
    ASSERT_TRUE(pubwriter::ReadPageNames(Root() + "/VIVDATA/PAGES.DAT", pages));
    const auto named = [&pages](const std::string& name) {
        return std::find_if(pages.begin(), pages.end(),
                            [&name](const auto& p) { return p.name == name; });
    };
    ASSERT_NE(named("R1"), pages.end());
    EXPECT_EQ(named("R1")->width, static_cast<uint32_t>(gamepub::kPanoramaWidth));
    EXPECT_EQ(named("R1")->height, static_cast<uint32_t>(gamepub::kPanoramaHeight));
    ASSERT_NE(named("L_R1R2"), pages.end());
    EXPECT_EQ(named("L_R1R2")->width, 0u);
    // The menu's pages stay, so the menu works on the game publication too.
    EXPECT_NE(named("status"), pages.end());
}

TEST_F(GamePublicationTest, TheMachinesAreListedBesideThePublication)
{
    const std::vector<uint8_t> bytes = Bytes(gamepub::kMachinesFile);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "CSensor R1 fr1probe\n");
}

TEST_F(GamePublicationTest, NightIsDarkerThanDayAndTheWaveFilesDifferByName)
{
    const std::vector<uint8_t> day = Bytes(R"(VIVDATA/palettes/rforest/rf_day.pal)");
    const std::vector<uint8_t> night = Bytes(R"(VIVDATA/palettes/rforest/rf_night.pal)");
    ASSERT_EQ(day.size(), night.size());
    ASSERT_GT(day.size(), 24u);
    // The entries: red, green, blue, flags from byte 24 on; the sky ramp from entry 16.
    uint64_t daySum = 0, nightSum = 0;
    for (size_t i = 24 + 16 * 4; i + 4 <= day.size(); i += 4) {
        daySum += day[i] + day[i + 1] + day[i + 2];
        nightSum += night[i] + night[i + 1] + night[i + 2];
    }
    EXPECT_LT(nightSum * 2, daySum);
    EXPECT_FALSE(Bytes(R"(VIVTIME/sounds/rforest/night/rfnight.wav)").empty());
    EXPECT_FALSE(Bytes(R"(VIVTIME/movies/intro/intro1.avi)").empty());
    EXPECT_FALSE(Bytes(R"(VIVTIME/anims/prey/r3p_1.tan)").empty());
    EXPECT_EQ(Bytes(R"(VIVDATA/lookups/rforest/rf_night.xft)").size(), 1u << 18);
    EXPECT_FALSE(Bytes(R"(VIVDATA/fonts/highgfb.ttf)").empty());
}

}  // namespace
