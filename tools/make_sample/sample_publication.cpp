#include "tools/make_sample/sample_publication.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "platform/settings/settings.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_animations.h"
#include "tools/make_sample/sample_menu.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_simstat.h"
#include "tools/pubwriter/palette_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace sample {
namespace {

constexpr uint32_t kRampLength = 64;
constexpr uint32_t kGreyRampLength = 48;
constexpr uint32_t kKeyColour = 0x0000FFFF;  // red 0, green 255, blue 255

constexpr uint32_t kVerbNoAction = 0;
constexpr uint32_t kVerbGoBack = 1;
constexpr uint32_t kVerbPageJump = 2;
constexpr uint32_t kVerbPlayWave = 4;
constexpr uint32_t kVerbShowOrnament = 7;
constexpr uint32_t kVerbOpenPopup = 9;
constexpr uint32_t kVerbClosePopup = 10;
constexpr uint32_t kPopupAbove = 4;
constexpr uint32_t kVerbPlaySpriteAnim = 11;
constexpr uint32_t kVerbEnterConsole = 15;
constexpr uint32_t kSpriteInMainWindow = 0x1;
constexpr uint32_t kTimedActionForEver = 0x02;
constexpr uint32_t kOwnPosition = 0xFFFFFFFF;
constexpr uint32_t kBuiltInReleaseButton = 0xFFFFFFFF;
constexpr uint32_t kBuiltInPressButton = 0xFFFFFFFE;
constexpr uint32_t kOrnamentInvisible = 0x01;
constexpr uint32_t kOrnamentTransparent = 0x10;
constexpr uint32_t kPopupPageFlag = 0x02;
constexpr uint32_t kStyleSmall = 0;
constexpr uint32_t kStyleLarge = 1;
// PLAYWAVE flags: the page owns the sound (it stops when the page is left), and it loops.
constexpr uint32_t kWavePageOwned = 0x1;
constexpr uint32_t kWaveLooped = 0x2;

pubwriter::PageAction Action(uint32_t verb, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0)
{
    pubwriter::PageAction action;
    action.verb = verb;
    action.p[0] = p1;
    action.p[1] = p2;
    action.p[2] = p3;
    return action;
}

// PLAYSPRITEANIM: file index, position in the window, play mode, frame delay, flags.
pubwriter::PageAction SpriteAction(uint32_t file, uint32_t x, uint32_t y, uint32_t mode,
                                   uint32_t frameDelay, uint32_t flags)
{
    pubwriter::PageAction action = Action(kVerbPlaySpriteAnim, file, x, y);
    action.p[3] = mode;
    action.p[4] = frameDelay;
    action.p[5] = flags;
    return action;
}

pubwriter::PageImage Image(const Canvas& canvas, bool compressed)
{
    pubwriter::PageImage image = ImageFrom<pubwriter::PageImage>(canvas);
    image.compressed = compressed;
    return image;
}

// A page under construction: its backdrop canvas and its records.
struct PageDraft {
    pubwriter::Page page;
    Canvas backdrop;

    PageDraft(const char* name, int32_t width, int32_t height) : backdrop(width, height)
    {
        page.name = name;
    }

    // A painted button with its label (run-time text) and the hotspot that runs the action.
    void AddButton(const char* name, const char* label, Box box, uint32_t button,
                   pubwriter::PageAction action)
    {
        backdrop.Fill(box, kButtonFace);
        backdrop.Frame(box, kButtonEdge, 2);
        pubwriter::Hotspot hotspot = BoxHotspot(name, box);
        hotspot.button = button;
        hotspot.action = action;
        page.hotspots.push_back(hotspot);
        page.textItems.push_back(
            pubwriter::TextItem{kStyleSmall, label, box.left + 12, box.bottom - 13});
    }

    void AddTitle(const char* text, int32_t x, int32_t y)
    {
        page.textItems.push_back(pubwriter::TextItem{kStyleLarge, text, x, y});
    }

    void AddOrnament(const char* name, const Canvas& picture, int32_t x, int32_t y, uint32_t flags)
    {
        AddPictureOrnament(page, name, picture, x, y, flags);
    }

