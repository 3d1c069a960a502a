// What the three players share when their table is full: an object evicted for a new one may,
// from inside its deleted notification, have a new object made; both callers keep a slot of
// their own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "tests/engine/media/avi_movie_fixture.h"
#include "tests/support/wave_kit.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

class MediaEvictionTest : public AviMovieFixture {
protected:
    void TearDown() override
    {
        DestroyAllSpriteAnimations();
        g_aSpriteAnimations.FreeSetAside();
        DestroyAllWaveSounds();
        g_aWaveSounds.FreeSetAside();
        s_make = nullptr;
        s_lock = nullptr;
        AviMovieFixture::TearDown();
    }

    // Makes one object of the player under test with the notification function given, and
    // locks one.
    static std::function<int32_t(MediaEventCallback)> s_make;
    static std::function<void(int32_t)> s_lock;
    static int32_t s_inner;
    // The first deleted notification makes a new object from inside it and holds it, as the
    // control functions do.
    static void MakeOneWhenDeleted(uint32_t, uint32_t event, uint32_t)
    {
        if (event != kMediaEventDeleted || s_inner != kNoMediaHandle) return;
        s_inner = s_make(nullptr);
        if (s_inner != kNoMediaHandle) s_lock(s_inner);
    }
};

std::function<int32_t(MediaEventCallback)> MediaEvictionTest::s_make;
std::function<void(int32_t)> MediaEvictionTest::s_lock;
int32_t MediaEvictionTest::s_inner = kNoMediaHandle;

TEST_F(MediaEvictionTest, AnObjectMadeInsideTheEvictedOnesDeletionKeepsItsOwnSlot)
{
    const std::string movie = WriteMovie("a.avi", MovieRecipe{});
    const std::string wave = WaveSoundKit::Write("C:\\MOVIES\\tone.wav", WaveSoundKit::Tone(100));
    pubwriter::Tan tan;
    tan.width = 8;
    tan.height = 4;
    tan.frames.assign(2, std::vector<uint8_t>(32, 7));
    ASSERT_TRUE(pubwriter::WriteTan(HostPath("C", "MOVIES/a.tan"), tan));
    const std::string anim = "C:\\MOVIES\\a.tan";

    const struct Player {
        const char* name;
        uint32_t slots;
        std::function<int32_t(MediaEventCallback)> make;
        std::function<bool(int32_t)> exists;
        std::function<void(int32_t)> lock;
    } players[] = {
        {"wave sounds", kWaveSoundSlots,
         [&](MediaEventCallback callback) {
             return CreateWaveSound(wave.c_str(), 0, 0, 1, 0, callback, 0, 0, 0);
         },
         [](int32_t h) { return GetWaveSound(static_cast<uint32_t>(h)) != nullptr; },
         [](int32_t h) { LockWaveSound(static_cast<uint32_t>(h)); }},
        {"movies", kAviMovieSlots,
         [&](MediaEventCallback callback) {
             return CreateAviMovie(movie.c_str(), kX, kY, -1, callback, 0, 0, 0, palette.data());
         },
         [](int32_t h) { return GetAviMovie(static_cast<uint32_t>(h)) != nullptr; },
         [](int32_t h) { LockAviMovie(static_cast<uint32_t>(h)); }},
        {"sprite animations", kSpriteAnimationSlots,
         [&](MediaEventCallback callback) {
             SpriteAnimationRequest request;
             request.path = anim.c_str();
             request.callback = callback;
             return CreateSpriteAnimation(request, 0);
         },
         [](int32_t h) { return GetSpriteAnimation(static_cast<uint32_t>(h)) != nullptr; },
         [](int32_t h) { LockSpriteAnimation(static_cast<uint32_t>(h)); }},
    };
    for (const Player& p : players) {
        SCOPED_TRACE(p.name);
        s_make = p.make;
        s_lock = p.lock;
        s_inner = kNoMediaHandle;
        // A full table of stopped objects; the first is evicted for the next one.
        for (uint32_t i = 0; i < p.slots; ++i)
            ASSERT_EQ(p.make(i == 0 ? MakeOneWhenDeleted : nullptr), static_cast<int32_t>(i));
        const int32_t outer = p.make(nullptr);
        ASSERT_NE(s_inner, kNoMediaHandle) << "made inside the deleted notification";
        ASSERT_NE(outer, kNoMediaHandle);
        EXPECT_NE(outer, s_inner) << "two callers, one slot";
        EXPECT_TRUE(p.exists(s_inner));
        EXPECT_TRUE(p.exists(outer));
    }
}

}  // namespace
