// What the README promises a new player who plays without sound, read from the presented window
// after a player's own moves: a plant's page naming the plant and reading its state on plates;
// the oxygen cylinder too heavy to lift when tired and too bulky for the objects bar, and the
// load it makes "exceeded" on the status panel; a walk refused to a tired player; a drink
// refused to a player who has drunk enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/cursors.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/word_plate.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using GameReadmePromisesTest = GameStepsTest;

constexpr uint32_t kLook = 250;
// A message comes within this of the act that gives it.
constexpr uint32_t kSayMost = 1500;
// After a key that is also a letter, the pause that keeps it from beginning the next typed
// word of the hidden test mode.
constexpr uint32_t kAfterALetter = 2500;
constexpr uint32_t kKeyTab = 0x09;
// Low on the screen's left edge the pointer covers neither the top bar nor a plate.
constexpr plat::Point kPointerLow{2, 470};

// The message line reads the words within the time.
bool ComesToRead(const std::string& words, uint32_t ms = kSayMost)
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
        gamepub::Label(sample::DefaultFontFile(), words, box.right - box.left,
                       box.bottom - box.top, sample::kLightGrey);
    return ShareOfWordsOnPage(plate, {o.x + box.left, o.y + box.top}, sample::kBlack, kFrame);
}

// Some plate of the page reads the words where the window shows it.
bool SomePlateReads(const std::string& words)
{
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments())
        if (PlateReads(o, words) >= kWordsRead) return true;
    return false;
}

// A plant's page, opened from its view as the game begins: the top bar names the plant, and
// the page's plates read the plant's state, its site's, and the plant itself; its fruit shows.
TEST_F(GameReadmePromisesTest, APlantsPageNamesItAndReadsItsState)
{
    const WalkPacing pacing;
    ASSERT_TRUE(WalkAlong("L_R4R1") && WaitForPage("R1")) << GameSession::PageName();
    ASSERT_TRUE(WalkAlong("L_R1R3") && WaitForPage("R3")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(HitSteadily("AR3AV") && GameSession::Click("AR3AV"));
    ASSERT_TRUE(WaitForPage("AR3AV"));
    EXPECT_TRUE(ComesToRead("avocado")) << "the top bar does not name the plant";
    // The plant's own picture comes with the page's first update.
    PassAtWalkingPace(kSettle);
    for (const char* words : {"Plant healthy", "Plant healthy, site healthy", "Avocado healthy"})
        EXPECT_TRUE(SomePlateReads(words)) << "no plate reads \"" << words << "\"";
    EXPECT_TRUE(PictureShown("fruit1")) << "the avocado shows no fruit";
}

// The words the status panel writes at a place of the view, in the system font, read from the
// window: every pixel of their letters in one colour, and no pixel of it around them.
bool PanelWordsRead(const std::string& text, plat::Point at)
{
    const plat::HeadlessHost* host = Host();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    const std::unique_ptr<plat::Surface> words =
        WordsInTheSystemFont(width, height, text, {at.x, at.y, 0, 0}, 0);
    if (host == nullptr || !words) return false;
    // The words' box, a pixel round.
    constexpr int32_t kWordsWidth = 120, kWordsHeight = 22;
    uint32_t ink = 0, inked = 0, stray = 0;
    uint32_t colour = 0;
    for (int32_t y = at.y - 1; y < at.y + kWordsHeight; ++y) {
        for (int32_t x = at.x - 1; x < at.x + kWordsWidth && x < width; ++x) {
            const uint32_t rgb = host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF;
            const bool letter = words->PixelAt(x, y) != 0;
            if (letter && colour == 0) colour = rgb;
            ink += letter;
            inked += letter && rgb == colour;
            stray += !letter && rgb == colour;
        }
    }
    return ink > 0 && inked == ink && stray == 0;
}

// Where the status panel writes "exceeded", beside the energy.
constexpr plat::Point kExceededAt{143, 134};

// The status panel held open with its key, read, and let go.
bool StatusPanelReadsExceeded()
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    const bool read = PanelWordsRead("exceeded", kExceededAt);
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// The oxygen cylinder where it lies at BR: too weak, the player is refused it in words; rested,
// takes it, and S does not put it on the objects bar ("too bulky to stash"). Weaker than its
// weight, the status panel reads "exceeded" beside the energy, and not before.
TEST_F(GameReadmePromisesTest, TheCylinderIsHeavyAndBulky)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(cylinder, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->dropZone);
    ASSERT_TRUE(plat::EqualsNoCase(zone.page.substr(0, 2).c_str(), "BR"))
        << "the cylinder lies at " << zone.page;
    ASSERT_TRUE(Reach(game, zone.page)) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), -1);

    SetBody("ENERGY", 25);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    EXPECT_TRUE(ComesToRead("too weak to pick it up")) << "a refusal not in words";
    EXPECT_NE(g_GameObjects.HeldObject(), cylinder) << "taken with energy 25";

    SetBody("ENERGY", 40);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder) << "not taken with energy 40";
    EXPECT_FALSE(StatusPanelReadsExceeded()) << "\"exceeded\" with the energy above the load";

    WaitForAQuietMessageLine();
    GameSession::MoveTo(kPointerLow);
    GameSession::Key('S');
    EXPECT_TRUE(ComesToRead("too bulky to stash")) << "S says nothing of the cylinder";
    GameSession::Wait(kAfterALetter);
    EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand";

    SetBody("ENERGY", 25);
    EXPECT_TRUE(StatusPanelReadsExceeded()) << "no \"exceeded\" with the energy under the load";
}