    // The backdrop goes first in the ornament list so that every other ornament covers it.
    pubwriter::Page Finish(bool bookSized)
    {
        pubwriter::Ornament ornament;
        ornament.name = "backdrop";
        ornament.image = static_cast<uint32_t>(page.images.size());
        page.ornaments.insert(page.ornaments.begin(), ornament);
        page.images.push_back(Image(backdrop, true));
        if (!bookSized) {
            page.width = static_cast<uint32_t>(backdrop.Width());
            page.height = static_cast<uint32_t>(backdrop.Height());
        }
        return page;
    }
};

Canvas Badge(int32_t side, uint8_t outer, uint8_t inner)
{
    Canvas c(side, side, kKeyCyan);
    c.Disc(side / 2, side / 2, side / 2 - 1, outer);
    c.Disc(side / 2, side / 2, side / 4, inner);
    return c;
}

// Button row along the bottom of a book-sized page.
Box ButtonBox(int32_t column)
{
    const int32_t left = 24 + column * 152;
    return Box{left, kBookHeight - 64, left + 136, kBookHeight - 24};
}

pubwriter::Page HomePage()
{
    PageDraft d("home", kBookWidth, kBookHeight);
    d.backdrop.VerticalRamp(Box{0, 0, kBookWidth, 240}, kSkyRamp, kRampLength);
    d.backdrop.VerticalRamp(Box{0, 240, kBookWidth, kBookHeight}, kGrassRamp, kRampLength);
    d.backdrop.Disc(520, 90, 46, kYellow);
    d.backdrop.Disc(180, 250, 90, kGrassRamp + 20);
    d.backdrop.Disc(420, 270, 120, kGrassRamp + 30);
    d.backdrop.Fill(Box{0, kBookHeight - 80, kBookWidth, kBookHeight}, kDarkGrey);
    d.AddTitle("Vivarn sample", 24, 48);
    d.AddButton("togarden", "Garden", ButtonBox(0), kBuiltInReleaseButton,
                Action(kVerbPageJump, kGardenPage));
    d.AddButton("toocean", "Ocean", ButtonBox(1), 1, Action(kVerbPageJump, kOceanPage));
    d.AddButton("opennote", "Note", ButtonBox(2), kBuiltInPressButton,
                Action(kVerbOpenPopup, kNotePage, 0, kPopupAbove));
    // Ornament numbers count the backdrop, which Finish puts first.
    d.AddButton("showstar", "Star", ButtonBox(3), 2,
                Action(kVerbShowOrnament, 1, kOwnPosition, kOwnPosition));
    // The chime is no page's own: it rings on across a page jump.
    d.page.fileNames = {kChimeFile, kBirdFile};
    d.AddButton("chime", "Chime", Box{480, 160, 616, 200}, kBuiltInReleaseButton,
                Action(kVerbPlayWave, 0, 0));
    // The bird flaps up and down its eight frames once, in the main window.
    d.AddButton("bird", "Bird", Box{480, 220, 616, 260}, kBuiltInReleaseButton,
                SpriteAction(1, 200, 40, 3, 80, kSpriteInMainWindow));
    // Left of the hills, clear of the Panorama and Fade buttons the panorama adds.
    d.AddButton("console", "Console", Box{24, 164, 160, 204}, kBuiltInReleaseButton,
                Action(kVerbEnterConsole));
    d.AddOrnament("star", Badge(64, kOrange, kYellow), 300, 120,
                  kOrnamentInvisible | kOrnamentTransparent);
    d.AddOrnament("moon", Badge(48, kLightGrey, kWhite), 80, 90,
                  kOrnamentInvisible | kOrnamentTransparent);
    pubwriter::TimedAction moonrise;
    moonrise.delay = 12;  // 3 seconds
    moonrise.action = Action(kVerbShowOrnament, 2, kOwnPosition, kOwnPosition);
    moonrise.name = "moonrise";
    d.page.timedActions.push_back(moonrise);
    return d.Finish(true);
}

pubwriter::Page GardenPage()
{
    PageDraft d("garden", kBookWidth, kBookHeight);
    d.backdrop.VerticalRamp(Box{0, 0, kBookWidth, 160}, kSkyRamp + 20, 40);
    d.backdrop.VerticalRamp(Box{0, 160, kBookWidth, kBookHeight}, kGrassRamp, kRampLength);
    const uint8_t petals[] = {kRed, kPink, kPurple, kYellow, kOrange};
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t x = 40 + i * 60;
        const int32_t y = 200 + (i % 3) * 22;
        d.backdrop.Fill(Box{x - 2, y, x + 2, y + 50}, kGreen);
        d.backdrop.Disc(x, y, 14, petals[i % 5]);
        d.backdrop.Disc(x, y, 5, kYellow);
    }
    d.backdrop.Fill(Box{0, kBookHeight - 80, kBookWidth, kBookHeight}, kBrown);
    d.AddTitle("The garden", 24, 48);
    d.AddButton("back", "Back", ButtonBox(0), kBuiltInReleaseButton, Action(kVerbGoBack));
    d.AddButton("toocean", "Ocean", ButtonBox(1), kBuiltInReleaseButton,
                Action(kVerbPageJump, kOceanPage));
    d.AddButton("tohome", "Home", ButtonBox(2), 1, Action(kVerbPageJump, kHomePage));
    // A quarter of a second after the garden is shown its loop starts, and stops when it is left.
    d.page.fileNames = {kLoopFile, kButterflyFile};
    pubwriter::TimedAction birdsong;
    birdsong.delay = 1;
    birdsong.action = Action(kVerbPlayWave, 0, kWavePageOwned | kWaveLooped);
    birdsong.name = "birdsong";
    d.page.timedActions.push_back(birdsong);
    // Two seconds after the garden is shown, and every four seconds after that, a butterfly
    // crosses above the flowers.
    pubwriter::TimedAction butterfly;
    butterfly.flags = kTimedActionForEver;
    butterfly.delay = 8;
    butterfly.period = 16;
    butterfly.action = SpriteAction(1, 200, 120, 1, 90, 0);
    butterfly.name = "butterfly";
    d.page.timedActions.push_back(butterfly);
    AddGardenObjectPlaces(d.page);
    return d.Finish(true);
}

