// The house devices' fixture: the world's object test with the top bar lent, every opened
// movie or sound given the next handle from 1 on, and the hotspots and images the engine was
// asked to switch.
#pragma once

#include <string>
#include <vector>

#include "game/body/self.h"
#include "interface/control_codes.h"
#include "tests/support/object_fixture.h"

class DeviceTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        auto lend = engine->respond;
        HandOutHandles(*engine, 1);
        engine->respond = [lend, hand = engine->respond](uint32_t code, ControlFunctionBlock* b) {
            lend(code, b);
            hand(code, b);
        };
    }
    // Hotspots switched through code 3 as "name=state", in order.
    std::vector<std::string> Hotspots() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            if (c.code == kCfSetHotspotState)
                out.push_back(std::string(c.block.hotspot) + "=" + std::to_string(+c.block.flag1));
        }
        return out;
    }
    // Image visibility changes through code 11 as "name=visible", in order.
    std::vector<std::string> Images() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            if (c.code == kCfSetImageVisibility)
                out.push_back(std::string(c.block.image) + "=" + std::to_string(+c.block.flag1));
        }
        return out;
    }
    static void MakeCurrent(CFeature* feature) { g_Self.m_pFeature = feature; }
};