// A tired player's walk is refused in words, and the player stays.
TEST_F(GameReadmePromisesTest, ATiredWalkIsRefusedInWords)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    SetBody("ENERGY", 1);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(WalkAlong("L_R4R1"));
    EXPECT_TRUE(ComesToRead("too tired to move")) << "the refusal is not in words";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("R4")) << "walked on to " << GameSession::PageName();
}

// At BR's tank panel, with the water a game starts with (40), Drink clicked until the top bar
// says the player has drunk enough: three drinks of 20 go down first, and the fourth is refused.
TEST_F(GameReadmePromisesTest, DrinkingUntilTheTopBarSaysEnough)
{
    // The game's words end in a space, which the centred line takes room for.
    const char* const kEnough = "can't drink any more ";
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    // The way there rests the body by the hidden test mode: its water back where a game
    // starts it.
    SetBody("HYDRATION", 40);
    constexpr int kDrinksToFull = 3;
    for (int drink = 0; drink <= kDrinksToFull; ++drink) {
        SCOPED_TRACE("drink " + std::to_string(drink + 1));
        WaitForAQuietMessageLine();
        ASSERT_TRUE(ClickHotspot("bDrink"));
        GameSession::MoveTo(kPointerLow);
        EXPECT_EQ(ComesToRead(kEnough), drink == kDrinksToFull);
    }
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

// Help on as a game begins: the pointer resting on an object lying on the view, on a fruit
// within reach on a plant's page, and on water shows on the top bar what a click does there,
// until the pointer leaves it.
TEST_F(GameReadmePromisesTest, HelpSaysWhatAClickDoesOnObjectsFruitAndWater)
{
    struct Hint {
        const char* site;
        const char* page;     // a close view opened from the site, or null
        const char* hotspot;  // null: a place where an object lies
        const char* words;
    };
    const Hint hints[] = {
        {"R4", nullptr, nullptr, "left click to pick this object up"},
        {"R1", nullptr, "yWorms", "left click to drink water"},
        {"R3", "AR3AV", "Rr3av_4", "fruit - left click to pick"},
    };
    // A hint comes half a second after the pointer rests.
    constexpr uint32_t kHintWait = 1000;
    constexpr plat::Point kOnTheTopBar{320, 20};
    const WalkPacing pacing;
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.words);
        if (hint.page) {
            ASSERT_TRUE(ZoomInto(game, hint.site, hint.page)) << GameSession::PageName();
        } else {
            ASSERT_TRUE(Reach(game, hint.site)) << GameSession::PageName();
        }
        PassAtWalkingPace(kSettle);
        const std::string hotspot = hint.hotspot ? hint.hotspot : AnObjectsPlaceHere();
        ASSERT_FALSE(hotspot.empty()) << "nothing lies at " << hint.site;
        WaitForAQuietMessageLine();
        ASSERT_TRUE(HitSteadily(hotspot)) << hotspot;
        EXPECT_TRUE(ComesToRead(hint.words, kHintWait)) << "no hint on " << hotspot;
        GameSession::MoveTo(kOnTheTopBar);
        PassAtWalkingPace(kLook);
        EXPECT_FALSE(MessageLineReads(hint.words)) << "the hint stays as the pointer leaves";
    }
}