pubwriter::Page OceanPage()
{
    PageDraft d("ocean", kBookWidth, kBookHeight);
    d.backdrop.VerticalRamp(Box{0, 0, kBookWidth, 150}, kSunsetRamp, kRampLength);
    d.backdrop.Disc(320, 150, 60, kOrange);
    d.backdrop.VerticalRamp(Box{0, 150, kBookWidth, kBookHeight}, kSkyRamp, kRampLength);
    for (int32_t y = 170; y < kBookHeight - 90; y += 24) {
        for (int32_t x = (y / 24) % 2 * 30; x < kBookWidth; x += 60) {
            d.backdrop.Fill(Box{x, y, x + 36, y + 3}, kSkyRamp + 60);
        }
    }
    d.backdrop.Fill(Box{0, kBookHeight - 80, kBookWidth, kBookHeight}, kInk);
    d.AddTitle("The ocean", 24, 48);
    d.AddButton("back", "Back", ButtonBox(0), kBuiltInReleaseButton, Action(kVerbGoBack));
    d.AddButton("tohome", "Home", ButtonBox(1), kBuiltInReleaseButton,
                Action(kVerbPageJump, kHomePage));
    AddOceanObjectPlaces(d.page);
    // The engine does nothing itself: the game library hears the hotspot and plays the movie.
    d.AddButton("movie", "Movie", ButtonBox(2), kBuiltInReleaseButton, Action(kVerbNoAction));
    return d.Finish(true);
}

pubwriter::Page NotePage()
{
    PageDraft d("note", kBookWidth, kNoteHeight);
    d.backdrop.VerticalRamp(Box{0, 0, kBookWidth, kNoteHeight}, kGreyRamp + 8, 32);
    d.backdrop.Frame(Box{0, 0, kBookWidth, kNoteHeight}, kButtonEdge, 3);
    d.page.flags = kPopupPageFlag;
    d.page.textItems.push_back(pubwriter::TextItem{kStyleSmall, "A popup above the page.", 16, 18});
    d.page.fileNames = {kChimeFile, kStarFile};
    d.AddButton("spin", "Spin", Box{180, 8, 316, 48}, kBuiltInReleaseButton,
                SpriteAction(1, 124, 4, 1, 60, 0));
    d.AddButton("chime", "Chime", Box{330, 8, 466, 48}, kBuiltInReleaseButton,
                Action(kVerbPlayWave, 0, 0));
    d.AddButton("close", "Close", Box{480, 8, 616, 48}, kBuiltInReleaseButton,
                Action(kVerbClosePopup));
    return d.Finish(false);
}

