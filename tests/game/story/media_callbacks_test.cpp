// The three media callbacks, called as the engine calls them: through the pointer the library
// put into the block that created the media.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/media_event.h"
#include "tests/support/game_fixture.h"

namespace {

using Codes = std::vector<uint32_t>;

// A feature that claims the notices it is told to and notes every one it gets.
class MediaFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    uint32_t OnMediaStarted(uint32_t h, uint32_t t) override { return Note("started", h, t); }
    uint32_t OnMediaEnded(uint32_t h, uint32_t t) override { return Note("ended", h, t); }
    uint32_t OnMediaReleased(uint32_t h, uint32_t t) override { return Note("released", h, t); }
    bool HearsMediaAway() const override { return away; }
    uint32_t claims = 0;
    bool away = false;
    std::vector<std::string> notices;

private:
    uint32_t Note(const char* what, uint32_t h, uint32_t t)
    {
        notices.push_back(std::string(what) + " " + std::to_string(h) + "/" + std::to_string(t));
        return claims;
    }
};

class CallbackTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine, 7);
        page = new CPage("R4");
        g_World.AddPage(page);
        g_Self.m_pPage = page;
        feature = new MediaFeature("fr4pump");
        g_World.AddFeature(feature);
    }
    // The callback the library handed the engine with its last open of this code.
    MediaEventCallback CallbackOf(uint32_t code) const
    {
        for (auto it = engine->calls.rbegin(); it != engine->calls.rend(); ++it) {
            if (it->code == code) return it->block.callback;
        }
        return nullptr;
    }
    // A movie played; its handle, and the callback the engine reports it through.
    MediaEventCallback PlayAMovie(uint32_t* handle) const
    {
        g_EngineFX.PlayAvi("movies\\m.avi", 0, 0, 0, 0, "nowhere", 0, 0, 0, 1);
        *handle = g_EngineFX.m_hAvi;
        return CallbackOf(kCfOpenAVIMovie);
    }
    CPage* page = nullptr;
    MediaFeature* feature = nullptr;
};

TEST_F(CallbackTest, AnEndedWaveNobodyClaimsIsReleasedAndACharacterSoundForgotten)
{
    g_EngineFX.PlayWav("sounds\\a.wav", 0, 0);
    MediaEventCallback wave = CallbackOf(kCfLoadWaveSound);
    ASSERT_NE(wave, nullptr);
    g_Self.m_hCharacterSound = 7;
    engine->calls.clear();
    wave(7, kMediaEventStopped, 0);
    EXPECT_EQ(g_Self.m_hCharacterSound, 0xFFFFFFFFu);
    EXPECT_EQ(engine->Codes(), (Codes{kCfReleaseWaveSound}));
    EXPECT_EQ(+engine->calls[0].block.handle, 7u);

    // Without a feature the page alone is asked; with one that claims, nothing is released.
    g_Self.m_pFeature = feature;
    feature->claims = 1;
    engine->calls.clear();
    wave(7, kMediaEventStopped, 0);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(feature->notices, std::vector<std::string>{"ended 7/4"});
}