// The presented pixels of the objects bar.
std::vector<uint32_t> BarAsShown()
{
    const plat::HeadlessHost* host = Host();
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    std::vector<uint32_t> pixels;
    for (int32_t y = bar.top; host != nullptr && y < bar.bottom; ++y)
        for (int32_t x = bar.left; x < bar.right; ++x)
            pixels.push_back(host->PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

// With Shift held, the mouse slid along the bar in one move and left to rest for the bar to
// settle.
void SlideAndRest(int32_t dx)
{
    constexpr uint32_t kSettleOnAnIcon = 800;
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    GameSession::MoveTo({centre.x + dx, centre.y});
    GameSession::Wait(kSettleOnAnIcon);
}

// The objects bar with two objects on it, Shift held: the bar rests on one and the top bar
// names it; a slide of less than half an icon settles back on it as it was; a slide past half
// an icon settles on the other, named, and a slide back on the first again, as it was.
TEST_F(GameReadmePromisesTest, TheObjectsBarSettlesOnTheNearestIconAndNamesIt)
{
    // The objects lying at the first site, by the library's names, and the words the top bar
    // names them with.
    const std::pair<const char*, const char*> objects[] = {{"beef10", "corned beef"},
                                                           {"statue", "statue"}};
    constexpr int32_t kLessThanHalf = 24, kMoreThanHalf = 50;
    const WalkPacing pacing;
    std::map<int32_t, std::string> names;
    for (const auto& [object, words] : objects) {
        const int32_t n = ObjectNamed(object);
        ASSERT_GE(n, 0) << object;
        const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(n))->dropZone);
        ASSERT_TRUE(Shows(zone.page)) << object << " lies at " << zone.page;
        ASSERT_TRUE(ClickHotspot(zone.hotspot));
        PassAtWalkingPace(kSettle);
        // A food goes straight onto the bar; anything else into the hand first.
        if (g_GameObjects.HeldObject() == n) {
            ASSERT_TRUE(Stash(n));
        }
        ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(n))->state, kObjectStashed);
        names[n] = words;
    }
    WaitForAQuietMessageLine();
    KeyState(plat::VK_SHIFT, true);
    SlideAndRest(0);
    const int32_t first = g_ObjectsStatusBar.GetObjectUnderCursor();
    ASSERT_EQ(names.count(first), 1u);
    EXPECT_TRUE(MessageLineReads(names[first])) << "the bar's object is not named";
    const std::vector<uint32_t> onTheFirst = BarAsShown();

    for (const int32_t dx : {kLessThanHalf, -kLessThanHalf}) {
        SlideAndRest(dx);
        EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), first) << "a slide of " << dx;
        EXPECT_EQ(ShareChanged(onTheFirst, BarAsShown()), 0.0)
            << "a slide of " << dx << " did not settle back";
    }

    // The other object lies one way along the bar: a slide past half an icon that way.
    SlideAndRest(kMoreThanHalf);
    int32_t way = 1;
    if (g_ObjectsStatusBar.GetObjectUnderCursor() == first) {
        SlideAndRest(-kMoreThanHalf);
        way = -1;
    }
    const int32_t second = g_ObjectsStatusBar.GetObjectUnderCursor();
    ASSERT_NE(second, first) << "no slide came to the other object";
    EXPECT_TRUE(MessageLineReads(names[second])) << "the other object is not named";
    EXPECT_GT(ShareChanged(onTheFirst, BarAsShown()), 0.0) << "the bar shows as it did";
    SlideAndRest(-way * kMoreThanHalf);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), first);
    EXPECT_TRUE(MessageLineReads(names[first])) << "the first object is not named again";
    EXPECT_EQ(ShareChanged(onTheFirst, BarAsShown()), 0.0) << "back on the first, not as it was";
    KeyState(plat::VK_SHIFT, false);
}

