// The switching ids of the built world: every id a machine carries finds the effects, flows or
// sounds it switches, and the few ids that switch nothing are exactly the known ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/features/air_mixer.h"
#include "game/features/box.h"
#include "game/features/fan.h"
#include "game/features/fire.h"
#include "game/features/fountain.h"
#include "game/features/hatch.h"
#include "game/features/heater.h"
#include "game/features/lung_control.h"
#include "game/features/mister.h"
#include "game/features/rain_machine.h"
#include "game/features/water_pump.h"
#include "game/features/water_purifier.h"
#include "game/features/water_sensors.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_flow.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

// The lists an id can switch members of.
enum Target : unsigned {
    kEffects = 1,     // spot effects of pages and sites
    kSiteSounds = 2,  // the spot effects that belong to a site
    kAirFlows = 4,
    kWaterFlows = 8,
    kSounds = 16,      // local sounds with the id itself
    kSoundAbove = 32,  // local sounds with the id plus one, as a probe's alarm starts them
};

bool Finds(Target target, uint16_t id)
{
    const auto some = [](const auto& list, auto carries) {
        return std::any_of(list.begin(), list.end(), carries);
    };
    switch (target) {
        case kEffects:
            return some(g_World.m_FX, [id](const CSpotFX* fx) { return fx->m_wOwnerId == id; });
        case kSiteSounds:
            return some(g_World.m_sites, [id](const CSite* site) {
                return std::any_of(site->m_FX.begin(), site->m_FX.end(),
                                   [id](const CSpotFX* fx) { return fx->m_wOwnerId == id; });
            });
        case kAirFlows:
            return some(g_World.m_airflows,
                        [id](const CAirFlow* flow) { return flow->m_wId == id; });
        case kWaterFlows:
            return some(g_World.m_waterflows,
                        [id](const CWaterFlow* flow) { return flow->m_wId == id; });
        case kSounds:
            return some(g_World.m_localFX, [id](const CLocalFX* fx) { return fx->m_wId == id; });
        case kSoundAbove:
            return some(g_World.m_localFX,
                        [id](const CLocalFX* fx) { return fx->m_wId == id + 1; });
    }
    return false;
}

const struct {
    Target target;
    const char* name;
} kTargets[] = {{kEffects, "effect"},     {kSiteSounds, "site sound"},
                {kAirFlows, "air flow"},  {kWaterFlows, "water flow"},
                {kSounds, "local sound"}, {kSoundAbove, "local sound one above"}};

bool SwitchesNothing(uint16_t id)
{
    return std::none_of(std::begin(kTargets), std::end(kTargets),
                        [id](const auto& t) { return Finds(t.target, id); });
}

// An id as a feature of the world carries it; a feature that was not built has none.
struct Carried {
    std::string feature;
    const CFeature* built;
    uint16_t id;
};
using Gather = std::function<std::vector<Carried>()>;

// The ids of every feature of class T, as `ids` reads them.
template <class T>
Gather OfClass(std::function<std::vector<uint16_t>(const T&)> ids)
{
    return [ids] {
        std::vector<Carried> carried;
        for (const CFeature* feature : g_World.m_features) {
            const auto* member = dynamic_cast<const T*>(feature);
            if (!member) continue;
            for (uint16_t id : ids(*member)) carried.push_back({feature->m_szName, feature, id});
        }
        return carried;
    };
}

template <class T>
Gather OwnId()
{
    return OfClass<T>([](const T& f) { return std::vector<uint16_t>{f.m_wId}; });
}

// The features of these names, found or not, with the id of the feature base.
Gather Named(std::initializer_list<const char*> names)
{
    std::vector<std::string> list(names.begin(), names.end());
    return [list] {
        std::vector<Carried> carried;
        for (const std::string& name : list) {
            const CFeature* feature = g_World.FindFeature(name.c_str());
            carried.push_back({name, feature, feature ? feature->m_wId : uint16_t{0}});
        }
        return carried;
    };
}

// What a kind of machine switches with the id it carries, and the range of its ids that switch
// nothing at all (empty when lo > hi).
struct Switching {
    const char* what;
    Gather carried;
    unsigned targets;
    uint16_t orphansFrom = 1, orphansTo = 0;
};

const Switching kSwitching[] = {
    {"fan group", OfClass<CFan>([](const CFan& f) { return std::vector<uint16_t>{f.m_wGroupId}; }),
     kAirFlows},
    {"probe alarm", OfClass<CSensor>([](const CSensor& f) {
         // A lung control is a sensor too, but its ids name air flows.
         if (dynamic_cast<const CLungControl*>(&f)) return std::vector<uint16_t>{};
         return std::vector<uint16_t>{f.m_wId};
     }),
     kEffects | kSoundAbove, 2044, 2044},
    {"rain", OwnId<CRainMachine>(), kWaterFlows | kSounds},
    {"mist", OwnId<CMister>(), kWaterFlows | kSounds | kEffects},
    {"purifier", OwnId<CWaterPurifier>(), kWaterFlows},
    {"pump", OfClass<CWaterPump>([](const CWaterPump& f) {
         if (dynamic_cast<const CWaterPurifier*>(&f)) return std::vector<uint16_t>{};
         return std::vector<uint16_t>{f.m_wId};
     }),
     kWaterFlows},
    {"lung", OfClass<CLungControl>([](const CLungControl& f) {
         return std::vector<uint16_t>{f.m_wId, f.m_wFlowId2};
     }),
     kAirFlows},
    {"fountain", OwnId<CFountain>(), kEffects},
    {"fire", OwnId<CFire>(), kEffects},
    {"mixer", OwnId<CAirMixer>(), kSiteSounds, 27, 31},
    {"hatch", OwnId<CHatch>(), kAirFlows, 57, 59},
    {"box", OwnId<CBox>(), kAirFlows, 62, 65},
    {"heater", OwnId<CHeater>(), 0, 3000, 3004},
    {"tank sensor", OwnId<CTankSensor>(), 0, 2500, 2705},
};

const Switching kPhones = {"phone", Named({"fph8vidpho", "fce9vidpho"}), kEffects, 4001, 4001};

void ExpectPairings(const Switching& row)
{
    SCOPED_TRACE(row.what);
    const std::vector<Carried> carried = row.carried();
    EXPECT_FALSE(carried.empty());
    for (const Carried& c : carried) {
        SCOPED_TRACE(c.feature + " " + std::to_string(c.id));
        ASSERT_NE(c.built, nullptr) << "not built";
        const bool orphan = c.id >= row.orphansFrom && c.id <= row.orphansTo;
        EXPECT_EQ(SwitchesNothing(c.id), orphan);
        if (orphan) continue;
        for (const auto& t : kTargets) {
            if (row.targets & t.target) {
                EXPECT_TRUE(Finds(t.target, c.id)) << "finds no " << t.name;
            }
        }
    }
    // Nothing at all answers to the orphans' range, not only to the ids carried in it.
    for (uint32_t id = row.orphansFrom; id <= row.orphansTo; ++id) {
        EXPECT_TRUE(SwitchesNothing(static_cast<uint16_t>(id))) << id;
    }
}

class WorldIdsTest : public BuiltWorldTest {};

TEST_F(WorldIdsTest, EverySwitchingIdFindsWhatItSwitchesAndOnlyTheKnownOnesSwitchNothing)
{
    for (const Switching& row : kSwitching) ExpectPairings(row);
    if (g_World.FindFeature("fce9vidpho") == nullptr) {
        GTEST_SKIP() << "the club's video phone is not built yet";
    }
    ExpectPairings(kPhones);
}

}  // namespace
