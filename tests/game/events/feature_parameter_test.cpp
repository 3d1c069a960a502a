// The console's feature values: set and get by feature name and id.
#include <gtest/gtest.h>

#include "game/events/event_handlers.h"
#include "game/world/feature.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "tests/support/game_fixture.h"

namespace {

class FeatureParameterTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        pump = new CFeature("fbr3watpmp", 0, 0);
        pump->m_dPowerUsage = 0.01;
        g_World.AddFeature(pump);
    }
    CFeature* pump = nullptr;
};

TEST_F(FeatureParameterTest, SetGoesToTheNamedFeature)
{
    EXPECT_EQ(SetFeatureParameter(nullptr, FEATURE_ON, 1, 0.0), 0u);
    EXPECT_EQ(SetFeatureParameter("nosuch", FEATURE_ON, 1, 0.0), 0u);
    EXPECT_EQ(pump->m_bOn, 0);
    EXPECT_EQ(SetFeatureParameter("FBR3WATPMP", FEATURE_ON, 1, 0.0), 1u);
    EXPECT_EQ(pump->m_bOn, 1);

    // Id 4 is refused and runs no Update.
    g_Timeline.m_dwTime = 40000;
    pump->m_dwTimeLastUpdate = 30000;
    EXPECT_EQ(SetFeatureParameter("fbr3watpmp", 4, 1, 0.0), 0u);
    EXPECT_EQ(pump->m_dwTimeLastUpdate, 30000u);

    // The window length sums in 32 bits whatever the value.
    pump->m_dwTimeActivate = 3600;
    EXPECT_EQ(SetFeatureParameter("fbr3watpmp", FEATURE_DAILY_TIME_LIMIT, -7200, 0.0), 1u);
    EXPECT_EQ(pump->m_dwTimeDeactivate, (3600u + 0xFFFFE3E0u) % 86400u);
}

TEST_F(FeatureParameterTest, GetWritesOnlyTheSlotTheIdUses)
{
    pump->m_bOn = 1;
    pump->m_bActive = 1;
    int32_t i = -1;
    double d = -1.0;
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_ON, &i, &d), 1u);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(d, -1.0);
    i = -1;
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_POWER_USAGE, &i, &d), 1u);
    EXPECT_DOUBLE_EQ(d, 36.0);
    EXPECT_EQ(i, -1);

    // No name, no feature, a refused id, or no slot for the value: 0 and nothing written.
    d = -1.0;
    EXPECT_EQ(GetFeatureParameter(nullptr, FEATURE_ON, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("nosuch", FEATURE_ON, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", 4, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_ON, nullptr, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_POWER_USAGE, &i, nullptr), 0u);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(d, -1.0);
}

}  // namespace
