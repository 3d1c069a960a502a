#include "tests/e2e/game_readme_reads.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/word_plate.h"
#include "tools/make_sample/sample_publication.h"

namespace readme {

namespace {

// The box of a picture of the main page that its drawn pixels take (those of its colour key
// aside): a plate drawn alone, or one laid on a picture as large as the page. Empty when the
// picture cannot be painted.
plat::Rect DrawnBox(const OrnamentRecord& o)
{
    TCPage& page = g_pMainWnd->GetPage();
    uint32_t width = 0, height = 0, key = 0;
    bool transparent = false;
    if (!page.GetImageOrnamentSize(o.szName, &width, &height, &transparent, &key)) return {};
    const std::unique_ptr<plat::Surface> own =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!own || !page.PaintNamedImage(o.szName, {0, 0}, own.get(), false, &key, &width, &height,
                                      kAllColumns))
        return {};
    plat::SurfaceLock lock;
    const plat::Rect all{0, 0, 0, 0};
    if (own->Lock(&lock, &all) != plat::kGfxOk) return {};
    plat::Rect box{lock.width, lock.height, 0, 0};
    for (int32_t y = 0; y < lock.height; ++y) {
        for (int32_t x = 0; x < lock.width; ++x) {
            if (transparent && lock.pixels[static_cast<size_t>(y) * lock.pitch + x] == key)
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    own->Unlock();
    return box.right > box.left ? box : plat::Rect{};
}

// How well a plate of the page reads `words` in the window: the plate drawn again as make_game
// draws it, at its size and on the light grey of a plant's or a machine's plates, read where
// the page has it.
double PlateReads(const OrnamentRecord& o, const std::string& words)
{
    // The plate's frame is left out of the reading.
    constexpr int32_t kFrame = 3;
    const plat::Rect box = DrawnBox(o);
    if (box.right <= box.left) return 0;
    const sample::Canvas plate =
        gamepub::Label(sample::DefaultFontFile(), words, box.right - box.left, box.bottom - box.top,
                       sample::kLightGrey);
    return ShareOfWordsOnPage(plate, {o.x + box.left, o.y + box.top}, sample::kBlack, kFrame);
}

}  // namespace

// The message line reads the words within the time.
bool ComesToRead(const std::string& words, uint32_t ms)
{
    for (uint32_t waited = 0; waited < ms; waited += kLook) {
        if (MessageLineReads(words)) return true;
        PassAtWalkingPace(kLook);
    }
    return MessageLineReads(words);
}

// The body's value set by the hidden test mode, as two digits.
void SetBody(const char* value, int amount)
{
    GameSession::Command(std::string(value) + std::to_string(amount / 10) +
                         std::to_string(amount % 10));
    GameSession::Wait(kLook);
}

// Some plate of the page reads the words where the window shows it.
bool SomePlateReads(const std::string& words)
{
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments())
        if (PlateReads(o, words) >= kWordsRead) return true;
    return false;
}

// The words the status panel writes at a place of the view, in the system font, read from the
// window: every pixel of their letters in one colour, and no pixel of it around them.
bool PanelWordsRead(const std::string& text, plat::Point at, uint32_t* colour)
{
    const plat::HeadlessHost* host = Host();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    const std::unique_ptr<plat::Surface> words =
        WordsInTheSystemFont(width, height, text, {at.x, at.y, 0, 0}, 0);
    if (host == nullptr || !words) return false;
    // The words' box, a pixel round: a line of the system font, as far as their last letter.
    constexpr int32_t kLine = 22;
    const int32_t top = std::max(at.y - 1, 0), bottom = std::min(at.y + kLine, height);
    int32_t right = at.x;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = at.x; x < width; ++x)
            if (words->PixelAt(x, y) != 0) right = std::max(right, x + 2);
    right = std::min(right, width);
    // The colour the first letter pixel shows, then every pixel of the box against it.
    uint32_t inkColour = 0;
    bool found = false;
    for (int32_t y = top; y < bottom && !found; ++y) {
        for (int32_t x = at.x; x < right && !found; ++x) {
            if (words->PixelAt(x, y) == 0) continue;
            inkColour = host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF;
            found = true;
        }
    }
    uint32_t ink = 0, inked = 0, stray = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = std::max(at.x - 1, 0); x < right; ++x) {
            const uint32_t rgb = host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF;
            const bool letter = words->PixelAt(x, y) != 0;
            ink += letter;
            inked += letter && rgb == inkColour;
            stray += !letter && rgb == inkColour;
        }
    }
    if (colour) *colour = inkColour;
    return ink > 0 && inked == ink && stray == 0;
}

