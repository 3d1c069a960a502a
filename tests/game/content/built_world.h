// The world built on the fake engine window, with a data directory that holds the status
// panel's palette, and taken down after the test.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/content/world_build.h"
#include "game/core/engine_fx.h"
#include "platform/files/paths.h"
#include "platform/gfx/palette.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/palette_writer.h"

// The features registered up to the end of the machines' rows, and in the whole world (the
// vents of the air flows, the drains and scrubbers of the water flows after them).
inline constexpr size_t kMachineFeatures = 185;
inline constexpr size_t kFeatures = kMachineFeatures + 7 + 18;

// A grey ramp, so that every entry of a read palette is told apart from an empty buffer.
inline plat::Palette StatusRamp()
{
    plat::Palette palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        const auto v = static_cast<uint8_t>(i);
        palette[i] = {v, static_cast<uint8_t>(255 - v), v, 0};
    }
    return palette;
}

// The data directory, with the status palette, but the world not yet built.
class WorldDataTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        plat::MapDrive('T', dir.path());
        engine->dataDirectory = "T:\\DATA";
        g_EngineFX.Init();
        WriteStatusPalette(pubwriter::BuildRiffPaletteFile(StatusRamp()));
        engine->calls.clear();
    }
    void TearDown() override
    {
        plat::UnmapAllDrives();
        GameTest::TearDown();
    }
    void WriteStatusPalette(const std::vector<uint8_t>& bytes)
    {
        dir.write("DATA/palettes/status/status.pal", std::string(bytes.begin(), bytes.end()));
    }
    vivtest::TempDir dir;
};

class BuiltWorldTest : public WorldDataTest {
protected:
    void SetUp() override
    {
        WorldDataTest::SetUp();
        BuildWorld();
    }
    void TearDown() override
    {
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};