// Row by row: a filled ellipse, a shape whose half-width follows the row, and their outlines.
void Ellipse(Canvas& c, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t index)
{
    for (int32_t y = -ry; y <= ry; ++y) {
        const double t = static_cast<double>(y) / ry;
        const auto half = static_cast<int32_t>(std::lround(rx * std::sqrt(1.0 - t * t)));
        c.Fill(Box{cx - half, cy + y, cx + half + 1, cy + y + 1}, index);
    }
}

// An ellipse with an ink rim, so it shows on light and dark ground alike.
void RimmedEllipse(Canvas& c, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t index)
{
    Ellipse(c, cx, cy, rx + 1, ry + 1, kInk);
    Ellipse(c, cx, cy, rx, ry, index);
}

// A footprint: the sole and four toes above it.
void Footprint(Canvas& c, int32_t cx, int32_t cy, int32_t size, uint8_t index)
{
    RimmedEllipse(c, cx, cy + size, size, size * 2, index);
    for (int32_t toe = 0; toe < 4; ++toe)
        RimmedEllipse(c, cx - size + toe * (2 * size) / 3, cy - size - 2 - (toe == 1 || toe == 2),
                      std::max(1, size / 3), std::max(1, size / 3), index);
}

// A hand: the palm, four fingers and the thumb; `pointing` keeps the first finger only.
void Hand(Canvas& c, uint8_t index, bool pointing)
{
    const int32_t mid = kCursorSide / 2;
    for (int32_t finger = 0; finger < 4; ++finger) {
        if (pointing && finger != 0) continue;
        const int32_t x = mid - 7 + finger * 5;
        const int32_t top = finger == 0 || finger == 3 ? 8 : 5;
        c.Fill(Box{x - 1, top - 1, x + 4, mid + 4}, kInk);
        c.Fill(Box{x, top, x + 3, mid + 4}, index);
    }
    Ellipse(c, mid, mid + 7, 10, 8, kInk);
    Ellipse(c, mid, mid + 7, 9, 7, index);
    c.Fill(Box{mid - 14, mid + 1, mid - 7, mid + 5}, kInk);
    c.Fill(Box{mid - 13, mid + 2, mid - 7, mid + 4}, index);
}

// A leaf: pointed at both ends, its vein and stalk in ink.
void Leaf(Canvas& c, uint8_t index)
{
    const int32_t mid = kCursorSide / 2;
    constexpr int32_t kTop = 3, kBottom = 24;
    for (int32_t y = kTop; y <= kBottom; ++y) {
        const double t = static_cast<double>(y - kTop) / (kBottom - kTop);
        const auto half = static_cast<int32_t>(std::lround(10.0 * std::sin(std::numbers::pi * t)));
        c.Fill(Box{mid - half - 1, y, mid + half + 2, y + 1}, kInk);
        if (half > 0) c.Fill(Box{mid - half, y, mid + half + 1, y + 1}, index);
    }
    c.Fill(Box{mid, kTop + 2, mid + 1, kCursorSide - 2}, kInk);
}

// An arrow pointing up and to the left, its tip at the centre, where the engine's mouse is.
void Arrow(Canvas& c, uint8_t index)
{
    const int32_t mid = kCursorSide / 2;
    for (int32_t row = 0; row < 14; ++row) {
        c.Fill(Box{mid - 1, mid + row - 1, mid + row / 2 + 2, mid + row + 1}, kInk);
        c.Fill(Box{mid, mid + row, mid + row / 2 + 1, mid + row + 1}, index);
    }
}