bool WordsEndingAtRead(const std::string& text, plat::Point end, uint32_t* colour)
{
    // The words' width as the font advances over them is a pixel or two past their last
    // letter: each start that near is tried.
    const std::unique_ptr<plat::Surface> words =
        WordsInTheSystemFont(640, 40, text, {0, 0, 0, 0}, 0);
    if (!words) return false;
    int32_t last = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 640; ++x)
            if (words->PixelAt(x, y) != 0) last = std::max(last, x + 1);
    constexpr int32_t kBearing = 3;
    for (int32_t start = end.x - last - kBearing; start <= end.x - last; ++start)
        if (PanelWordsRead(text, {start, end.y}, colour)) return true;
    return false;
}

// A drop-zone of the page shown where an object lies; empty when none.
std::string AnObjectsPlaceHere()
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (state->state != kObjectInDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (Shows(zone.page)) return zone.hotspot;
    }
    return {};
}

std::vector<int32_t> ObjectsLyingHere(const std::string& prefix)
{
    std::vector<int32_t> here;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        char name[64] = {};
        if (state->state != kObjectInDropZone || !g_GameObjects.GetName(n, name)) continue;
        if (std::string(name).rfind(prefix, 0) == 0 && Shows(ZoneOf(state->dropZone).page))
            here.push_back(static_cast<int32_t>(n));
    }
    return here;
}

// How light a presented colour is to the eye: 0 black, 1 white.
double LightnessOf(uint32_t rgb)
{
    const auto linear = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
           0.0722 * linear(rgb & 0xFF);
}

// The commonest colour of a read.
uint32_t Commonest(const std::vector<uint32_t>& pixels)
{
    std::map<uint32_t, size_t> counts;
    for (const uint32_t p : pixels) ++counts[p];
    uint32_t commonest = 0;
    size_t most = 0;
    for (const auto& [p, n] : counts)
        if (n > most) most = n, commonest = p;
    return commonest;
}

// A hotspot's frame as the window shows it: the commonest colour of its top line, and of the
// page's row three pixels over it; the pointer's square at the view's centre left out. False
// when either is not in view.
bool FrameAndPageAbove(const std::string& hotspot, uint32_t* frame, uint32_t* above)
{
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(hotspot);
    if (n < 0) return false;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(n)];
    const plat::Point c = ViewCentre();
    const plat::Rect pointer{c.x - 16, c.y - 16, c.x + 16, c.y + 16};
    const std::vector<uint32_t> line =
        PresentedIn({h.left + 4, h.top, h.right - 4, h.top}, pointer);
    const std::vector<uint32_t> over =
        PresentedIn({h.left + 4, h.top - 3, h.right - 4, h.top - 3}, pointer);
    if (line.empty() || over.empty()) return false;
    *frame = Commonest(line);
    *above = Commonest(over);
    return true;
}

// A frame's colour as a player tells it: what a click on it does.
std::string ColourName(uint32_t rgb)
{
    const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    // The palette in force gives a grey a touch of tint.
    const auto near = [](uint32_t a, uint32_t b) { return a + 8 > b && b + 8 > a; };
    if (near(r, g) && near(g, b)) return r >= 0xF0 ? "white" : r >= 0xA0 ? "light grey" : "grey";
    if (r >= 0xB0 && g < 0x50 && b < 0x50) return "red";
    if (r >= 0xC0 && g >= 0xC0 && b < 0x80) return "yellow";
    if (r >= 0xC0 && g >= 0x60 && g < 0xC0 && b < 0x60) return "orange";
    return "other";
}

// The top bar's row of body words, where the game writes them.
constexpr int32_t kBodyWordsTop = 18, kBodyWordsBottom = 36;

// The colour of the words lit in the top bar's row between left and right (exclusive): the
// commonest of its pixels other than black; 0 for none lit.
uint32_t BodyWordColour(int32_t left, int32_t right)
{
    const plat::HeadlessHost* host = Host();
    std::vector<uint32_t> lit;
    for (int32_t y = kBodyWordsTop; host != nullptr && y < kBodyWordsBottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (const uint32_t rgb = host->PixelAt(x, y) & 0xFFFFFF) lit.push_back(rgb);
    return lit.empty() ? 0 : Commonest(lit);
}

// The status panel's pixels of the view inside a box of it (right and bottom exclusive).
std::vector<uint32_t> PanelPixelsIn(const plat::Rect& box)
{
    const plat::HeadlessHost* host = Host();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    std::vector<uint32_t> pixels;
    for (int32_t y = box.top; host != nullptr && y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels.push_back(host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF);
    return pixels;
}

}  // namespace readme
