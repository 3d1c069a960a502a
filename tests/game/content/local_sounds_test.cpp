// The local sounds of the world build: the objects' two, then the sounds of places, where each
// trigger id is heard and how loud.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/simulation/local_fx.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

class LocalSoundsTest : public BuiltWorldTest {
protected:
    // Positions count from 1. A position outside the list throws from at(), while a sound of
    // another class records a failure and gives null. That failure does not stop the test, so a
    // caller has to check for null before using the result.
    static CLocalWav* Sound(size_t position)
    {
        auto* sound = dynamic_cast<CLocalWav*>(g_World.m_localFX.at(position - 1));
        EXPECT_NE(sound, nullptr) << position;
        return sound;
    }
};

TEST_F(LocalSoundsTest, TheListHoldsTheObjectsSoundsThenThePlacesAndOnlyTheWaterfallIsOn)
{
    // A row that could not be built would leave a line in the log, so an empty log is checked
    // before the positions are trusted.
    EXPECT_TRUE(LogLines().empty());
    // Fatal, as the anchors and the loop below go by position up to 84.
    ASSERT_EQ(g_World.m_localFX.size(), 84u);
    struct Anchor {
        size_t position;
        const char* wave;
        const char* owner;
        const char* site;
        uint16_t id, mode;
        int32_t pageVolume, siteVolume;
        const char* hotspot;
    };
    // The anchors pin the order at both ends and in between, so a row added, lost or moved shows
    // up as a wrong sound at a known position.
    const Anchor anchors[] = {
        {1, "sounds\\objects\\oxyhiss.wav", "ce7", "CE7", 5001, 1, 0, -600, ""},
        {2, "sounds\\objects\\clock.wav", "fph5bed", "PH5", 5000, 1, 0, -600, ""},
        {3, "sounds\\features\\alarm.wav", "fr1probe", "R1", 2001, 1, 0, -600, "fr1probe"},
        {16, "sounds\\rforest\\waterfal.wav", "R1", "R1", 1000, 1, 0, -100, "yWorms"},
        {44, "sounds\\features\\alarm.wav", "fs4probe", "S4BAOBAB", 2027, 1, -200, -600, "js_s4"},
        {81, "sounds\\features\\alarm.wav", "fdb3prob", "DB3", 2039, 1, 0, -600, "js_fdb3pro"},
        {84, "sounds\\features\\hum_loud.wav", "FDB6FAN", "DB6", 9, 1, 0, -500, "FDB6FAN"},
    };
    for (const Anchor& a : anchors) {
        CLocalWav* sound = Sound(a.position);
        ASSERT_NE(sound, nullptr);
        // A rain sound also passes the cast in Sound, so the anchors have to rule it out
        // separately.
        EXPECT_EQ(dynamic_cast<CRainFX*>(sound), nullptr) << a.position;
        EXPECT_STREQ(sound->m_szWave, a.wave) << a.position;
        EXPECT_STREQ(sound->m_szName, a.owner) << a.position;
        // Compares the site object and not its name. The loop further down makes sure that a
        // sound's site is not null, so two nulls cannot pass as a match.
        EXPECT_EQ(sound->m_pSite, g_World.FindSite(a.site)) << a.position;
        EXPECT_EQ(sound->m_wId, a.id) << a.position;
        EXPECT_EQ(sound->m_wMode, a.mode) << a.position;
        EXPECT_EQ(sound->m_lPageVolume, a.pageVolume) << a.position;
        EXPECT_EQ(sound->m_lSiteVolume, a.siteVolume) << a.position;
        EXPECT_STREQ(sound->m_szHotspot, a.hotspot) << a.position;
    }

    size_t rains = 0;
    for (size_t position = 1; position <= 84; ++position) {
        CLocalWav* sound = Sound(position);
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->m_pSite, nullptr) << position;
        // Position 16 is the waterfall among the anchors, and the only sound expected to be on
        // before anything is triggered.
        EXPECT_EQ(sound->m_bOn, position == 16 ? 1 : 0) << position;
        if (dynamic_cast<CRainFX*>(sound)) {
            ++rains;
            EXPECT_STREQ(sound->m_szName, "") << position;
            EXPECT_STREQ(sound->m_szHotspot, "") << position;
            EXPECT_EQ(sound->m_wMode, 0u) << position;
        }
    }
    // The loop accepts either class at any position, so the total is what fixes how many of the 84
    // are rains.
    EXPECT_EQ(rains, 38u);
}

