// The words a player reads in the frames of every page the game draws: each says what the
// control does or what it shows ("Start", "Sensor probe"), never an inner code alone ("bStart",
// "fr4probe", "Dz12", "20"); a code stays only under words, where the README guides by it.
#include <gtest/gtest.h>

#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/tools/world_names.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_sample/sample_simstat.h"

namespace {

using Label = std::vector<std::string>;

// A line that reads as an inner code and no word: the hotspot's own name, a bare number, or one
// run of letters with an underscore, a digit, or a capital after a small letter ("bStart").
bool IsCodeAlone(const std::string& line, const std::string& hotspot)
{
    if (line.empty()) return false;
    if (strcasecmp(line.c_str(), hotspot.c_str()) == 0) return true;
    if (line.find(' ') != std::string::npos) return false;
    bool small = false;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '_' || std::isdigit(u) || (small && std::isupper(u))) return true;
        small = std::islower(u) != 0;
    }
    return false;
}

// Every page a player sees drawn with its frames: the first page and the status window draw
// their own words, a popup and the death page none.
bool DrawsFrames(const std::string& name, const gamepub::PageNames& page)
{
    return name.size() <= 11 && !page.popup && !page.deathPage &&
           strcasecmp(name.c_str(), gamepub::kFirstPage) != 0 &&
           strcasecmp(name.c_str(), sample::kGameStatusPageName) != 0;
}

TEST(ControlWords, NoFrameAPlayerReadsIsAnInnerCodeAlone)
{
    for (const char* code : {"bStart", "b_Unlock", "fr4probe", "js_bp1", "20", "Dz12"})
        ASSERT_TRUE(IsCodeAlone(code, "x")) << code;
    for (const char* words : {"Start", "Put down here", "1 Filter scrubber", "Fuse 20", "Go"})
        ASSERT_FALSE(IsCodeAlone(words, "x")) << words;

    const gamepub::GameNames& world = gamepub_test::WorldNames();
    std::vector<std::string> coded;
    size_t frames = 0;
    for (const auto& [name, page] : world.pages) {
        if (!DrawsFrames(name, page)) continue;
        for (const std::string& hotspot : page.hotspots) {
            const Label label = gamepub::HotspotLabel(page, hotspot);
            if (label.empty()) continue;
            ++frames;
            if (IsCodeAlone(label.front(), hotspot))
                coded.push_back(name + " " + hotspot + ": \"" + label.front() + "\"");
        }
    }
    EXPECT_GT(frames, 2000u);
    EXPECT_TRUE(coded.empty()) << coded.size() << " frames read a code alone, among them "
                               << testing::PrintToString(std::vector<std::string>(
                                      coded.begin(),
                                      coded.begin() + std::min<size_t>(coded.size(), 12)));
}

// A frame that leads into a page and writes a code under its words writes the code that page's
// title ends with, so that the frame and the page it opens name one thing alike (a hatch seen
// open: "fbp1htr9", never its picture's "fbp1htr9_o").
TEST(ControlWords, AFramesCodeIsThatOfThePageItOpens)
{
    const gamepub::GameNames& world = gamepub_test::WorldNames();
    std::vector<std::string> unlike;
    size_t links = 0;
    for (const auto& [name, page] : world.pages) {
        if (!DrawsFrames(name, page)) continue;
        for (const auto& [hotspot, control] : page.controls) {
            const auto into = world.pages.find(control.target);
            if (control.kind != ControlKind::kPageLink || into == world.pages.end() ||
                into->second.title.empty())
                continue;
            const Label label = gamepub::HotspotLabel(page, hotspot);
            if (label.size() < 2) continue;
            ++links;
            const std::string& title = into->second.title;
            const std::string code = "(" + label.back() + ")";
            if (title.size() < code.size() ||
                strcasecmp(title.c_str() + title.size() - code.size(), code.c_str()) != 0)
                unlike.push_back(name + " " + hotspot + ": \"" + label.back() + "\" opens \"" +
                                 title + "\"");
        }
    }
    EXPECT_GT(links, 10u);
    EXPECT_TRUE(unlike.empty()) << testing::PrintToString(unlike);
}

// What the frames of each kind read: a machine's button what it does; a machine, a plant or a
// fruit what it is, its code under; a fuse box's holders their numbers in words; a way through a
// hatch on its page "Through", while a way on a view still says where it leads; an insect's
// frame nothing, its picture showing it.
TEST(ControlWords, EachKindOfFrameReadsInAPlayersWords)
{
    const struct {
        const char* page;
        const char* hotspot;
        Label label;
    } readings[] = {
        {"fr3fan", "bStart", {"Start"}},
        {"fr3fan", "bStop", {"Stop"}},
        {"fr3fan", "FR3FAN", {"Fan", "FR3FAN"}},
        {"BRLIFT", "b_Unlock", {"Unlock"}},
        {"R3", "fr3probe", {"Sensor probe", "fr3probe"}},
        {"R3", "frlift", {"Lift", "frlift"}},
        {"R3", "Dzfree", {"Put down here"}},
        {"R3", "Dz4", {"Place"}},
        {"R3", "AR3AV", {"Avocado", "AR3AV"}},
        {"DB1", "ADB1XX", {"Plant", "ADB1XX"}},
        {"ADB1XX", "oDB1XX_1", {"Weird fruit", "oDB1XX_1"}},
        {"AR4BF", "oR4BF_4", {"Breadfruit", "oR4BF_4"}},
        // A machine seen in a state writes the code of the page it opens, not the state's.
        {"bp", "fbp1htr9_c", {"Hatch closed", "fbp1htr9"}},
        {"bp", "fbp1htr9_o", {"Hatch open", "fbp1htr9"}},
        {"R10", "fr10htch_o", {"Hatch open", "fr10htch"}},
        {"CE10", "fce10ded_c", {"Rock lights", "fce10ded"}},
        {"PH6", "fph6Mir_b", {"Mirror", "fph6Mir_b"}},
        {"fbp1htr9", "js_bp1", {"Through"}},
        {"ft3seal", "l_t3t5", {"Through"}},
        {"T3", "L_T3T5", {"To T5", "L_T3T5"}},
        {"fbrfuse", "FUSE_1", {"Fuse 1"}},
        {"fbrfuse", "bFUSE_1", {"1 Filter scrubber"}},
        {"fbrfuse", "bFUSE_20", {"Holder 20"}},
        {"fbdfuse_x", "ybdfuse_2", {"Fire 2"}},
        // An insect's frame lies over its picture, which alone shows it: no words over it.
        {"fs9term", "bterm_1", {}},
        {"S3", "yWater", {"Water"}},
    };
    const gamepub::GameNames& world = gamepub_test::WorldNames();
    for (const auto& r : readings) {
        const auto page = world.pages.find(r.page);
        ASSERT_NE(page, world.pages.end()) << r.page;
        ASSERT_TRUE(page->second.hotspots.count(r.hotspot)) << r.hotspot << " on " << r.page;
        EXPECT_EQ(gamepub::HotspotLabel(page->second, r.hotspot), r.label)
            << r.hotspot << " on " << r.page;
    }
}

}  // namespace
