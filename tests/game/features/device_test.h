// The house devices' fixture: the world's object test with the top bar lent, every opened
// movie or sound given the next handle from 1 on, and the hotspots and images the engine was
// asked to switch.
#pragma once

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/feature.h"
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
    std::vector<std::string> Hotspots() const { return Switched(kCfSetHotspotState); }
    // Image visibility changes through code 11 as "name=visible", in order.
    std::vector<std::string> Images() const { return Switched(kCfSetImageVisibility); }
    static void MakeCurrent(CFeature* feature) { g_Self.m_pFeature = feature; }
    // A record as it stands in its slot of a saved game: padded with zero bytes.
    static std::vector<uint8_t> Slot(std::vector<uint8_t> record)
    {
        record.resize(kFeatureRecordSize);
        return record;
    }

private:
    std::vector<std::string> Switched(uint32_t code) const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            if (c.code != code) continue;
            const char* name = code == kCfSetHotspotState ? c.block.hotspot : c.block.image;
            out.push_back(std::string(name) + "=" + std::to_string(+c.block.flag1));
        }
        return out;
    }
};
