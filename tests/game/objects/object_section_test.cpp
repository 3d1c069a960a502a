// The world's object section with every kind of object in it.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/baby.h"
#include "game/objects/fruit.h"
#include "game/world/game_object.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// The world's object section carries every kind of object through a save and a load into
// freshly built objects unchanged.
class ObjectSectionTest : public ObjectTest {
protected:
    static void Build()
    {
        g_World.AddGameObject(new CGameObj("kukri", 249, 0, 5.0));
        g_World.AddFruitObject(new CFruit("r3p_1", kFruitRaw, 324, nullptr, 0, 34.61538462,
                                          0.5479452055, 2.0, 2.0, 86400, 172800, 345600, 340));
        g_World.AddGameObject(new CBaby("baby1", 218));
    }
};

TEST_F(ObjectSectionTest, SaveLoadIntoFreshObjectsAndSaveAgainGiveTheSameBytes)
{
    Build();
    g_Timeline.m_dwTime = 70000;
    CGameObj* kukri = g_World.m_objects[0];
    kukri->SetVariant("bloody", -2);
    kukri->OnPickUp();
    g_World.m_objects[1]->OnPickUp();
    g_World.m_objects[2]->OnUse();
    std::vector<uint8_t> first;
    ASSERT_EQ(g_World.Save(first), 1u);

    ResetGameLibrary();
    Build();
    plat::ByteReader in(first.data(), first.size());
    ASSERT_EQ(g_World.Load(in), 1u);
    EXPECT_EQ(g_World.m_objects[0]->m_bCarrying, 1);
    EXPECT_EQ(static_cast<CBaby*>(g_World.m_objects[2])->m_wLifeState, kBabyDead);
    std::vector<uint8_t> second;
    ASSERT_EQ(g_World.Save(second), 1u);
    EXPECT_EQ(second, first);
}

}  // namespace
