// A saved game's library block at the game's scale: every list filled to the count the world
// build makes (rows repeated under new names, small stand-ins for the classes not built yet).
// A round appends the block to a fresh file that holds a 1352-byte engine part and loads it
// back (save's bringing the world up to date left out); the peer appends and reads the same
// 179017 bytes with plain fwrite and fread. The budget is twice the peer; the ratio is printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/objects/fuse.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr size_t kEnginePart = 1352;

// A local sound's record stands in: its id.
class BenchLocalFX : public CLocalFX {
public:
    explicit BenchLocalFX(uint16_t id) : CLocalFX(id) {}
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Save(plat::ByteWriter& out) override
    {
        out.WriteU32(m_wId);
        return 1;
    }
    uint32_t Load(plat::ByteReader& slot) override
    {
        uint32_t id = 0;
        return slot.ReadU32(id);
    }
    void Dump() override {}
    void StartById(uint16_t) override {}
    void Stop() override {}
    void StopById(uint16_t) override {}
    void Play() override {}
    void Silence() override {}
};

// An object's 64-byte record stands in: its flags and weight, then zeros.
class BenchObject : public CFuse {
public:
    explicit BenchObject(const char* name) : CFuse(name, 0, 0, 0) { m_dWeight = 1.0; }
    uint32_t Save(plat::ByteWriter& out) override
    {
        out.WriteU32(m_dwFlags);
        out.WriteF64(m_dWeight);
        out.WriteZeros(52);
        return 1;
    }
    uint32_t Load(plat::ByteReader& slot) override
    {
        uint32_t flags = 0;
        double weight = 0.0;
        if (!slot.ReadU32(flags) || !slot.ReadF64(weight)) return 0;
        m_dwFlags = flags;
        m_dWeight = weight;
        return 1;
    }
};

std::string Name(const char* prefix, size_t n)
{
    char name[12];
    std::snprintf(name, sizeof name, "%s%zu", prefix, n);
    return name;
}

void BuildWorld()
{
    const BiomeCelState state = {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0};
    for (size_t i = 0; i < 38; ++i) {
        const std::string name = i == 0 ? "O1" : Name("R", i);
        auto* tank = new CWaterTank(name.c_str(), 0, 1.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2);
        g_World.AddWaterTank(tank);
        auto* cel =
            new CBiomeCel(name.c_str(), 0, &g_RainforestBiome, 1.0, state, tank, nullptr, 0);
        g_RainforestBiome.AddCel(cel);
        g_World.AddBiomeCel(cel);
    }
    g_World.AddWaterTank(new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0));
    while (g_World.m_waterTanks.size() < 66) {
        g_World.AddWaterTank(new CWaterTank(Name("W", g_World.m_waterTanks.size()).c_str(), 1, 1.0,
                                            50.0, 10.0, 8.0, 3.0, 20.0, 0.5));
    }
    for (size_t i = 0; i < 107; ++i) {
        g_World.AddAirFlow(CAirFlow::Create(Name("R", 1 + i % 37).c_str(),
                                            Name("R", 1 + (i + 1) % 37).c_str(), 41, 1.0, 1, 1, 0.0,
                                            nullptr, 0.0, nullptr));
    }
    for (size_t i = 0; i < 125; ++i) {
        g_World.AddWaterFlow(
            CWaterFlow::Create(Name("W", 39 + i % 27).c_str(), "R1", 100, 0.025, 1, 0.0, -1.0, 0));
    }
    for (size_t i = 0; i < 84; ++i) g_World.AddLocalFX(new BenchLocalFX(static_cast<uint16_t>(i)));
    for (size_t i = 0; i < 224; ++i) {
        g_World.AddFX(new CSpotWav(Name("s", i).c_str(), 0, static_cast<uint16_t>(i), 0, 1));
    }
    for (size_t i = 0; i < 93; ++i) {
        g_World.AddSite(new CSite(Name("X", i).c_str(), 300, 0, &g_RainforestBiome,
                                  g_World.m_biomeCels[i % 38], 0, 0, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    for (size_t i = 0; i < 67; ++i) g_World.AddPlant(new CPlant(Name("p", i).c_str(), 0));
    for (size_t i = 0; i < 210; ++i) g_World.AddFeature(new CFeature(Name("f", i).c_str(), 0, 0));
    for (size_t i = 0; i < 423; ++i) g_World.AddGameObject(new BenchObject(Name("o", i).c_str()));
}

// A fresh file with the engine's part; the caller appends.
FILE* FreshFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    static const std::vector<uint8_t> engine(kEnginePart, 0);
    std::fwrite(engine.data(), 1, engine.size(), file);
    return file;
}

std::string ScratchPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    path += '/';
    path += name;
    return path;
}

void BM_LibraryBlock(benchmark::State& state)
{
    if (g_World.m_biomeCels.empty()) BuildWorld();
    const std::string path = ScratchPath("bench_world_save.sav");
    std::vector<uint8_t> block;
    for (auto _ : state) {
        // Save's own writing, less its bringing the world up to date.
        FILE* file = FreshFile(path);
        block.clear();
        g_GameProgress.WriteBlock(block);
        std::fwrite(block.data(), 1, block.size(), file);
        std::fclose(file);
        file = std::fopen(path.c_str(), "rb");
        std::fseek(file, kEnginePart, SEEK_SET);
        if (!g_GameProgress.Load(file)) state.SkipWithError("the block was refused");
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LibraryBlock);

void BM_PlainBytes(benchmark::State& state)
{
    const std::string path = ScratchPath("bench_world_save_peer.sav");
    std::vector<uint8_t> bytes(kSavedGameBlockSize, 1);
    for (auto _ : state) {
        FILE* file = FreshFile(path);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        file = std::fopen(path.c_str(), "rb");
        std::fseek(file, kEnginePart, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainBytes);

// Prints the ratio of the two rounds' times after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "BM_LibraryBlock") block_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_PlainBytes") peer_ = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (peer_ > 0.0)
            std::printf("ratio (block / plain bytes, budget 2): %.2f\n", block_ / peer_);
    }

private:
    double block_ = 0.0;
    double peer_ = 0.0;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
