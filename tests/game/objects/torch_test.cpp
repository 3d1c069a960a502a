// The torch: lit on the connected cylinder's oxygen, burning it down, put out and lit again,
// and used on a target or on the club box's door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/torch.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/support/object_fixture.h"

namespace {

constexpr char kFlame[] = "sounds\\objects\\torch.wav";

// A door feature that writes what is applied to it into the journal.
class DoorFeature : public RecordingFeature {
public:
    DoorFeature() : RecordingFeature("fdoor") {}
    void OnApply(CGameObj* object, const char* target) override
    {
        g_journal.push_back(std::string("fdoor OnApply(") + object->m_szName + "," + target + ")");
    }
};

class TorchTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // Waves get handles from 1 on; the top bar keeps its context.
        auto lendBar = engine->respond;
        engine->respond = [lendBar, next = 1u](uint32_t code, ControlFunctionBlock* b) mutable {
            lendBar(code, b);
            if (b && code == kCfLoadWaveSound) b->handle = next++;
        };
        cylinder = new COxygenCylinder("oxy_cyl", 232, nullptr);
        g_World.AddGameObject(cylinder);
        torch = new CTorch("torch", 233);
        g_World.AddGameObject(torch);
        torch->m_pCylinder = cylinder;
        engine->calls.clear();
    }
    void TearDown() override
    {
        g_Self.m_pFeature = nullptr;
        ObjectTest::TearDown();
    }
    size_t FlamesLoaded() const
    {
        size_t n = 0;
        for (const std::string& sound : engine->Texts(kCfLoadWaveSound)) n += sound == kFlame;
        return n;
    }

    COxygenCylinder* cylinder = nullptr;
    CTorch* torch = nullptr;
};

TEST_F(TorchTest, ItDoesNotLightWithoutOxygen)
{
    EXPECT_EQ(torch->m_dwFlags, kObjTooBulky | kObjDropsIntoZone);
    for (COxygenCylinder* feeding : {cylinder, static_cast<COxygenCylinder*>(nullptr)}) {
        torch->m_pCylinder = feeding;
        g_TopBarLastDrawn = {};
        torch->OnUse();
        EXPECT_EQ(g_TopBarLastDrawn.messageId, 180u);
        EXPECT_EQ(FlamesLoaded(), 0u);
        EXPECT_EQ(torch->m_szVariant[0], '\0');
    }
}

TEST_F(TorchTest, PutOutAndLitAgainItPlaysAFreshFlame)
{
    cylinder->m_dOxygen = 2.0;
    torch->OnUse();
    EXPECT_STREQ(torch->m_szVariant, "torchon");
    EXPECT_EQ(torch->m_dwFlame, 1u);
    torch->OnUse();
    EXPECT_STREQ(torch->m_szVariant, "torchoff");
    EXPECT_EQ(torch->m_dwFlame, kTorchNoFlame);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    torch->OnUse();
    EXPECT_STREQ(torch->m_szVariant, "torchon");
    EXPECT_EQ(FlamesLoaded(), 2u);
    EXPECT_EQ(torch->m_dwFlame, 2u);

    // Taken in hand or put away, it goes out and lets its flame go.
    torch->Deselect();
    EXPECT_EQ(torch->m_dwFlame, kTorchNoFlame);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 2u);
}

TEST_F(TorchTest, ItBurnsTheCylinderDownAndGoesOutWhenEmpty)
{
    cylinder->m_dOxygen = 1.0;
    torch->OnUse();
    torch->Update(kGameObjectStartTime + 900);
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 0.5);
    EXPECT_STREQ(torch->m_szVariant, "torchon");
    torch->Update(kGameObjectStartTime + 2700);
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 0.0);
    EXPECT_STREQ(torch->m_szVariant, "torchoff");
    EXPECT_EQ(torch->m_dwFlame, kTorchNoFlame);

    // Lit with its cylinder taken away, it goes out at once.
    cylinder->m_dOxygen = 1.0;
    torch->OnUse();
    torch->m_pCylinder = nullptr;
    torch->Update(kGameObjectStartTime + 2800);
    EXPECT_STREQ(torch->m_szVariant, "torchoff");
    EXPECT_EQ(torch->m_dwFlame, kTorchNoFlame);
}

TEST_F(TorchTest, ReloadedLitItPlaysItsFlameAgain)
{
    cylinder->m_dOxygen = 1.0;
    torch->OnUse();
    torch->m_dwFlame = 77;  // a handle of the engine before the load
    torch->Refresh();
    EXPECT_EQ(torch->m_dwFlame, 2u);
    EXPECT_EQ(FlamesLoaded(), 2u);
}

TEST_F(TorchTest, UsedOnATargetItCostsOxygenAndOnlyTheDoorIsCut)
{
    DoorFeature door;
    g_Self.m_pFeature = &door;
    cylinder->m_dOxygen = 1.5;
    torch->UseOn("YWALL");
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 0.5);
    EXPECT_TRUE(JournalOf("fdoor").empty());
    torch->UseOn("YWALL");
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 0.0);
    g_TopBarLastDrawn = {};
    torch->UseOn("YDOOR");
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 180u);
    EXPECT_EQ(torch->m_bExists, 1);

    // No feature at the door: the torch stays.
    g_Self.m_pFeature = nullptr;
    cylinder->m_dOxygen = 2.0;
    torch->UseOn("YDOOR");
    EXPECT_EQ(torch->m_bExists, 1);
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 1.0);

    g_Self.m_pFeature = &door;
    torch->OnUse();
    ASSERT_EQ(torch->m_dwFlame, 1u);
    torch->UseOn("YDOOR");
    EXPECT_EQ(JournalOf("fdoor"), std::vector<std::string>{"fdoor OnApply(torch,YDOOR)"});
    EXPECT_EQ(torch->m_bExists, 0);
    EXPECT_EQ(torch->m_dwFlame, kTorchNoFlame);
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 1u);
}

}  // namespace