// The bird lying on PH1's view picked up: the top bar says it is raw. Carried to the house's
// cooker, put in with D on its Food place, cooked and taken out once the bubbling stops: the
// top bar says it is cooked.
TEST_F(GameReadmePromisesTest, TheCookerTurnsRawFoodCooked)
{
    // The bird by the library's name, and where it lies.
    const int32_t bird = ObjectNamed("s4p_1");
    ASSERT_GE(bird, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(bird))->dropZone);
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, zone.page)) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("bird (raw)")) << "the bird is not said to be raw";

    ASSERT_TRUE(Reach(game, "fph16Therm")) << GameSession::PageName();
    if (g_GameObjects.HeldObject() != bird) {
        ASSERT_TRUE(Unstash(bird));
    }
    plat::Point food{};
    ASSERT_TRUE(GameSession::BringIntoView("dropzone", &food));
    GameSession::MoveTo(food);
    GameSession::Key('D');
    GameSession::Wait(kAfterALetter);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(bird))->state, kObjectInDropZone)
        << "D did not put the bird in";
    ASSERT_TRUE(ClickHotspot("bStart"));
    ASSERT_TRUE(PassUntil(&Enabled, "bPickUp")) << "the bubbling never stops";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot("bPickUp"));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("bird (cooked)")) << "the bird is not said to be cooked";
}