TEST_F(LocalSoundsTest, EachTriggerIdSoundsAtItsSitesAtItsVolumes)
{
    // Site and site volume of every sound an id switches, in list order.
    using Places = std::vector<std::pair<std::string, int32_t>>;
    // Vectors keep list order and repeats, which a set would lose: id 104 is heard twice at R1.
    std::map<uint16_t, Places> heard;
    for (CLocalFX* fx : g_World.m_localFX) {
        auto* sound = dynamic_cast<CLocalWav*>(fx);
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->m_pSite, nullptr);
        heard[sound->m_wId].emplace_back(sound->m_pSite->m_szName, sound->m_lSiteVolume);
    }
    // Only a selection of ids is listed, and an id in the world that is absent here is not
    // checked.
    const std::map<uint16_t, Places> expected = {
        {2009, {{"R4", -600}, {"R10", -600}}},
        {2027, {{"S4", -600}, {"S4BAOBAB", -600}}},
        {101,
         {{"R1", -800}, {"R11", -800}, {"R2", -800}, {"R4", -800}, {"R10", -800}, {"T1", -800}}},
        {103, {{"R7", -800}, {"RHUT", 0}, {"R8", -800}, {"R9", -800}}},
        {104, {{"R1", 0}, {"R1", 0}, {"R2", 0}, {"R4", 0}}},
        // The savannah's first two rains keep the places the rows give them.
        {151, {{"S1", -800}, {"S2", -800}, {"S6", -800}, {"T7", -800}}},
        {152, {{"S3", -800}, {"S4", -800}, {"S4BAOBAB", -10}, {"S5", -800}}},
        {201, {{"O1", 0}, {"O2", 0}, {"T12", 0}}},
        {253,
         {{"CE3", -800},
          {"CE5", -800},
          {"CE6", -800},
          {"CE7", -800},
          {"CE11", -800},
          {"DB5", -800}}},
        {9, {{"DB6", -500}}},
    };
    // Indexing the map adds an empty list for an id that was never heard, so a missing id fails as
    // a mismatch.
    for (const auto& [id, places] : expected) EXPECT_EQ(heard[id], places) << id;
    // The second sound of an alarm plays anywhere at its site.
    EXPECT_EQ(Sound(7)->m_wMode, 2u);
    EXPECT_STREQ(Sound(7)->m_szName, "nowhere");
    EXPECT_STREQ(Sound(7)->m_szHotspot, "fr4probe");
}

TEST_F(LocalSoundsTest, AnIdSwitchesEverySoundOfItsOwnAndNoOther)
{
    // The ids above give 104 four sounds. They stand at positions 30 to 33, and position 16 was on
    // already.
    g_World.StartLocalFX(104);
    std::vector<size_t> on;
    for (size_t i = 0; i < g_World.m_localFX.size(); ++i) {
        if (g_World.m_localFX[i]->m_bOn) on.push_back(i + 1);
    }
    // The waterfall, and R1's two mists with R2's and R4's.
    EXPECT_EQ(on, (std::vector<size_t>{16, 30, 31, 32, 33}));
    // The waterfall answers to id 1000, so stopping 104 must leave it playing.
    g_World.StopLocalFX(104);
    on.clear();
    for (size_t i = 0; i < g_World.m_localFX.size(); ++i) {
        if (g_World.m_localFX[i]->m_bOn) on.push_back(i + 1);
    }
    EXPECT_EQ(on, std::vector<size_t>{16});
}

}  // namespace