// Sixteen cursor pictures, all centred (the engine draws a cursor centred on the mouse), each
// kind told apart at a glance: footprints for the paths (two for a long way, one for a short),
// a leaf for a plant, a fruit, the cross-hair, a ring for anything to click, an open hand for
// a machine, a pointing hand for a machine's buttons, a bag for an object's place, an arrow
// for the console and the status window, a no-entry sign for a closed way and a red cross.
Canvas CursorPicture(uint32_t i)
{
    Canvas c(kCursorSide, kCursorSide, kKeyCyan);
    const int32_t mid = kCursorSide / 2;
    switch (i) {
        case 0:  // a long path
            Footprint(c, mid - 7, mid + 1, 4, kGreen);
            Footprint(c, mid + 7, mid - 9, 4, kGreen);
            break;
        case 1:  // a short path
            Footprint(c, mid, mid - 4, 5, kYellow);
            break;
        case 2:  // a plant
            Leaf(c, kGreen);
            break;
        case 3:  // a fruit
            RimmedEllipse(c, mid, mid + 3, 10, 10, kOrange);
            c.Fill(Box{mid - 1, 3, mid + 1, mid - 6}, kBrown);
            RimmedEllipse(c, mid + 5, 6, 4, 2, kGreen);
            break;
        case 4:  // the arrow: a cross-hair
            c.Fill(Box{mid - 2, 2, mid + 2, kCursorSide - 2}, kInk);
            c.Fill(Box{2, mid - 2, kCursorSide - 2, mid + 2}, kInk);
            c.Fill(Box{mid - 1, 3, mid + 1, kCursorSide - 3}, kWhite);
            c.Fill(Box{3, mid - 1, kCursorSide - 3, mid + 1}, kWhite);
            break;
        case 5:  // the highlight: a ring
            Ellipse(c, mid, mid, 13, 13, kInk);
            Ellipse(c, mid, mid, 12, 12, kYellow);
            Ellipse(c, mid, mid, 8, 8, kInk);
            Ellipse(c, mid, mid, 7, 7, kKeyCyan);
            break;
        case 6:  // a machine: an open hand
            Hand(c, kOrange, false);
            break;
        case 7:  // a machine's button: a pointing hand
            Hand(c, kWhite, true);
            break;
        case 8:  // an object's place: a bag
            RimmedEllipse(c, mid, mid + 5, 11, 9, kPurple);
            c.Frame(Box{mid - 5, 4, mid + 6, mid - 1}, kInk, 2);
            break;
        case 9:  // the console and the status window: an arrow
            Arrow(c, kWhite);
            break;
        case 10:  // a closed way: no entry
            Ellipse(c, mid, mid, 14, 14, kInk);
            Ellipse(c, mid, mid, 13, 13, kRed);
            c.Fill(Box{mid - 9, mid - 3, mid + 10, mid + 4}, kWhite);
            break;
        case 15:  // the curse: a red X
            for (int32_t k = 3; k < kCursorSide - 3; ++k) {
                c.Fill(Box{k - 2, k - 2, k + 2, k + 2}, kRed);
                c.Fill(Box{kCursorSide - 1 - k - 2, k - 2, kCursorSide - 1 - k + 2, k + 2}, kRed);
            }
            break;
        default: {  // the spare kinds: numbered discs
            const uint8_t colours[] = {kRed,    kGreen,  kBlue, kYellow,
                                       kOrange, kPurple, kPink, kWhite};
            c.Disc(mid, mid, mid - 3, kInk);
            c.Disc(mid, mid, mid - 5, colours[i % 8]);
            c.Disc(mid, mid, static_cast<int32_t>(2 + i % 5), kInk);
            break;
        }
    }
    return c;
}

// 16-bit mono at the sample rate from levels of -1 to 1.
pubwriter::Wav MonoWav(const std::vector<double>& levels)
{
    pubwriter::Wav wav;
    wav.format.channels = 1;
    wav.format.bitsPerSample = 16;
    wav.format.samplesPerSec = kSoundRate;
    for (double level : levels) {
        const auto sample = static_cast<int16_t>(std::lround(std::clamp(level, -1.0, 1.0) * 32767));
        const auto u = static_cast<uint16_t>(sample);
        wav.data.push_back(static_cast<uint8_t>(u & 0xFF));
        wav.data.push_back(static_cast<uint8_t>(u >> 8));
    }
    return wav;
}

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

}  // namespace

pubwriter::Hotspot BoxHotspot(const char* name, Box box)
{
    pubwriter::Hotspot hotspot;
    hotspot.left = box.left;
    hotspot.top = box.top;
    hotspot.right = box.right - 1;
    hotspot.bottom = box.bottom - 1;
    hotspot.name = name;
    return hotspot;
}

