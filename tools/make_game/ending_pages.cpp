/*
 * Keeps the story's closing words in a fixed table keyed by page name, and turns them into
 * pictures. For an ending page, the page's name is looked up in the table, its lines are drawn on
 * a dark panel, and the panel is put on the page as an ornament. The heading is only stored here,
 * not drawn on the panel. The final movie is painted separately, frame by frame, and shares no
 * state with the table.
 */
#include "tools/make_game/ending_pages.h"

#include <strings.h>

#include <algorithm>

#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

// The walk out ("_0") shows by itself for a few seconds; the player leafs through the next four;
// the last follows the final movie, the way on from the game at its foot.
const EndingWords kEndingWords[] = {
    {"eGameEnd_0",
     "The way out",
     {"The charges have blown the cave open.", "You climb over the rubble towards the daylight."}},
    {"eGameEnd_1",
     "Outside",
     {"You step out of the sealed world into the open air.",
      "For the first time since you woke inside, no roof hangs over you."}},
    {"eGameEnd_2",
     "Behind you",
     {"The rainforest, the savannah, the ocean and the dead biome",
      "live on behind the rock, their machines running without you."}},
    {"eGameEnd_3",
     "What kept you alive",
     {"You lived on what the sealed world gave:",
      "its fruit, its water, and the air its plants made."}},
    {"eGameEnd_4", "One last look back", {"The end movie shows the sealed world one last time."}},
    {"eGameEnd_5",
     "The end",
     {"You found the way out of the sealed world.", "Thank you for playing."}},
};

// With the place's bottom at 176, the view must be at least 354 high for this to hold.
static_assert(kEndingLinesPlace.bottom < kViewHeight / 2, "the lines lie above the horizon");
constexpr int32_t kLargestLine = 20;

}  // namespace

// The name matches in any letter case. The pointer leads into the static table, so it stays valid
// and the caller must not free it.
const EndingWords* EndingWordsOf(const std::string& page)
{
    for (const EndingWords& words : kEndingWords)
        if (strcasecmp(words.page, page.c_str()) == 0) return &words;
    return nullptr;
}

Canvas EndingLinesPicture(const EndingWords& words, const std::string& fontFile)
{
    const Box& place = kEndingLinesPlace;
    Canvas c(place.right - place.left, place.bottom - place.top, sample::kKeyCyan);
    DarkPanel(c, Box{0, 0, c.Width(), c.Height()});
    const FittedLabel label =
        FitLabel(std::vector<std::string>(words.lines.begin(), words.lines.end()),
                 LabelRoom{c.Width() - 24, c.Height() - 16, kLargestLine, 8});
    const int32_t rows = static_cast<int32_t>(label.lines.size());
    int32_t y = (c.Height() - rows * label.height - (rows - 1) * 8) / 2;
    for (const std::string& line : label.lines) {
        c.Text(fontFile, sample::kFontFace, label.height, 12, y, line, sample::kWhite);
        y += label.height + 8;
    }
    return c;
}

void AddEndingLines(pubwriter::Page& page, const std::string& fontFile)
{
    const EndingWords* words = EndingWordsOf(page.name);
    if (!words) return;
    sample::AddPictureOrnament(page, "", EndingLinesPicture(*words, fontFile),
                               kEndingLinesPlace.left, kEndingLinesPlace.top, 0);
}

// Gives 12 seconds of frames in three parts of 3, 6 and 3 seconds, so 120 frames at 10 a second. A
// rate of 0 gives no frames, and no division is reached.
std::vector<std::vector<uint8_t>> EndMovieFrames(const std::string& fontFile, int32_t width,
                                                 int32_t height, uint32_t framesPerSecond)
{
    const int32_t second = static_cast<int32_t>(framesPerSecond);
    std::vector<std::vector<uint8_t>> frames;
    // Out of the cave's dark: the daylight at its mouth grows until it fills the picture.
    for (int32_t f = 0; f < 3 * second; ++f) {
        Canvas c(width, height, sample::kDarkGrey);
        // Multiplying before dividing keeps the growth smooth in whole numbers: 640 wide at 10
        // frames a second, the radius goes from 8 to 8 + 29 * 640 / 30 = 626.
        c.Disc(width / 2, height / 2, 8 + f * width / (3 * second), sample::kSkyRamp + 48);
        c.Text(fontFile, sample::kFontFace, 16, 8, 8, "The way out", sample::kWhite);
        frames.push_back(c.Pixels());
    }
    // The sun rises over the dome of the sealed world left behind.
    const int32_t horizon = height * 3 / 4;
    for (int32_t f = 0; f < 6 * second; ++f) {
        Canvas c(width, height, sample::kInk);
        c.VerticalRamp(Box{0, 0, width, horizon}, sample::kSkyRamp, 64);
        // The centre climbs from the horizon almost to the top: 480 high at 10 frames a second,
        // from 360 to 360 - 59 * 360 / 60 = 6.
        c.Disc(width / 4, horizon - f * horizon / (6 * second), height / 8, sample::kYellow);
        c.Fill(Box{0, horizon, width, height}, sample::kGrassRamp + 20);
        c.Disc(width * 2 / 3, horizon, height / 3, sample::kLightGrey);
        // The smaller disc leaves a light rim 3 pixels wide as the dome's outline.
        c.Disc(width * 2 / 3, horizon, height / 3 - 3, sample::kGrassRamp + 10);
        // Painted after the discs, the ground hides their lower halves and the part of the sun
        // still below the horizon.
        c.Fill(Box{0, horizon, width, height}, sample::kGrassRamp + 20);
        c.Text(fontFile, sample::kFontFace, 14, 8, 8, "The sealed world lives on behind you",
               sample::kWhite);
        frames.push_back(c.Pixels());
    }
    // The last words.
    Canvas end(width, height, sample::kInk);
    end.Text(fontFile, sample::kFontFace, 36, width / 2 - 80, height / 2 - 36, "THE END",
             sample::kYellow);
    end.Text(fontFile, sample::kFontFace, 14, width / 2 - 76, height / 2 + 16,
             "Thank you for playing", sample::kWhite);
    // One still picture repeated holds the words on view for three seconds.
    frames.insert(frames.end(), static_cast<size_t>(3 * second), end.Pixels());
    return frames;
}

}  // namespace gamepub
