// The animations played inside the moves: each move's transition shown frame by frame before
// its first notice, movies and page animations going on meanwhile, the held picture concealed
// while an animation stands in for it, and the game library's held-object animation.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/input_helpers.h"
#include "engine/control/game_object_functions.h"
#include "engine/media/sprite_animations.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/tick.h"
#include "platform/gfx/present.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/engine/objects/objects_fixture.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

constexpr uint32_t kSpace = 32;
constexpr uint32_t kD = 'D';
constexpr uint32_t kS = 'S';
// A colour the page's columns never show.
constexpr uint8_t kKeyColour = 252;
// Transitions are drawn at (300, 10) of the view, 56 lines down the screen.
constexpr int32_t kAnimX = 300;
constexpr int32_t kAnimY = 10;
constexpr int32_t kSpotX = kAnimX + 2;
constexpr int32_t kSpotY = 56 + kAnimY + 2;

// The colour of frame f (1, 2) of transition kind k: 100 + 2k + f - 1, away from the page's
// colours at the spot and from the objects'.
uint8_t TransitionColour(uint32_t kind, uint32_t frame)
{
    return static_cast<uint8_t>(100 + 2 * kind + frame - 1);
}

// Keeps what the screen shows: an entry "F<colour>" when a transition frame appears at the
// spot, and whether the held object's colour was anywhere on screen while an animation
// played; then hands the frame on to the headless host.
class RecordingPresenter : public plat::Presenter {
public:
    RecordingPresenter(plat::Presenter* next, std::vector<std::string>* log)
        : next_(next), log_(log)
    {
    }
    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const plat::Palette& palette) override
    {
        const uint8_t spot = pixels[kSpotY * pitch + kSpotX];
        if (spot >= 100 && spot < 120) {
            const std::string entry = "F" + std::to_string(spot);
            if (log_->empty() || log_->back() != entry) {
                log_->push_back(entry);
                frameTicks.push_back(plat::GetTickCount());
            }
            // The view only: the bar may show the objects' icons.
            for (int32_t y = 56; y < 424 && y < height && !heldSeenDuringAnimation; ++y)
                for (int32_t x = 0; x < width; ++x)
                    if (pixels[y * pitch + x] == kKeyColour) heldSeenDuringAnimation = true;
        }
        if (next_ != nullptr) next_->Present(pixels, width, height, pitch, palette);
    }
    bool heldSeenDuringAnimation = false;
    // The clock when each new frame appeared at the spot.
    std::vector<uint32_t> frameTicks;

private:
    plat::Presenter* next_;
    std::vector<std::string>* log_;
};

class ObjectTransitionsTest : public ObjectMovesFixture {
protected:
    void SetUp() override
    {
        ObjectMovesFixture::SetUp();
        temp.mkdir("D/VIVTIME");
    }
    void TearDown() override
    {
        plat::SetPresenter(&host);
        DestroyAllSpriteAnimations();
        g_aSpriteAnimations.FreeSetAside();
        g_nForegroundSpriteAnimation = -1;
        ObjectMovesFixture::TearDown();
    }

    // Writes D:\VIVTIME\<name>: `frames` opaque 8 x 6 frames of the given colours.
    void WriteFrames(const std::string& name, const std::vector<uint8_t>& colours)
    {
        pubwriter::Tan tan;
        tan.width = 8;
        tan.height = 6;
        for (uint8_t c : colours) tan.frames.emplace_back(48, c);
        ASSERT_TRUE(pubwriter::WriteTan(HostPath("D", "VIVTIME/" + name), tan));
    }

    // The key with a two-frame transition for every kind, and usage count `uses`.
    pubwriter::GameObjectRecipe KeyWithTransitions(uint32_t uses)
    {
        pubwriter::GameObjectRecipe key = Thing("Key", 0, kKeyColour);
        key.usageCount = uses;
        for (uint32_t kind = 1; kind <= 7; ++kind) {
            const std::string name = "T" + std::to_string(kind) + ".TAN";
            WriteFrames(name, {TransitionColour(kind, 1), TransitionColour(kind, 2)});
            key.transitions.push_back({kind, kAnimX, kAnimY, 1, 100, name, "", ""});
        }
        return key;
    }

    // The key with one use and no transitions, in variations of these names that show its own
    // pictures.
    static pubwriter::GameObjectRecipe KeyInVariations(std::initializer_list<const char*> names)
    {
        pubwriter::GameObjectRecipe key = Thing("Key", 0, kKeyColour);
        key.usageCount = 1;
        for (const char* name : names) key.variations.push_back({key.pictures, name});
        return key;
    }

    // Records the log from here on: the presenter's frames and the game-object events.
    void Record()
    {
        recorder = std::make_unique<RecordingPresenter>(&host, &log);
        plat::SetPresenter(recorder.get());
        probe->inside = [this](uint32_t slot, EventFunctionTable*) {
            if (slot == 11) log.push_back("E" + std::to_string(probe->events.back().number));
        };
    }

