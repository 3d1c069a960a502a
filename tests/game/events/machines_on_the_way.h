// The site rows with the player at R4, and machines standing on its way to R10, for the tests
// of what a click on a way does.
#pragma once

#include <memory>

#include "game/features/gate.h"
#include "game/features/hatch.h"
#include "game/world/world.h"
#include "tests/game/world/site_rows.h"

// A gate at R4 whose way through leads along L_R4R10, open or shut.
inline CGate* GateOnTheWay(const SiteRows& rows, bool open)
{
    auto* gate = new CGate("fr4gate", 0x4, "fr4gate", "gateclosed", "js_r10");
    gate->m_bOpen = open ? 1 : 0;
    g_World.AddFeature(gate);
    rows.r4->m_features.push_back(gate);
    return gate;
}

// A hatch at R4 into R10 as its tunnel, so that it stands on L_R4R10; open or closed.
inline CHatch* HatchOnTheWay(const SiteRows& rows, bool open)
{
    auto* hatch = new CHatch("fr4htch", 0x8, 50, "js_r10", open ? 1 : 0);
    g_World.AddFeature(hatch);
    rows.r4->m_features.push_back(hatch);
    rows.r10->m_pFeature = hatch;
    return hatch;
}

// The player stands at R4 with energy to walk; the top bar is lent.
class AtR4Test : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        Stand(rows.r4);
        g_Self.m_dEnergy = 50;
        engine->calls.clear();
    }
    void TearDown() override
    {
        bar.reset();
        SiteRowsTest::TearDown();
    }

    std::unique_ptr<LentTopBar> bar;
};
