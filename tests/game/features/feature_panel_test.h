// The fixture of the machines' panel tests: the player's hooks filled, the top bar's messages
// in the journal, and a fake engine that hands out media handles and lends a 640 x 480 surface
// for the panel's text; with the calls a panel makes read back by name.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/feature.h"
#include "interface/control_codes.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"

class FeaturePanelTest : public GameTest {
protected:
    using Names = std::vector<std::string>;

    // The panel's ink, at palette index 8.
    explicit FeaturePanelTest(plat::PaletteEntry ink) : surface(8, ink) {}

    void SetUp() override
    {
        GameTest::SetUp();
        FillPlayerHooks();
        savedBodyHooks = g_FeatureBodyHooks;
        g_FeatureBodyHooks.showMessage = [](uint32_t id) {
            g_journal.push_back("message " + std::to_string(id));
        };
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = surface.dc();
            if (code == kCfLoadWaveSound || code == kCfOpenAVIMovie) b->handle = nextHandle++;
            if (code == kCfOpenAVIMovie) lastMovie = b->handle;
        };
    }
    void TearDown() override
    {
        g_FeatureBodyHooks = savedBodyHooks;
        GameTest::TearDown();
    }

    // The names of the images (codes 10 and 11) or hotspots (code 3) of the calls whose first
    // flag is `flag`.
    Names Named(uint32_t code, uint32_t flag) const
    {
        Names out;
        for (const auto& call : engine->calls) {
            if (call.code != code || uint32_t{call.block.flag1} != flag) continue;
            const char* name = code == kCfSetHotspotState ? call.block.hotspot : call.block.image;
            out.emplace_back(name, strnlen(name, kCfNameSize));
        }
        return out;
    }
    // The visible width of each image drawn with code 10, as "name width".
    Names Painted() const
    {
        Names out;
        for (const auto& call : engine->calls) {
            if (call.code != kCfDisplayImage) continue;
            out.push_back(std::string(call.block.image, strnlen(call.block.image, kCfNameSize)) +
                          " " + std::to_string(uint32_t{call.block.width}) +
                          (call.block.flag1 ? " redraw" : ""));
        }
        return out;
    }
    Names Shown() const { return Named(kCfSetImageVisibility, 1); }
    Names Enabled() const { return Named(kCfSetHotspotState, 1); }
    Names Disabled() const { return Named(kCfSetHotspotState, 0); }
    Names Sounds() const { return engine->Texts(kCfLoadWaveSound); }
    Names Actions() const
    {
        Names out;
        for (const auto& call : engine->calls)
            if (call.code == kCfDoHotspotAction)
                out.emplace_back(call.block.hotspot, strnlen(call.block.hotspot, kCfNameSize));
        return out;
    }
    void Reset()
    {
        engine->calls.clear();
        g_journal.clear();
        surface.Clear();
    }

    LentSurface surface;
    FeatureBodyHooks savedBodyHooks{};
    uint32_t nextHandle = 1;
    // The handle of the last movie opened; all ones before any.
    uint32_t lastMovie = 0xFFFFFFFF;
};