    // Whatever the log gathered since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    static std::vector<std::string> Frames(uint32_t kind)
    {
        return {"F" + std::to_string(TransitionColour(kind, 1)),
                "F" + std::to_string(TransitionColour(kind, 2))};
    }

    // A use of the held object as a timed action whose pattern is `pattern`.
    static ActionRecord UseAction(const char* pattern)
    {
        ActionRecord record;
        record.sourceWindow = kMainWindowId;
        record.item = kTimedActionItemBit;
        record.left = record.top = record.right = record.bottom = -1;
        record.action.verb = 14;
        std::memcpy(record.action.p, pattern, std::strlen(pattern) + 1);
        return record;
    }

    std::vector<std::string> log;
    std::unique_ptr<RecordingPresenter> recorder;
};

using Log = std::vector<std::string>;

TEST_F(ObjectTransitionsTest, EveryMoveShowsItsTransitionBeforeItsFirstNotice)
{
    Start({KeyWithTransitions(1)});
    Record();
    const auto then = [](Log frames, std::initializer_list<const char*> events) {
        for (const char* e : events) frames.push_back(e);
        return frames;
    };
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(Take(), then(Frames(kTransitionPickUp), {"E10", "E1"}));
    g_GameObjects.OnKeyUp(kS, 1, 0);
    EXPECT_EQ(Take(), then(Frames(kTransitionStash), {"E11", "E2"}));
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(0));
    EXPECT_EQ(Take(), then(Frames(kTransitionFromBar), {"E12", "E3"}));
    ASSERT_TRUE(g_GameObjects.OnUseObjectAction(UseAction("KEY")));
    EXPECT_EQ(Take(), then(Frames(kTransitionUseOnHotspot), {"E7"}));
    g_GameObjects.OnKeyUp(kSpace, 1, 0);
    EXPECT_EQ(Take(), then(Frames(kTransitionUse), {"E4"}));
    g_GameObjects.OnKeyUp(kSpace, 1, 0);
    EXPECT_EQ(Take(), then(Frames(kTransitionUseNoneLeft), {"E5"}));
    g_GameObjects.OnKeyUp(kD, 1, 0);
    EXPECT_EQ(Take(), then(Frames(kTransitionDrop), {"E13", "E6"}));
    // The uses and the use on a hotspot conceal the held picture while they play.
    EXPECT_FALSE(recorder->heldSeenDuringAnimation);
    EXPECT_FALSE(g_GameObjects.IsHeldPictureConcealed());
    EXPECT_FALSE(IsSpriteAnimationSlotPlaying(0));
    EXPECT_EQ(g_bSynchronousAnimation, 0u);
    ExpectConsistent();
    plat::Msg close;
    EXPECT_FALSE(
        plat::PeekMessage(&close, {0, plat::WM_CLOSE, plat::WM_CLOSE}, plat::PeekMode::Keep));
}

TEST_F(ObjectTransitionsTest, PageAnimationsGoOnWhileATransitionPlays)
{
    Start({KeyWithTransitions(1)});
    // An on-page animation of four frames, a frame every 10 ms, kept by a lock once done.
    WriteFrames("PAGE.TAN", {1, 2, 3, 4});
    char path[kMaxPath];
    ASSERT_TRUE(ResolveTimeFilePath("PAGE.TAN", path, sizeof path));
    SpriteAnimationRequest request;
    request.path = path;
    request.x = 500;
    request.y = 300;
    request.frameDelay = 10;
    request.onPage = 1;
    const int32_t page = CreateSpriteAnimation(request, 1);
    ASSERT_GE(page, 0);
    const TCSpriteAnimation* animation = LockSpriteAnimation(static_cast<uint32_t>(page));
    ASSERT_NE(animation, nullptr);
    // The transition's two frames of 100 ms each: the page animation played to its end
    // meanwhile, and its last frame is on the page.
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(animation->IsPlaying(), 0u);
    EXPECT_EQ(animation->PlayedCount(), 1u);
    EXPECT_EQ(animation->LastShownFrame(), 4);
    EXPECT_EQ(PagePixel(502, 302), 4);
    UnlockSpriteAnimation(animation, nullptr);
}