void AddPictureOrnament(pubwriter::Page& page, const char* name, const Canvas& picture, int32_t x,
                        int32_t y, uint32_t flags)
{
    pubwriter::Ornament ornament;
    ornament.name = name;
    ornament.flags = flags;
    ornament.x = x;
    ornament.y = y;
    ornament.image = static_cast<uint32_t>(page.images.size());
    ornament.transparentColour = kKeyColour;
    page.ornaments.push_back(ornament);
    page.images.push_back(Image(picture, false));
}

std::string DefaultFontFile()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

plat::Palette SamplePalette()
{
    plat::Palette p{};
    const plat::PaletteEntry fixed[] = {
        {0, 0, 0, 0},       {255, 255, 255, 0}, {64, 64, 64, 0},  {192, 192, 192, 0},
        {200, 40, 40, 0},   {40, 160, 60, 0},   {40, 80, 200, 0}, {240, 210, 40, 0},
        {240, 140, 30, 0},  {140, 60, 170, 0},  {0, 255, 255, 0}, {70, 90, 130, 0},
        {230, 230, 240, 0}, {20, 20, 30, 0},    {120, 80, 40, 0}, {240, 150, 180, 0},
    };
    for (size_t i = 0; i < std::size(fixed); ++i) p[i] = fixed[i];
    PaletteRamp(p, kSkyRamp, kRampLength, {10, 20, 90, 0}, {160, 210, 250, 0});
    PaletteRamp(p, kGrassRamp, kRampLength, {10, 60, 20, 0}, {170, 220, 60, 0});
    PaletteRamp(p, kSunsetRamp, kRampLength, {60, 20, 90, 0}, {250, 170, 60, 0});
    PaletteRamp(p, kGreyRamp, kGreyRampLength, {24, 24, 28, 0}, {232, 232, 236, 0});
    return p;
}

std::vector<uint8_t> SampleMovieFrame(uint32_t f)
{
    Canvas c(kMovieWidth, kMovieHeight);
    for (int32_t x = 0; x < kMovieWidth; ++x) {
        const auto shade =
            static_cast<uint8_t>(kSunsetRamp + x * int32_t(kRampLength) / kMovieWidth);
        c.Fill(Box{x, 0, x + 1, kMovieHeight}, shade);
    }
    const int32_t left = static_cast<int32_t>(f) * (kMovieWidth - 60) / int32_t(kMovieFrames - 1);
    c.Fill(Box{left, 90, left + 60, 150}, kYellow);
    c.Frame(Box{left, 90, left + 60, 150}, kInk, 3);
    return c.Pixels();
}

pubwriter::AviMovie SampleMovie()
{
    constexpr uint32_t kSamplesPerSec = 22050;
    constexpr uint32_t kFramesPerSec = 10;
    constexpr uint32_t kSamplesPerFrame = kSamplesPerSec / kFramesPerSec;
    pubwriter::AviMovie movie;
    movie.video.width = kMovieWidth;
    movie.video.height = kMovieHeight;
    movie.video.rate = kFramesPerSec;
    movie.video.coding = pubwriter::AviVideoCoding::Rle8;
    movie.video.palette = SamplePalette();
    for (uint32_t f = 0; f < kMovieFrames; ++f) movie.video.frames.push_back(SampleMovieFrame(f));
    pubwriter::AviAudio audio;
    audio.format.samplesPerSec = kSamplesPerSec;
    audio.format.bitsPerSample = 8;
    audio.initialFrames = kFramesPerSec / 2;
    // A tone rising from 220 to 880 Hz over the two seconds.
    double phase = 0;
    const uint32_t total = kMovieFrames * kSamplesPerFrame;
    for (uint32_t frame = 0; frame < kMovieFrames; ++frame) {
        std::vector<uint8_t> chunk(kSamplesPerFrame);
        for (uint32_t i = 0; i < kSamplesPerFrame; ++i) {
            const double t = double(frame * kSamplesPerFrame + i) / total;
            phase += 2 * 3.14159265358979 * (220 + 660 * t) / kSamplesPerSec;
            chunk[i] = static_cast<uint8_t>(128 + 80 * std::sin(phase));
        }
        audio.chunks.push_back(std::move(chunk));
    }
    movie.audio = std::move(audio);
    return movie;
}

