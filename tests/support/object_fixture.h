// A game test for the carried objects: the top bar lent so that messages show, the body's
// carried weight following pick-ups and drops, and helpers for pages and records.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "game/body/self.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "platform/base/writer.h"
#include "tests/support/game_fixture.h"

class ObjectTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        savedPickUp = g_PlayerLocationHooks.pickUp;
        savedDrop = g_PlayerLocationHooks.drop;
        g_PlayerLocationHooks.pickUp = [](double weight) -> uint32_t {
            g_Self.m_dWeightCarried += weight;
            return 1;
        };
        g_PlayerLocationHooks.drop = [](double weight) -> uint32_t {
            g_Self.m_dWeightCarried -= weight;
            return 1;
        };
        At("R1");
    }
    void TearDown() override
    {
        g_PlayerLocationHooks.pickUp = savedPickUp;
        g_PlayerLocationHooks.drop = savedDrop;
        bar.reset();
        GameTest::TearDown();
    }

    // The player's page, upper case as the body keeps it.
    static void At(const char* page)
    {
        std::memset(g_Self.m_szLocation, 0, sizeof g_Self.m_szLocation);
        std::strncpy(g_Self.m_szLocation, page, sizeof g_Self.m_szLocation - 1);
    }
    // The object's record as the world writes it into its slot.
    static std::vector<uint8_t> Record(CGameObj& object)
    {
        plat::ByteWriter out;
        EXPECT_EQ(object.Save(out), 1u);
        return out.Bytes();
    }

    std::unique_ptr<LentTopBar> bar;
    uint32_t (*savedPickUp)(double) = nullptr;
    uint32_t (*savedDrop)(double) = nullptr;
};