TEST_F(ObjectTransitionsTest, AnInactiveEngineEndsTheLoop)
{
    Start({KeyWithTransitions(1)});
    g_bAppActive = 0;
    ASSERT_TRUE(Click(0));
    g_bAppActive = 1;
    EXPECT_EQ(Events(), (std::vector<uint32_t>{10, 1}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    for (uint32_t slot = 0; slot < kSpriteAnimationSlots; ++slot)
        EXPECT_EQ(IsSpriteAnimationSlotPlaying(slot), 0u);
    EXPECT_EQ(g_bSynchronousAnimation, 0u);
}

TEST_F(ObjectTransitionsTest, HeldObjectAnimationConcealsThenRemovesOrChangesTheObject)
{
    pubwriter::GameObjectRecipe key = KeyInVariations({"rusty", "shiny"});
    Start({key, Thing("Lamp", 1, 201)});
    WriteFrames("HELD.TAN", {TransitionColour(1, 1), TransitionColour(1, 2)});
    char path[kMaxPath];
    ASSERT_TRUE(ResolveTimeFilePath("HELD.TAN", path, sizeof path));
    struct Case {
        bool remove;
        const char* variation;
        uint32_t state;
        const char* after;
    } cases[] = {{false, "rusty", kObjectHeld, "rusty"}, {true, "shiny", kObjectRemoved, "rusty"}};
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        ASSERT_TRUE(State(0) == kObjectStashed ? g_GameObjects.OnStatusBarClick(0) : Click(0));
        Take();
        recorder->heldSeenDuringAnimation = false;
        // A click waiting in the queue is dropped: the animation took its place.
        ASSERT_TRUE(plat::PostMessage(wnd->Handle(), plat::WM_LBUTTONDOWN, 0, 0));
        ASSERT_TRUE(g_GameObjects.PlayHeldObjectAnimation(path, nullptr, true, c.remove, kAnimX,
                                                          kAnimY, 1, 50, c.variation, 0));
        EXPECT_EQ(Take(), Frames(1));
        EXPECT_FALSE(recorder->heldSeenDuringAnimation);
        EXPECT_EQ(State(0), c.state);
        EXPECT_STREQ(g_GameObjects.StateOf(0)->variation, c.after);
        plat::Msg click;
        EXPECT_FALSE(plat::PeekMessage(&click, {0, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONDOWN},
                                       plat::PeekMode::Keep));
        ExpectConsistent();
        if (!c.remove) g_GameObjects.OnKeyUp(kS, 1, 0);
    }
    // An animation that cannot be made changes nothing.
    ASSERT_TRUE(Click(1));
    EXPECT_FALSE(g_GameObjects.PlayHeldObjectAnimation("D:\\VIVTIME\\NONE.TAN", nullptr, true, true,
                                                       0, 0, 1, 50, nullptr, 0));
    EXPECT_EQ(State(1), kObjectHeld);
    EXPECT_FALSE(g_GameObjects.IsHeldPictureConcealed());
}

TEST_F(ObjectTransitionsTest, ControlFunction71TakesModeDelayAndGroupFromTheirFields)
{
    pubwriter::GameObjectRecipe key = KeyInVariations({"rusty"});
    key.variations[0].pictures.holding = {{2, 0, 0, false, 0, 3}, {2, 0, 0, false, 0, 5}};
    Start({key});
    InstallGameObjectControlFunctions();
    WriteFrames("HELD.TAN", {TransitionColour(1, 1), TransitionColour(1, 2)});
    ASSERT_TRUE(Click(0));
    Record();

    ControlFunctionBlock b;
    std::memset(&b, 0, sizeof b);
    b.window = kMainWindowId;
    b.text = "HELD.TAN";
    b.x = kAnimX;
    b.y = kAnimY;
    b.value = 300;                 // +20: frame delay
    b.handle = kPlayBackward;      // +24: play mode
    b.index = 5;                   // +28: group
    b.width = 3;                   // +32: no field of this code
    std::strcpy(b.page, "rusty");  // +36: variation
    ASSERT_TRUE(plat::IsManualClock());
    EXPECT_EQ(plat::SendMessage(wnd->Handle(), kControlFunctionMessage,
                                kCfPlayHeldGameObjectAnimation, reinterpret_cast<intptr_t>(&b)),
              kCfResultSuccess);
    EXPECT_EQ(Take(), (Log{"F" + std::to_string(TransitionColour(1, 2)),
                           "F" + std::to_string(TransitionColour(1, 1))}));
    ASSERT_EQ(recorder->frameTicks.size(), 2u);
    const uint32_t apart = recorder->frameTicks[1] - recorder->frameTicks[0];
    EXPECT_GE(apart, 300u);
    EXPECT_LT(apart, 320u);
    EXPECT_STREQ(g_GameObjects.StateOf(0)->variation, "rusty");
    EXPECT_EQ(g_GameObjects.StateOf(0)->group, 5u);

    // A sound name that cannot be resolved does not stop the animation.
    const std::string tooLong(300, 's');
    b.pointer = const_cast<char*>(tooLong.c_str());
    EXPECT_EQ(plat::SendMessage(wnd->Handle(), kControlFunctionMessage,
                                kCfPlayHeldGameObjectAnimation, reinterpret_cast<intptr_t>(&b)),
              kCfResultSuccess);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(ObjectTransitionsTest, PanningCursorGoesBackToTheViewsCentre)
{
    Start({KeyWithTransitions(1)});
    g_bPanningMode = 1;
    SetMouseWindow(kMainWindowId);
    plat::SetCursorPos(10, 100);
    ASSERT_TRUE(Click(0));
    const plat::Point centre = wnd->GetVisibleAreaCentre();
    EXPECT_EQ(plat::GetCursorPos().x, centre.x);
    EXPECT_EQ(plat::GetCursorPos().y, centre.y);
    g_bPanningMode = 0;
}

}  // namespace