std::vector<pubwriter::Page> SamplePages()
{
    std::vector<pubwriter::Page> pages = {HomePage(), GardenPage(), OceanPage(), NotePage()};
    AppendMenuPages(pages);
    AppendSimStatusPage(pages);
    AddSamplePanorama(pages);
    pages.push_back(GameStatusPage());
    return pages;
}

std::vector<pubwriter::TextStyle> SampleTextStyles()
{
    return {
        {20, 255, 255, 255, kFontFace},  // small: white
        {30, 240, 210, 40, kFontFace},   // large: yellow
    };
}

pubwriter::ButtonsBackgrounds SampleButtons()
{
    pubwriter::ButtonsBackgrounds buttons;
    // Button 1 fires on release and shows cursor kind 23, button 2 on press with kind 24.
    buttons.buttons.push_back(pubwriter::Button{0, 23, 0, 0, {}});
    buttons.buttons.push_back(pubwriter::Button{1, 24, 0, 0, {}});
    return buttons;
}

pubwriter::InfoFile SampleInfoFile()
{
    pubwriter::InfoFile file;
    file.info.bookWidth = kBookWidth;
    file.info.bookHeight = kBookHeight;
    file.info.linesFromTop = kLinesFromTop;
    // Placement 1: under the visible area.
    file.info.objectsBarWidth = kBookWidth;
    file.info.objectsBarHeight = kObjectsBarHeight;
    file.info.objectsBarPlacement = 1;
    file.info.firstPage = kHomePage;
    file.info.fontFile = kFontFileName;
    file.info.controlProgram = "VIVAGAME.DLL";
    file.info.titleScreen = "TITLE.BMP";
    file.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(SampleButtons());
    file.pubData =
        pubwriter::BuildPublicationData(SampleDropZones(SamplePages()), SampleTextStyles());
    return file;
}

pubwriter::Bmp8 SampleCursor(uint32_t i)
{
    const Canvas c = CursorPicture(i);
    pubwriter::Bmp8 bmp;
    bmp.width = kCursorSide;
    bmp.height = kCursorSide;
    bmp.pixels = c.Pixels();
    bmp.palette = SamplePalette();
    return bmp;
}

pubwriter::Bmp8 SampleTitleScreen(const std::string& fontFile)
{
    Canvas c(640, 480);
    c.VerticalRamp(Box{0, 0, 640, 480}, kSunsetRamp, kRampLength);
    c.Disc(320, 300, 120, kYellow);
    c.Disc(320, 300, 100, kOrange);
    c.Fill(Box{0, 380, 640, 480}, kInk);
    // Without the font the title screen simply shows no words.
    c.Text(fontFile, kFontFace, 56, 150, 60, "Vivarn sample", kWhite);
    c.Text(fontFile, kFontFace, 20, 190, 410, "a publication drawn by code", kLightGrey);
    pubwriter::Bmp8 bmp;
    bmp.width = 640;
    bmp.height = 480;
    bmp.pixels = c.Pixels();
    bmp.palette = SamplePalette();
    return bmp;
}

pubwriter::Wav SampleChime()
{
    constexpr double kSeconds = 0.9;
    const auto frames = static_cast<size_t>(kSeconds * kSoundRate);
    std::vector<double> levels(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double attack = std::min(1.0, t / 0.005);
        const double bell = 0.7 * std::sin(2 * std::numbers::pi * 660 * t) +
                            0.3 * std::exp(-4 * t) * std::sin(2 * std::numbers::pi * 1650 * t);
        levels[i] = 0.5 * attack * std::exp(-5 * t) * bell;
    }
    return MonoWav(levels);
}

pubwriter::Wav SampleLoop()
{
    // Four chirps of half a second, each faded in and out to silence, so the end meets the start.
    constexpr double kChirp = 0.5;
    const double starts[] = {500, 650, 550, 700};
    const auto chirpFrames = static_cast<size_t>(kChirp * kSoundRate);
    std::vector<double> levels;
    for (double start : starts) {
        for (size_t i = 0; i < chirpFrames; ++i) {
            const double t = static_cast<double>(i) / kSoundRate;
            const double fade = std::sin(std::numbers::pi * t / kChirp);
            // Rising by 700 Hz over the chirp: the phase is the integral of the frequency.
            const double phase = 2 * std::numbers::pi * (start * t + 700 * t * t / (2 * kChirp));
            levels.push_back(0.2 * fade * fade * std::sin(phase));
        }
    }
    return MonoWav(levels);
}

