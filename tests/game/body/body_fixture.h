// The body in the rainforest cel R1 (air 30) on the manual clock, its last update at 08:00.
#pragma once

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/biome_cel.h"
#include "game/world/timeline.h"
#include "interface/control_codes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

class BodyTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        cel = AddRainforestR1(50.0);
        g_Self.m_pCel = cel;
        g_Timeline.m_dwTime = kGameStartTime;
    }
    // One update after `seconds` of game time.
    void Step(uint32_t seconds, uint32_t interactive = 1)
    {
        g_Timeline.m_dwTime += seconds;
        g_Self.Update(interactive);
    }

    // The pages the main window was asked to jump to, in order.
    std::vector<std::string> Jumps() const
    {
        std::vector<std::string> pages;
        for (const auto& call : engine->calls)
            if (call.code == kCfGotoPage) pages.emplace_back(call.block.page);
        return pages;
    }

    CBiomeCel* cel = nullptr;
};
