// The body in the rainforest cel R1 (air 30) on the manual clock, its last update at 08:00.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/biome_cel.h"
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

// The body with a lent top bar (help off), handles for every sound and animation it opens,
// and readers of what it played and flashed.
class BodyMediaTest : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        engine->respond = [this, next = uint32_t{1}](uint32_t code,
                                                     ControlFunctionBlock* b) mutable {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = bar->dc;
            if (code == kCfLoadWaveSound || code == kCfOpenSpriteAnimation) b->handle = next++;
        };
    }
    void TearDown() override
    {
        bar.reset();
        BodyTest::TearDown();
    }

    // The sound files loaded, in order.
    std::vector<std::string> Sounds() const { return engine->Texts(kCfLoadWaveSound); }
    // The flashes and fades toward a colour, as "r,g,b speed percent" with " back" for a flash.
    std::vector<std::string> Flashes() const
    {
        std::vector<std::string> out;
        for (const auto& call : engine->calls) {
            if (call.code != kCfFadePaletteToColour) continue;
            const uint32_t colour = call.block.handle, speed = call.block.value;
            const uint32_t back = call.block.flag1;
            const int32_t percent = call.block.window;
            char text[64];
            std::snprintf(text, sizeof text, "%u,%u,%u %u %d%s", colour & 0xFF,
                          (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, speed, percent,
                          back ? " back" : "");
            out.emplace_back(text);
        }
        return out;
    }
    // The pan-reporting switches, in order.
    std::vector<uint32_t> PanReporting() const
    {
        std::vector<uint32_t> out;
        for (const auto& call : engine->calls)
            if (call.code == kCfSetPanReporting) {
                const uint32_t on = call.block.flag1;  // the block is packed: copy it out
                out.push_back(on);
            }
        return out;
    }
    // The messages the top bar was asked to show.
    uint32_t Message() const { return g_Self.m_nMessageID; }

    std::unique_ptr<LentTopBar> bar;
};