TEST_F(CallbackTest, AWaveOfThePagesEffectIsClaimedThere)
{
    auto* fx = new CSpotWav("mozzie.wav", 0, 1001, 0u, 1);
    page->AddOccFX(fx);
    fx->Open();
    fx->Play();
    MediaEventCallback wave = CallbackOf(kCfLoadWaveSound);
    engine->calls.clear();
    wave(fx->m_hMedia, kMediaEventStarted, 0);
    wave(fx->m_hMedia, kMediaEventStopped, 0);
    EXPECT_EQ(fx->m_bPlaying, 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(CallbackTest, AReleasedJourneySoundIsForgottenAndNothingElse)
{
    g_Self.m_pFeature = feature;
    g_Self.m_hJourneySound = 9;
    g_EngineFX.PlayWav("sounds\\a.wav", 0, 0);
    MediaEventCallback wave = CallbackOf(kCfLoadWaveSound);
    wave(9, kMediaEventDeleted, 0);
    EXPECT_EQ(g_Self.m_hJourneySound, 0xFFFFFFFFu);
    EXPECT_TRUE(feature->notices.empty());
    wave(10, kMediaEventDeleted, 0);
    wave(10, kMediaEventCreated, 0);
    wave(10, kMediaEventFrameShown, 3);
    wave(10, 77, 0);
    EXPECT_EQ(feature->notices, std::vector<std::string>{"released 10/4"});
}

TEST_F(CallbackTest, AnEndedAnimationIsClosedUnlessTheFeatureKeepsItsAnimations)
{
    uint32_t handle = 0xFFFFFFFF;
    g_EngineFX.PlayAnim("a.tan", &handle, -1, 66, 0, 0, 1, 0, nullptr);
    MediaEventCallback anim = CallbackOf(kCfOpenSpriteAnimation);
    ASSERT_NE(anim, nullptr);
    struct Case {
        const char* what;
        bool withFeature;
        uint32_t flags;
        size_t closes;
    };
    for (const Case& c : {Case{"no feature", false, 0, 1}, Case{"feature", true, 0, 1},
                          Case{"feature keeps them", true, 0x80, 0}}) {
        SCOPED_TRACE(c.what);
        g_Self.m_pFeature = c.withFeature ? feature : nullptr;
        feature->m_dwFlags = c.flags;
        engine->calls.clear();
        anim(handle, kMediaEventStopped, 0);
        EXPECT_EQ(engine->Count(kCfCloseSpriteAnimation), c.closes);
    }
}

TEST_F(CallbackTest, AMovieEndedUnclaimedIsClosedAndAReleaseWakesASleeper)
{
    uint32_t handle = 0;
    MediaEventCallback movie = PlayAMovie(&handle);
    ASSERT_NE(movie, nullptr);
    g_Self.m_pFeature = feature;
    engine->calls.clear();
    movie(handle, kMediaEventStopped, 0);
    EXPECT_EQ(engine->Codes(), (Codes{kCfCloseAVIMovie}));
    EXPECT_EQ(+engine->calls[0].block.handle, handle);
    EXPECT_EQ(feature->notices, std::vector<std::string>{"ended 7/1"});

    g_Self.m_bConscious = 0;
    movie(handle, kMediaEventDeleted, 0);
    EXPECT_EQ(g_EngineFX.m_hAvi, 0xFFFFFFFFu);
    EXPECT_EQ(g_Self.m_bDreamEnded, 1u);
    EXPECT_EQ(feature->notices.size(), 1u);
    g_Self.m_bConscious = 1;
    movie(handle, kMediaEventDeleted, 0);
    EXPECT_EQ(feature->notices.back(), "released 7/1");
    movie(handle, kMediaEventStarted, 0);
    EXPECT_EQ(feature->notices.back(), "started 7/1");

    // Another movie started since is the current one: the one that ended is closed, not it.
    g_EngineFX.m_hAvi = handle + 1;
    engine->calls.clear();
    movie(handle, kMediaEventStopped, 0);
    EXPECT_EQ(engine->Codes(), (Codes{kCfCloseAVIMovie}));
    EXPECT_EQ(+engine->calls[0].block.handle, handle);
}

}  // namespace

// A feature whose sound goes on after the player leaves it (the cave's alarm): the sound's end
// and its release reach it wherever the player is, once each, and anything it leaves is closed
// as before. Whatever its name: a feature that does not hear its media away hears nothing of
// them while the player is elsewhere.
TEST_F(CallbackTest, AWavesEndAndReleaseReachAFeatureThatHearsItsMediaAwayWhereverThePlayerIs)
{
    auto* cave = new MediaFeature("fzz9alarm");
    cave->away = true;
    g_World.AddFeature(cave);
    g_EngineFX.PlayWav("sounds\\a.wav", 0, 0);
    MediaEventCallback wave = CallbackOf(kCfLoadWaveSound);
    ASSERT_NE(wave, nullptr);
    struct Case {
        const char* where;
        CFeature* current;
    };
    for (const Case& c :
         {Case{"no feature", nullptr}, Case{"another feature", feature}, Case{"the cave", cave}}) {
        SCOPED_TRACE(c.where);
        g_Self.m_pFeature = c.current;
        cave->notices.clear();
        feature->notices.clear();
        engine->calls.clear();
        wave(7, kMediaEventStopped, 0);
        wave(7, kMediaEventDeleted, 0);
        EXPECT_EQ(cave->notices, (std::vector<std::string>{"ended 7/4", "released 7/4"}));
        if (c.current != feature) {
            EXPECT_EQ(feature->notices, std::vector<std::string>{});
        }
        EXPECT_EQ(engine->Codes(), (Codes{kCfReleaseWaveSound}));
    }
    // A movie's end and release reach it too.
    uint32_t handle = 0;
    MediaEventCallback movie = PlayAMovie(&handle);
    ASSERT_NE(movie, nullptr);
    g_Self.m_pFeature = feature;
    cave->notices.clear();
    movie(handle, kMediaEventStopped, 0);
    movie(handle, kMediaEventDeleted, 0);
    EXPECT_EQ(cave->notices, (std::vector<std::string>{"ended 8/1", "released 8/1"}));
}