// The pod's two trips of charge as a game begins spent, BR to BS and back: Go, still lit, is
// clicked for a third, and says over itself why the pod does not go.
TEST_F(GameReadmePromisesTest, GoWithoutATripsChargeSaysSo)
{
    const char* const kWords = "No trip: too little charge";
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(IntoThePodAtTheRainforest(game));
    ASSERT_TRUE(SetOffForTheSavannah());
    ASSERT_TRUE(WaitOutThePodsTrip());
    ASSERT_TRUE(GameSession::Click("b_br"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("b_Go") && MoviesPlayingFrom("pod.avi") > 0);
    ASSERT_TRUE(WaitOutThePodsTrip());

    ASSERT_TRUE(GameSession::Click("b_bs"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(Enabled("b_Go")) << "Go is not lit without a trip's charge";
    EXPECT_FALSE(SomePlateReads(kWords)) << "said before the click";
    ASSERT_TRUE(GameSession::Click("b_Go"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_EQ(MoviesPlayingFrom("pod.avi"), 0u) << "the pod went without a trip's charge";
    EXPECT_TRUE(SomePlateReads(kWords)) << "Go does not say why";
}

// At the first site the pointer at the view's centre tells what lies there: a leaf on a plant,
// a bag where an object lies; at R10 a no-entry sign on the way the shut hatch closes. On the
// plant's page, away from its fruit and its ways, a plain cross: nothing there can be clicked.
TEST_F(GameReadmePromisesTest, ThePointerTellsWhatLiesUnderIt)
{
    struct Pointing {
        const char* site;
        const char* hotspot;  // null: a place where an object lies
        int32_t image;
        const char* what;
    };
    const Pointing pointings[] = {
        {"R4", "AR4LI", CursorImageOfKind(gamepub::kCursorPlant), "a leaf"},
        {"R4", nullptr, CursorImageOfKind(gamepub::kCursorObject), "a bag"},
        {"R10", "Y_R10T1", CursorImageOfKind(gamepub::kCursorBlocked), "a no-entry sign"},
    };
    const WalkPacing pacing;
    for (const Pointing& pointing : pointings) {
        ASSERT_TRUE(Reach(game, pointing.site)) << GameSession::PageName();
        PassAtWalkingPace(kSettle);
        const std::string hotspot = pointing.hotspot ? pointing.hotspot : AnObjectsPlaceHere();
        SCOPED_TRACE(hotspot);
        ASSERT_TRUE(HitSteadily(hotspot));
        EXPECT_TRUE(CursorAt(ViewCentre(), static_cast<uint32_t>(pointing.image)))
            << "no " << pointing.what << " at the view's centre";
    }

    ASSERT_TRUE(ZoomInto(game, "R4", "AR4LI")) << GameSession::PageName();
    // The page's top left corner: the plant's page has nothing to click there.
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point corner{area.left + 20, area.top + 20};
    GameSession::MoveTo(corner);
    PassAtWalkingPace(kLook);
    ASSERT_LT(g_pMainWnd->GetPage().HotHotspot(), 0) << "a hotspot lies at the corner";
    EXPECT_TRUE(CursorAt(corner, kArrowCursorImage)) << "no plain cross where nothing is";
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
    const std::vector<uint32_t> line = PresentedIn({h.left + 4, h.top, h.right - 4, h.top}, pointer);
    const std::vector<uint32_t> over =
        PresentedIn({h.left + 4, h.top - 3, h.right - 4, h.top - 3}, pointer);
    if (line.empty() || over.empty()) return false;
    *frame = Commonest(line);
    *above = Commonest(over);
    return true;
}

// The least contrast the eye reads a frame by.
constexpr double kReadable = 3.0;

// A control that does nothing now is drawn grey, and still reads against its page: the hatch's
// Open on its page once the hatch is open, and the closed hatch's frame on R10's view, over
// the sky, then. Closed again, the hatch's Open is no longer grey.
TEST_F(GameReadmePromisesTest, AGreyFrameReadsOnItsPage)
{
    const WalkPacing pacing;
    const auto expectGreyAndReadable = [](const char* hotspot) {
        SCOPED_TRACE(hotspot);
        ASSERT_TRUE(TurnToPlaceOf(hotspot));
        PassAtWalkingPace(kLook);
        EXPECT_FALSE(Enabled(hotspot)) << "clickable";
        uint32_t frame = 0, above = 0;
        ASSERT_TRUE(FrameAndPageAbove(hotspot, &frame, &above)) << "not in view";
        const uint32_t r = frame >> 16 & 0xFF, g = frame >> 8 & 0xFF, b = frame & 0xFF;
        EXPECT_TRUE(r == g && g == b) << "not grey: " << std::hex << frame;
        const double lf = LightnessOf(frame), la = LightnessOf(above);
        EXPECT_GE((std::max(lf, la) + 0.05) / (std::min(lf, la) + 0.05), kReadable)
            << "lost on its page: " << std::hex << frame << " on " << above;
    };
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("b_open"));
    PassAtWalkingPace(kSettle);
    expectGreyAndReadable("b_open");
    BackToTheView();
    ASSERT_TRUE(WaitForPage("R10"));
    PassAtWalkingPace(kSettle);
    expectGreyAndReadable("fr10htch_c");
    ASSERT_TRUE(ClickHotspot("fr10htch_o") && WaitForPage("fr10htch"));
    ASSERT_TRUE(ClickHotspot("b_close"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(Enabled("b_open")) << "Open is not clickable again once the hatch is closed";
    uint32_t frame = 0, above = 0;
    ASSERT_TRUE(FrameAndPageAbove("b_open", &frame, &above));
    EXPECT_FALSE((frame >> 16 & 0xFF) == (frame & 0xFF) && (frame >> 8 & 0xFF) == (frame & 0xFF))
        << "Open stays grey once the hatch is closed: " << std::hex << frame;
}

// At CE10 without a dose of adrenaline: "Lift the rock" says the player is not strong enough,
// and the rock stays where it is.
TEST_F(GameReadmePromisesTest, TheRockWithoutADoseIsTooHeavyInWords)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fce10ded")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot("b_Rock"));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("not strong enough to lift this")) << "the refusal is not in words";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("fce10ded")) << "climbed down to " << GameSession::PageName();
    EXPECT_FALSE(Enabled("b_open")) << "the way through opened";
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

// Every frame is labelled, as a player reads it in the window: the hatch at R10 on its view,
// closed, in the light grey of a link to its page; a target for a held object, in orange, with
// the objects that fit it as the top bar names them: the dispenser's pass reader takes any
// object.
TEST_F(GameReadmePromisesTest, FramesReadTheirWords)
{
    struct Frame {
        const char* site;
        const char* page;  // a machine's page opened from the site, or null
        const char* hotspot;
        std::vector<std::string> words;
        std::string colour;
    };
    const Frame frames[] = {
        {"R10", nullptr, "fr10htch_c", {"Hatch closed"}, "light grey"},
        {"PH12", "fph12medbo", "yMediPass", {"Pass", "use any object"}, "orange"},
    };
    const WalkPacing pacing;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.hotspot);
        if (frame.page) {
            ASSERT_TRUE(ZoomInto(game, frame.site, frame.page)) << GameSession::PageName();
            PointerAside();
        } else {
            ASSERT_TRUE(Reach(game, frame.site)) << GameSession::PageName();
            ASSERT_TRUE(TurnToPlaceOf(frame.hotspot));
        }
        PassAtWalkingPace(kSettle);
        EXPECT_GE(WordsReadInFrame(frame.hotspot, frame.words), kWordsRead);
        uint32_t colour = 0, above = 0;
        ASSERT_TRUE(FrameAndPageAbove(frame.hotspot, &colour, &above));
        EXPECT_EQ(ColourName(colour), frame.colour) << std::hex << colour;
    }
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

// As a game begins the water stands at 40, the edge of thirst: THIRSTY shows on the top bar,
// grey, within a few game minutes.
TEST_F(GameReadmePromisesTest, ThirstShowsGreyAsTheGameBegins)
{
    constexpr int32_t kThirstyLeft = 162, kThirstyRight = 289;
    // A few game minutes of the screen's time: a game hour passes in about 2 1/2 minutes.
    constexpr uint32_t kFewGameMinutes = 15000;
    const WalkPacing pacing;
    EXPECT_TRUE(TopBarWordReads(kThirstyLeft, kThirstyRight, ""))
        << "THIRSTY with the water at 40";
    bool thirsty = false;
    for (uint32_t waited = 0; waited < kFewGameMinutes && !thirsty; waited += kLook) {
        PassAtWalkingPace(kLook);
        thirsty = TopBarWordReads(kThirstyLeft, kThirstyRight, "THIRSTY");
    }
    ASSERT_TRUE(thirsty) << "no THIRSTY within a few game minutes";
    EXPECT_EQ(ColourName(BodyWordColour(kThirstyLeft, kThirstyRight)), "grey");
}

// The body's words on the top bar as its needs grow: each word in its place, grey when the need
// begins, red when it is serious, nothing while all is well.
TEST_F(GameReadmePromisesTest, TheTopBarNamesWhatIsWrongGreyThenRed)
{
    struct Need {
        const char* value;
        int amount;
        int32_t left, right;
        const char* word;
        const char* colour;
    };
    const Need needs[] = {
        {"NUTRITION", 60, 34, 162, "", ""},          {"NUTRITION", 30, 34, 162, "HUNGRY", "grey"},
        {"NUTRITION", 15, 34, 162, "HUNGRY", "red"}, {"HYDRATION", 30, 162, 289, "THIRSTY", "grey"},
        {"HYDRATION", 15, 162, 289, "THIRSTY", "red"}, {"HYDRATION", 80, 162, 289, "", ""},
        {"ENERGY", 15, 289, 414, "TIRED", "grey"},   {"ENERGY", 5, 289, 414, "TIRED", "red"},
        {"ENERGY", 80, 289, 414, "", ""},
    };
    // The body's updates redraw the top bar: one comes within this.
    constexpr uint32_t kBodyUpdateMost = 10000;
    const WalkPacing pacing;
    game.OpenTestMode();
    for (const Need& need : needs) {
        SCOPED_TRACE(std::string(need.value) + std::to_string(need.amount));
        SetBody(need.value, need.amount);
        const auto shows = [&need] {
            return TopBarWordReads(need.left, need.right, need.word) &&
                   (!*need.word || ColourName(BodyWordColour(need.left, need.right)) == need.colour);
        };
        for (uint32_t waited = 0; waited < kBodyUpdateMost && !shows(); waited += kLook)
            GameSession::Wait(kLook);
        EXPECT_TRUE(TopBarWordReads(need.left, need.right, need.word))
            << "the place does not read \"" << need.word << "\" alone";
        if (*need.word) {
            EXPECT_EQ(ColourName(BodyWordColour(need.left, need.right)), need.colour);
        }
    }
}

// F7 in play writes the screen as the player sees it into a screenshot file beside the saved
// games; a second F7 writes the next file.
TEST_F(GameReadmePromisesTest, F7WritesWhatTheScreenShows)
{
    constexpr int32_t kWidth = 640, kHeight = 480;
    // The file's header and palette before its rows, which run bottom up.
    constexpr size_t kRowsAt = 14 + 40 + 1024;
    PointerAside();
    PassAtWalkingPace(kSettle);
    GameSession::Key(plat::VK_F7);
    GameSession::Wait(kLook);
    const std::string shot = game.StartFile("scrn0000.bmp");
    ASSERT_EQ(shot.size(), kRowsAt + size_t{kWidth} * kHeight) << "no screenshot written";
    const plat::HeadlessHost* host = Host();
    ASSERT_NE(host, nullptr);
    size_t same = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const auto index = static_cast<uint8_t>(
                shot[kRowsAt + static_cast<size_t>(kHeight - 1 - y) * kWidth + x]);
            const size_t quad = 14 + 40 + size_t{index} * 4;
            const uint32_t rgb = uint32_t{static_cast<uint8_t>(shot[quad + 2])} << 16 |
                                 uint32_t{static_cast<uint8_t>(shot[quad + 1])} << 8 |
                                 static_cast<uint8_t>(shot[quad]);
            same += rgb == (host->PixelAt(x, y) & 0xFFFFFF);
        }
    }
    // The pointer aside and the view at rest: nearly every pixel as the screen shows it.
    EXPECT_GE(same * 100, size_t{kWidth} * kHeight * 95) << same << " pixels as shown";
    GameSession::Key(plat::VK_F7);
    GameSession::Wait(kLook);
    EXPECT_FALSE(game.StartFile("scrn0001.bmp").empty()) << "a second F7 wrote no new file";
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

// Which of the dial's four words the status panel lights: the one with the most bright pixels.
std::string LitPartOfTheDay()
{
    struct Word {
        const char* part;
        plat::Rect box;
    };
    // Where the panel writes them round its dial (dawn ends at the window's right edge).
    const Word words[] = {{"night", {560, 0, 620, 18}},
                          {"dawn", {598, 31, 640, 49}},
                          {"day", {565, 61, 610, 79}},
                          {"dusk", {521, 31, 562, 49}}};
    std::string lit;
    size_t most = 0;
    for (const Word& word : words) {
        size_t bright = 0;
        for (const uint32_t rgb : PanelPixelsIn(word.box)) bright += LightnessOf(rgb) > 0.3;
        if (bright > most) most = bright, lit = word.part;
    }
    return lit;
}

// Where the dial's slice points from its centre: "up", "right", "down" or "left", by the
// middle of its pixels, those of the colour nearest the slice's own.
std::string WhereTheDialPoints()
{
    constexpr int32_t kCentreX = 580, kCentreY = 40, kRadius = 17;
    const plat::Rect box{kCentreX - kRadius, kCentreY - kRadius, kCentreX + kRadius + 1,
                         kCentreY + kRadius + 1};
    const std::vector<uint32_t> pixels = PanelPixelsIn(box);
    // The slice's colour (78, 87, 70) as the palette in force shows it.
    const auto distance = [](uint32_t rgb) {
        const int32_t r = static_cast<int32_t>(rgb >> 16 & 0xFF) - 78;
        const int32_t g = static_cast<int32_t>(rgb >> 8 & 0xFF) - 87;
        const int32_t b = static_cast<int32_t>(rgb & 0xFF) - 70;
        return r * r + g * g + b * b;
    };
    const uint32_t slice = *std::min_element(pixels.begin(), pixels.end(),
        [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
    long sumX = 0, sumY = 0, count = 0;
    const int32_t width = box.right - box.left;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != slice) continue;
        sumX += static_cast<long>(i % width) + box.left - kCentreX;
        sumY += static_cast<long>(i / width) + box.top - kCentreY;
        ++count;
    }
    if (count == 0) return "";
    const double x = double(sumX) / count, y = double(sumY) / count;
    if (std::abs(x) > std::abs(y)) return x > 0 ? "right" : "left";
    return y > 0 ? "down" : "up";
}

// The status panel's dial, the game's clock, read at midnight, six in the morning, noon and six
// in the evening: its slice points up, right, down and left, and the part of the day it is
// (night, dawn, day, dusk) is lit.
TEST_F(GameReadmePromisesTest, TheDialTellsTheTimeOfDay)
{
    struct Time {
        long hour;
        const char* points;
        const char* part;
    };
    const Time times[] = {{0, "up", "night"}, {6, "right", "dawn"}, {12, "down", "day"},
                          {18, "left", "dusk"}};
    game.OpenTestMode();
    for (const Time& time : times) {
        SCOPED_TRACE(time.part);
        GameSession::Command("DUMPSELF");
        const long now = DumpedTime(game.Log(), "m_dwTimeLastUpdate");
        const long hour = (now % 86400) / 3600;
        const long skip = (time.hour + 24 - hour) % 24;
        if (skip > 0) {
            GameSession::Command("SKIP" + std::to_string(skip / 10) + std::to_string(skip % 10));
        }
        KeyState(kKeyTab, true);
        GameSession::Wait(kLook);
        EXPECT_EQ(WhereTheDialPoints(), time.points);
        EXPECT_EQ(LitPartOfTheDay(), time.part);
        KeyState(kKeyTab, false);
        GameSession::Wait(kLook);
    }
}

// In the club, full of the dead biome's smoke: the status panel lists "breathing difficulty"
// among the symptoms, where the top bar has no word for it.
TEST_F(GameReadmePromisesTest, SmokeShowsAsBreathingDifficultyOnTheStatusPanel)
{
    // Where the panel writes its first symptom.
    constexpr plat::Point kFirstSymptom{407, 133};
    // The body's updates come within this.
    constexpr uint32_t kBodyUpdateMost = 10000;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "CE4")) << GameSession::PageName();
    const auto listed = [&kFirstSymptom] {
        KeyState(kKeyTab, true);
        GameSession::Wait(kLook);
        const bool read = PanelWordsRead("breathing difficulty", kFirstSymptom);
        KeyState(kKeyTab, false);
        return read;
    };
    bool read = false;
    for (uint32_t waited = 0; waited < kBodyUpdateMost && !read; waited += kSettle) {
        PassAtWalkingPace(kSettle);
        read = listed();
    }
    EXPECT_TRUE(read) << "no \"breathing difficulty\" on the status panel";

}

}  // namespace
