// What a player sees is what a click takes: make_game's check on a small publication that an
// insect's or a prey animal's picture, drawn by the animation the library plays at its place,
// lies inside the hotspot that takes it, or the check names it; and a prey animal's picture
// that does not look like a machine's pulsing lamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/media_files.h"
#include "tools/make_game/picture_frames_check.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSide = 32;

struct Case {
    const char* hotspot;
    // The hotspot's rectangle in the page file (right and bottom inclusive); none when the page
    // lacks it.
    bool written;
    int32_t left, top, right, bottom;
    // The animation drawn over it, at its place; no file written when `file` is false.
    const char* animation;
    bool file;
    int32_t x, y;
    bool outside;
};

const Case kCases[] = {
    // A grub's picture filling its frame, and one in a larger frame: inside.
    {"bgrub_1", true, 568, 110, 599, 141, R"(anims\insects\grub_1.tan)", true, 568, 110, false},
    {"bgrub_2", true, 470, 10, 520, 60, R"(anims\insects\grub_2.tan)", true, 478, 21, false},
    // Drawn in the sky while its frame stands in a row elsewhere: outside.
    {"bgrub_3", true, 10, 300, 41, 331, R"(anims\insects\grub_3.tan)", true, 76, 80, true},
    // One pixel past its frame's right and bottom: outside.
    {"bgrub_4", true, 233, 228, 263, 259, R"(anims\insects\grub_4.tan)", true, 233, 228, true},
    {"bgrub_5", true, 174, 43, 205, 73, R"(anims\insects\grub_5.tan)", true, 174, 43, true},
    // A hotspot the page lacks, an animation the publication lacks: the name check's to say.
    {"bgrub_6", false, 0, 0, 0, 0, R"(anims\insects\grub_6.tan)", true, 383, 11, false},
    {"bgrub_7", true, 10, 400, 41, 431, R"(anims\insects\grub_7.tan)", false, 256, 79, false},
};

pubwriter::Tan Disc()
{
    pubwriter::Tan tan;
    tan.width = tan.height = kSide;
    tan.transparent = true;
    tan.frames.assign(2, std::vector<uint8_t>(kSide * kSide, 7));
    return tan;
}

}  // namespace

TEST(PictureFramesCheck, NamesEachInsectOrPreyPictureOutsideTheFrameThatTakesIt)
{
    vivtest::TempDir dir;
    const fs::path root = dir.path();
    gamepub::GameNames names;
    gamepub::PageNames& log = names.Page("fr10Log");
    pubwriter::Page page;
    page.name = "fr10Log";
    std::vector<std::string> expected;
    for (const Case& c : kCases) {
        PageControl control{"fr10Log", c.hotspot, ControlKind::kButton, "", "", ""};
        control.over = c.animation;
        control.overX = c.x;
        control.overY = c.y;
        log.hotspots.insert(c.hotspot);
        log.controls.emplace(c.hotspot, control);
        if (c.written) {
            pubwriter::Hotspot h;
            h.name = c.hotspot;
            h.left = c.left, h.top = c.top, h.right = c.right, h.bottom = c.bottom;
            page.hotspots.push_back(h);
        }
        if (c.file) {
            std::string rel = c.animation;
            for (char& ch : rel) ch = ch == '\\' ? '/' : ch;
            const fs::path file = root / sample::kTimeDirName / rel;
            fs::create_directories(file.parent_path());
            ASSERT_TRUE(pubwriter::WriteTan(file.string(), Disc()));
        }
        if (c.outside)
            expected.push_back(std::string("picture ") + c.animation +
                               " on page fr10Log lies outside the frame of hotspot " + c.hotspot);
    }
    // A button the page draws as its others, over no animation, is no picture's frame.
    log.controls.emplace("bLever", PageControl{"fr10Log", "bLever", ControlKind::kButton, "", "", ""});
    pubwriter::Hotspot lever;
    lever.name = "bLever";
    lever.left = 300, lever.top = 300, lever.right = 310, lever.bottom = 310;
    page.hotspots.push_back(lever);

    // A prey animal on a view, its picture in the sky and its frame on the ground.
    gamepub::PageNames& view = names.Page("S8");
    view.panorama = true;
    PageControl prey{"S8", "Ys8p_1", ControlKind::kUseTarget, "sb_blow", "", "Prey"};
    prey.over = R"(anims\prey\s8p_1.tan)";
    prey.overX = 2217;
    prey.overY = 161;
    view.hotspots.insert("Ys8p_1");
    view.controls.emplace("Ys8p_1", prey);
    pubwriter::Page s8;
    s8.name = "S8";
    s8.width = 2560;
    s8.height = 1024;
    pubwriter::Hotspot ground;
    ground.name = "Ys8p_1";
    ground.left = 2217, ground.top = 600, ground.right = 2248, ground.bottom = 631;
    s8.hotspots.push_back(ground);
    const fs::path bird = root / sample::kTimeDirName / "anims/prey/s8p_1.tan";
    fs::create_directories(bird.parent_path());
    ASSERT_TRUE(pubwriter::WriteTan(bird.string(), Disc()));
    expected.push_back("picture " + prey.over +
                       " on page S8 lies outside the frame of hotspot Ys8p_1");

    EXPECT_EQ(gamepub::CheckPictureFrames(root.string(), names),
              std::vector<std::string>{"file PAGES.DAT"});
    fs::create_directories(root / sample::kDataDirName);
    ASSERT_TRUE(
        pubwriter::WritePageFile((root / sample::kDataDirName / "PAGES.DAT").string(), {page, s8}));
    EXPECT_EQ(gamepub::CheckPictureFrames(root.string(), names), expected);
}

namespace {

// The drawn pixels' extent across and down in a frame (the key colour aside).
std::pair<int32_t, int32_t> Extent(const pubwriter::Tan& tan, size_t f, uint8_t key)
{
    int32_t left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    for (int32_t y = 0; y < static_cast<int32_t>(tan.height); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(tan.width); ++x) {
            if (tan.frames[f][static_cast<size_t>(y) * tan.width + static_cast<size_t>(x)] == key)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {right - left + 1, bottom - top + 1};
}

}  // namespace

// A prey animal, which the blowpipe shoots, is drawn as an animal with wings beating, never as the
// round pulsing disc of a machine's lamp or a sensor's alarm beside it; each of its frames draws
// over the first, so a player sees it whichever frame shows.
TEST(PictureFramesCheck, APreyAnimalIsNoPulsingDisc)
{
    const uint8_t key = sample::kKeyCyan;
    const pubwriter::Tan bird = gamepub::Animation(R"(anims\prey\s8p_1.tan)");
    const pubwriter::Tan alarm = gamepub::Animation(R"(anims\sensor\alarm.tan)");
    ASSERT_FALSE(bird.frames.empty());
    ASSERT_FALSE(alarm.frames.empty());
    for (size_t f = 0; f < alarm.frames.size(); ++f) {
        const auto [across, down] = Extent(alarm, f, key);
        EXPECT_EQ(across, down) << "the alarm's frame " << f << " is no disc";
    }
    for (size_t f = 0; f < bird.frames.size(); ++f) {
        const auto [across, down] = Extent(bird, f, key);
        EXPECT_GT(across, down + 4) << "the bird's frame " << f << " is drawn round";
        for (size_t i = 0; i < bird.frames[0].size(); ++i) {
            if (bird.frames[0][i] != key) {
                EXPECT_EQ(bird.frames[f][i], bird.frames[0][i]) << f;
            }
        }
    }
}