bool WriteSamplePublication(const std::string& root, const std::string& fontFile,
                            std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(root) / kDataDirName;
    std::error_code ec;
    const fs::path time = fs::path(root) / kTimeDirName;
    for (const fs::path& dir : {data / "CURSORS", data / "FONTS", time / "SOUNDS"}) {
        fs::create_directories(dir, ec);
        if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());
    }
    if (!fs::is_regular_file(fontFile, ec)) return Fail(error, "no font file at " + fontFile);
    // The game library adds two fonts of its own for its texts: the publication's font under
    // their names.
    for (const fs::path& copy :
         {data / kFontFileName, data / "FONTS" / "ZUM.TTF", data / "FONTS" / "HIGHGFB.TTF"}) {
        fs::copy_file(fontFile, copy, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return Fail(error, "cannot copy the font to " + copy.string() + ": " + ec.message());
    }
    if (!pubwriter::WriteRiffPaletteFile((data / "PUB.PAL").string(), SamplePalette(), error) ||
        !pubwriter::WriteInfoFile((data / "KESTAINF.DAT").string(), SampleInfoFile(), error) ||
        !pubwriter::WritePageFile((data / "PAGES.DAT").string(), SamplePages(), error) ||
        !pubwriter::WriteObjectsFile((data / "OBJECTS.DAT").string(), SampleObjectsFile(), error) ||
        !pubwriter::WriteBmp8((data / "TITLE.BMP").string(), SampleTitleScreen(fontFile), error) ||
        !pubwriter::WriteWav((time / "SOUNDS" / "CHIME.WAV").string(), SampleChime(), error) ||
        !pubwriter::WriteWav((time / "SOUNDS" / "LOOP.WAV").string(), SampleLoop(), error) ||
        !pubwriter::WriteAvi((time / kMovieFileName).string(), SampleMovie(), error) ||
        !WriteSampleAnimations(time.string(), error) ||
        !WriteSampleMenuFiles(data.string(), error) ||
        !WriteSamplePanoramaFiles(data.string(), error)) {
        return false;
    }
    static const char* const kCursorNames[16] = {
        "LONG",   "SHORT",  "PLANT",   "FRUIT",  "CURSOR", "CURSHI", "FEAT",   "FEAT2",
        "OBJECT", "STATUS", "BLOCKED", "EXTRA1", "EXTRA2", "EXTRA3", "EXTRA4", "CURSE"};
    for (uint32_t i = 0; i < 16; ++i) {
        const fs::path path = data / "CURSORS" / (std::string(kCursorNames[i]) + ".BMP");
        if (!pubwriter::WriteBmp8(path.string(), SampleCursor(i), error)) return false;
    }
    return WriteSimStatusCursors(data, error) &&
           WriteGameStatusPalette(data, SamplePalette(), error);
}

bool WriteSampleSettings(const std::string& settingsFile, const std::string& root,
                         std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absoluteRoot = fs::absolute(root, ec);
    if (ec) return Fail(error, "cannot resolve " + root + ": " + ec.message());
    const fs::path parent = fs::path(settingsFile).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    plat::SettingsStore store(settingsFile);
    const std::string drive(1, kSampleDrive);
    const char* engineKey = "Software\\Quorvane\\Vivarn\\1.0";
    if (!store.CreateKey("Platform\\Drives") ||
        !store.SetValue("Platform\\Drives", drive,
                        plat::SettingValue::FromString(absoluteRoot.string())) ||
        !store.CreateKey(engineKey) ||
        !store.SetValue(engineKey, "CD", plat::SettingValue::FromString(drive)) ||
        !store.SetValue(engineKey, "EnginErrorLog", plat::SettingValue::FromString(kLogPath)) ||
        !store.SetValue(engineKey, "EnumGameObjects", plat::SettingValue::FromString("TRUE"))) {
        return Fail(error, "cannot write the settings file " + settingsFile);
    }
    for (const console::AccessText& text : console::kAccessTexts) {
        if (!store.SetValue(engineKey, text.setting, plat::SettingValue::FromString(text.text)))
            return Fail(error, "cannot write the settings file " + settingsFile);
    }
    return true;
}

}  // namespace sample
