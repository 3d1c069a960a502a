// The library's block of a saved game and its world section: the layout, a round trip through
// a fresh world, the loads refused whole, and the records that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/dat_player.h"
#include "game/features/db6_cave.h"
#include "game/features/insects.h"
#include "game/features/lift.h"
#include "game/features/medical_scanner.h"
#include "game/features/pod.h"
#include "game/features/thermos.h"
#include "game/features/video_player.h"
#include "game/features/water_sensors.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/tracker.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/simulation/sensor.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"
#include "platform/base/writer.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_reset.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_rows.h"

namespace {

// The version word at 113 and the milestones word at 117 take four bytes each, so the world
// section begins at 117 + 4 = 121.
constexpr size_t kWorld = 121;  // the world section's offset in the block
// Whatever follows the world section is addressed as kWorld + kW plus an offset: the clock's time
// at 4, the SELF mark at 16, the chase deadline at 616 and the palette-lock owner at 632.
constexpr size_t kW = kWorldSectionSize;

// Copies the bytes instead of casting the pointer, because offsets such as 113 are not aligned for
// a 32-bit read. The offset is not checked: the caller must leave four bytes from it inside the
// block.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
double F64At(const std::vector<uint8_t>& b, size_t at)
{
    double v = 0;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}
// Overwrites four bytes in place and leaves the length alone, so a damaged block differs from the
// good one in that field and not in its size.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}
void PutF64(std::vector<uint8_t>& b, size_t at, double v)
{
    std::memcpy(b.data() + at, &v, 8);
}
// Takes exactly n bytes, so the marks in the block need no terminating zero, and a zero inside the
// range would be kept and fail the comparison.
std::string TextAt(const std::vector<uint8_t>& b, size_t at, size_t n)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

// Holds a small world with at least one object for most kinds of record. A test takes the block of
// one state, damages or reloads it, and compares blocks taken before and after. That comparison
// covers the saved bytes alone; fields outside the block have to be checked one by one.
class SavedGameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        BuildWorld();
    }

    // The same objects in the same order every time, as the world set-up builds them.
    void BuildWorld()
    {
        // Records are found by their place in a list, not by name, so a changed order here moves
        // them to other offsets. The layout test counts on r4 being the first site saved, and on
        // fx and object being the first of their kinds.
        r1 = AddRainforestR1(80.0);
        AddOceanO1();
        r4 = new RecordingSite("R4", &g_RainforestBiome);
        r4->m_nNameId = 303;
        g_World.AddSite(r4);
        g_World.AddSite(new RecordingSite("R10", &g_RainforestBiome));
        fx = new RecordingSpotFX("r1fx", 7, 0, 0);
        g_World.AddFX(fx);
        probe = AddProbeFr1(r1);
        object = new RecordingObjectOf<CFuse>("fuse1", 0);
        g_World.AddGameObject(object);
        g_World.AddPlant(new CPlant("p1", 0));
        // 28800 seconds are 8 hours, which is the "Day 1, 08:00" that the description test
        // expects.
        g_Timeline.m_dwTime = 28800;
        g_Timeline.m_dwTimeOfDay = 28800;
        g_Timeline.m_dwDay = 1;
        g_Timeline.UpdateDate();
    }
    // Clears the globals before building, so nothing of the old world can make a load look
    // successful. The fixture's pointers are set to the new objects; a copy of one taken before
    // this call still names an object of the earlier world.
    void RebuildFreshWorld()
    {
        ResetGameGlobals();
        BuildWorld();
    }

    // A value changed in every part the block carries.
    void ChangeEverything()
    {
        // The values differ from one another, so a field written to a neighbour's place fails the
        // layout checks instead of passing by chance.
        g_GameProgress.m_dwMilestones = 0x00A5;
        g_World.m_dBlueSky = 0.25;
        g_World.m_dwPowerFlags = 0x12345678;
        g_World.m_dWindSpeedMax = 33.0;
        g_World.m_dwAccessBits = 0x11;
        g_World.m_dwRainforestPaths = 0x22;
        g_World.m_dwSavannahPaths = 0x33;
        // This value equals the field's own offset in the world section. The round trip later puts
        // 168 at offset 168, so the number read back tells which of the two places it came from.
        g_World.m_dwTimeLastAirFlowsUpdate = 156;
        r1->m_dHumidity = 61.5;
        g_World.m_waterTanks[0]->m_dTemp = 31.25;
        r4->m_dwFlags = 0x55;
        r4->m_wState = 3;
        fx->m_bOn = 1;
        probe->m_dAirTempReading = 19.5;
        object->m_dwFlags = 0x99;
        // Five whole days and one hour make 435600 seconds. Days count from 1, so this moment lies
        // in day 6.
        g_Timeline.m_dwTime = 5 * 86400 + 3600;
        g_Timeline.m_dwDay = 6;
        g_Self.m_dHydration = 12.5;
        g_Self.m_pSite = r4;
        g_SubTechHandler.m_dwChaseDeadline = 4242;
        g_EngineFX.m_wPaletteLockOwner = 9;
    }

    // Serves both as the saved game to load and as a snapshot of the running one. A failed write
    // is reported but does not stop the test, and the caller then gets whatever bytes were
    // written.
    std::vector<uint8_t> Block()
    {
        std::vector<uint8_t> block;
        EXPECT_EQ(g_GameProgress.WriteBlock(block), 1u);
        return block;
    }

    CBiomeCel* r1 = nullptr;
    CSite* r4 = nullptr;
    RecordingSpotFX* fx = nullptr;
    CSensor* probe = nullptr;
    RecordingObjectOf<CFuse>* object = nullptr;
};

// Saves a changed world, checks the offsets, loads the block into a fresh world and saves again.
// Equal bytes show that each saved field was both written and read back, including those with no
// check of their own here.
TEST_F(SavedGameTest, RoundTripThroughAFreshWorldWritesTheSameBlock)
{
    ChangeEverything();
    std::vector<uint8_t> saved = Block();
    ASSERT_EQ(saved.size(), kSavedGameBlockSize);
    // The layout, pinned.
    EXPECT_EQ(TextAt(saved, 0, 13), "ZUM IS A YOYO");
    EXPECT_EQ(U32At(saved, 113), 35u);
    EXPECT_EQ(U32At(saved, 117), 0xA5u);
    EXPECT_EQ(F64At(saved, kWorld + 0), 0.25);
    EXPECT_EQ(U32At(saved, kWorld + 92), 0x12345678u);
    EXPECT_EQ(U32At(saved, kWorld + 156), 156u);
    EXPECT_EQ(U32At(saved, kWorld + 176), 0x11u);
    EXPECT_EQ(U32At(saved, kWorld + 184), 0x33u);
    // The last path word ends at 184 + 4 = 188 and the first cel's record begins at 256; the gap
    // between them must be written as zeros, not left with stray bytes.
    for (size_t i = 188; i < 256; ++i) ASSERT_EQ(saved[kWorld + i], 0) << i;
    EXPECT_EQ(U32At(saved, kWorld + 16640), 0x55u);               // the first site's flags
    EXPECT_EQ(U32At(saved, kWorld + 58753), 1u);                  // the first spot effect's m_bOn
    EXPECT_EQ(U32At(saved, kWorld + 145473), 0x99u);              // the first object's record
    EXPECT_EQ(U32At(saved, kWorld + kW + 4), 5u * 86400 + 3600);  // the clock's time
    EXPECT_EQ(TextAt(saved, kWorld + kW + 16, 4), "SELF");
    EXPECT_EQ(U32At(saved, kWorld + kW + 616), 4242u);  // the chase deadline
    EXPECT_EQ(saved[kWorld + kW + 632], 9);             // the palette-lock owner
    EXPECT_EQ(TextAt(saved, kSavedGameBlockSize - 7, 7), "THE END");
    // The first cel's and tank's records begin their lists.
    plat::ByteWriter cel;
    // Saving the cel by itself gives the bytes expected at offset 256. The comparison runs for the
    // length of that record, so any filling behind it in the slot is not looked at.
    r1->Save(cel);
    EXPECT_EQ(0, std::memcmp(saved.data() + kWorld + 256, cel.Bytes().data(), cel.Bytes().size()));

    // Offset 168 is the air flows' time that stands.
    PutU32(saved, kWorld + 168, 168);
    RebuildFreshWorld();
    // Shows that the fresh world does not hold the saved value already; otherwise the load could
    // do nothing and the test would still pass.
    EXPECT_NE(g_World.m_dBlueSky, 0.25);
    ASSERT_EQ(g_GameProgress.ApplyBlock(saved, true), 1u);
    EXPECT_EQ(g_World.m_dwTimeLastAirFlowsUpdate, 168u);
    // Before the load, offset 156 held 156 and offset 168 held 168. The loaded time is 168 and the
    // next save writes it to both places, so the expected block needs 168 here too.
    PutU32(saved, kWorld + 156, 168);
    EXPECT_EQ(Block(), saved);
}

// Refusal comes in two stages. ReadBlock turns away a wrong opening, version, closing text or
// length; ApplyBlock turns away contents that cannot be used. Either way a block taken afterwards
// must equal the one taken before.
TEST_F(SavedGameTest, RefusedBlocksChangeNothing)
{
    ChangeEverything();
    // The good block comes from the changed world and is tried on a fresh one. If a refused load
    // applied even a part of it, the two would differ and the comparison would show it.
    const std::vector<uint8_t> good = Block();
    RebuildFreshWorld();
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* line;  // expected among the log lines; null: nothing logged
        bool read;         // ReadBlock takes it (the apply refuses)
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row damages one thing. The cut at 120 ends one byte before the world section at 121,
    // and the cut at 17000 falls behind the start of the sites at 16640. The NaN lies 16 bytes
    // into the first cel's record, and the X turns SELF into XELF.
    const std::vector<Case> cases = {
        {"opening byte", [](auto& b) { b[3] ^= 1; }, nullptr, false},
        {"version 34", [](auto& b) { PutU32(b, 113, 34); },
         "VivaGame.dll - tried to load an out of date saved game: current version v35, file  "
         "version v34",
         false},
        {"closing text", [](auto& b) { b.back() = 'F'; }, nullptr, false},
        {"cut at 120", [](auto& b) { b.resize(120); }, nullptr, false},
        {"cut in the sites", [](auto& b) { b.resize(kWorld + 17000); }, nullptr, false},
        {"cut in the body", [](auto& b) { b.resize(kWorld + kW + 300); }, nullptr, false},
        {"NaN cel record", [nan](auto& b) { PutF64(b, kWorld + 256 + 16, nan); }, nullptr, true},
        {"no SELF", [](auto& b) { b[kWorld + kW + 16] = 'X'; }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, so a row is compared with the state just before it and not with
        // the start of the test.
        const std::vector<uint8_t> before = Block();
        const uint32_t milestones = g_GameProgress.m_dwMilestones;
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        vivtest::TempDir dir;
        const std::string path = dir.file("block.sav");
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing writes out the buffered bytes; the file is then opened again for reading, so
        // ReadBlock meets exactly the damaged length.
        std::fclose(f);
        f = std::fopen(path.c_str(), "rb");
        engine->calls.clear();
        std::vector<uint8_t> block;
        EXPECT_EQ(g_GameProgress.ReadBlock(f, block), c.read ? 1u : 0u);
        std::fclose(f);
        // A block that ReadBlock refused is never applied. One that it took is applied from the
        // bytes read back from the file, not from the copy damaged in memory.
        if (c.read) {
            EXPECT_EQ(g_GameProgress.ApplyBlock(block, true), 0u);
        }
        // An empty log is demanded of the opening-byte row alone; the other rows without a line
        // leave the log unchecked.
        if (!c.line && !c.read && std::string(c.name) == "opening byte") {
            EXPECT_TRUE(LogLines().empty());
        }
        if (c.line) {
            const std::vector<std::string> lines = LogLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        }
        EXPECT_EQ(g_GameProgress.m_dwMilestones, milestones);
        EXPECT_EQ(Block(), before);
    }
}

// A refused block leaves the running game as it was, also where no saved byte shows it: the
// sounds the engine still plays, and what the body was about to do.
TEST_F(SavedGameTest, ARefusedBlockKeepsTheLiveSoundsAndRequests)
{
    auto* alarm =
        new CLocalWav("sounds\\features\\alarm.wav", "fr1probe", "R4", 7, 2, 0, -600, nullptr, 1);
    g_World.AddLocalFX(alarm);
    const std::vector<uint8_t> good = Block();
    // Within the plant's record the rows below use offset 0 for the leaf temperature, 8 for the
    // health and 48 for the stomatal aperture.
    constexpr size_t kPlants = kWorld + 63553;  // the first plant's slot
    // The four plant values are finite numbers, so a test for NaN alone would let them through;
    // they are refused for their size. 1.5 and -0.1 are modest misses, -1e300 and 1e12 gross ones.
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> cases = {
        {"no SELF", [](auto& b) { b[kWorld + kW + 16] = 'X'; }},
        {"plant health -1e300", [](auto& b) { PutF64(b, kPlants + 8, -1e300); }},
        {"plant health 1.5", [](auto& b) { PutF64(b, kPlants + 8, 1.5); }},
        {"stomatal aperture -0.1", [](auto& b) { PutF64(b, kPlants + 48, -0.1); }},
        {"leaf temperature 1e12", [](auto& b) { PutF64(b, kPlants, 1e12); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // Set again for each row and after the good block was taken. The four handles differ, so
        // one restored into another's field would be noticed.
        g_Self.m_hBreathingSound = 11;
        g_Self.m_hHeartSound = 12;
        g_Self.m_hCharacterSound = 13;
        g_Self.m_hJourneySound = 14;
        g_Self.m_bDeathPending = 1;
        g_Self.m_bSleepRequest = 1;
        g_Self.m_bSleepNow = 1;
        g_Self.m_bEndTripRequest = 1;
        g_Self.m_nMessageID = 300;
        alarm->m_hWave = 21;
        alarm->m_bPlaying = 1;
        const std::vector<uint8_t> before = Block();
        std::vector<uint8_t> block = good;
        damage(block);
        EXPECT_EQ(g_GameProgress.ApplyBlock(block, true), 0u);
        EXPECT_EQ(Block(), before);
        EXPECT_EQ(g_Self.m_hBreathingSound, 11u);
        EXPECT_EQ(g_Self.m_hHeartSound, 12u);
        EXPECT_EQ(g_Self.m_hCharacterSound, 13u);
        EXPECT_EQ(g_Self.m_hJourneySound, 14u);
        EXPECT_EQ(g_Self.m_bDeathPending, 1u);
        EXPECT_EQ(g_Self.m_bSleepRequest, 1u);
        EXPECT_EQ(g_Self.m_bSleepNow, 1u);
        EXPECT_EQ(g_Self.m_bEndTripRequest, 1u);
        EXPECT_EQ(g_Self.m_nMessageID, 300u);
        EXPECT_EQ(alarm->m_hWave, 21u);
        EXPECT_EQ(alarm->m_bPlaying, 1);
    }
    // The block as it was saved is taken, and takes nothing of the engine's yet: the load
    // event forgets the old game's sounds once the engine has dropped them.
    EXPECT_EQ(g_GameProgress.ApplyBlock(good, true), 1u);
    EXPECT_EQ(alarm->m_hWave, 21u);
}

// What a machine or an object holds of the engine, or of the running game only, is in no
// record: a refused block leaves it all as it was, and only a kept load, once the engine has
// dropped the old game's media, starts it afresh.
TEST_F(SavedGameTest, ARefusedBlockKeepsEveryMachinesAndObjectsRuntimeFields)
{
    // The pod is made before its door because the door is given a pointer to it.
    auto* pod = new CPod("pod");
    auto* door = new CPodDoor("poddoor", 0, 0, pod, 1);
    auto* dat = new CDatPlayer("datplayer", 0, 0);
    auto* cave = new CDb6Cave("db6cave", 0, 0);
    auto* lift = new CLift("lift", 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto* scanner = new CMedicalScanner("scanner", 0, 0);
    auto* thermos = new CThermos("thermos", 0, 0);
    auto* insects = new CInsects("grubs", 0, "grub", 3, 10000, 0, 0);
    auto* ocean = new COceanSensor("osensor", 0, 0, "panel");
    auto* video = new CVideoPlayer("video", 0, 0);
    for (CFeature* f : std::initializer_list<CFeature*>{pod, door, dat, cave, lift, scanner,
                                                        thermos, insects, ocean, video})
        ASSERT_EQ(g_World.AddFeature(f), 1u);
    auto* rod = new CFishingRod("rod", 0);
    auto* tracker = new CTracker("tracker", 0);
    g_World.AddGameObject(rod);
    g_World.AddGameObject(tracker);
    // This sound lives on the test's stack while r4 points to it, so the pointer must be taken
    // back before the test ends.
    AmbientSound ambient = {"sounds\\rforest\\amb.wav", 0xFFFFFFFF};
    r4->m_pAmbient1 = &ambient;
    // Taken once the machines and objects are in the world, so the block has their records. The
    // refused copy differs from it in a single byte.
    const std::vector<uint8_t> good = Block();
    std::vector<uint8_t> noSelf = good;
    noSelf[kWorld + kW + 16] = 'X';

    constexpr uint32_t kNone = 0xFFFFFFFF;
    using Values = std::vector<uint32_t>;
    // live puts running-game values into the fields, and read returns them as plain numbers in a
    // fixed order. afterKeptLoad lists, in that same order, what read must give after
    // StartLoadedGame, not yet after ApplyBlock.
    struct Row {
        const char* name;
        std::function<void()> live;
        std::function<Values()> read;
        Values afterKeptLoad;
    };
    // The cave's entry time is expected to come back as exactly this tick, so the clock must stand
    // still until StartLoadedGame has run. The row sets tick + 99 first, so that the change can be
    // seen.
    const uint32_t tick = plat::GetTickCount();
    // The media handles run from 31 to 44 without a repeat, so a value that ends up in the wrong
    // field cannot pass for the right one.
    const std::vector<Row> rows = {
        {"pod's trip movie and refused word",
         [&] { pod->m_hTripMovie = 31, pod->m_bWordRefused = 1; },
         [&] {
             return Values{pod->m_hTripMovie, pod->m_bWordRefused};
         },
         {kNone, 0}},
        {"pod door's arrival sound",
         [] { CPodDoor::s_hArrival = 32; },
         [] { return Values{CPodDoor::s_hArrival}; },
         {kNone}},
        {"DAT player's sound",
         [&] { dat->m_dwSound = 33; },
         [&] { return Values{dat->m_dwSound}; },
         {kNone}},
        {"cave's alarm, attack, charges, presses and entry",
         [&] {
             g_hCaveAlarm = 34, g_hCaveAttack = 35;
             cave->m_wCharges = 5, cave->m_dwPresses = 2, cave->m_dwTickEntered = tick + 99;
         },
         [&] {
             return Values{g_hCaveAlarm, g_hCaveAttack, cave->m_wCharges, cave->m_dwPresses,
                           cave->m_dwTickEntered};
         },
         {kNone, kNone, 0, 0, tick}},
        {"fishing line",
         [] {
             std::snprintf(g_FishingLine.szFish, sizeof g_FishingLine.szFish, "fish1");
             g_FishingLine.dwCastHeading = 90, g_FishingLine.dwNextBite = 500;
         },
         [] {
             // The fish's name is reduced to whether it has a first character: 1 with "fish1" in
             // place, 0 once the name is empty.
             return Values{g_FishingLine.szFish[0] != 0, g_FishingLine.dwCastHeading,
                           g_FishingLine.dwNextBite};
         },
         {0, 0, kNoBite}},
        {"tracker's sweep",
         [&] { tracker->m_dwSweep = 36; },
         [&] { return Values{tracker->m_dwSweep}; },
         {kNone}},
        // The car's stop is no part of a saved game: after a load the car stands at none.
        {"lift's ride and car",
         [] {
             g_LiftState.rideSound = 37, g_LiftState.currentStop = 1, g_LiftState.requestedStop = 2;
         },
         [] {
             return Values{g_LiftState.rideSound, g_LiftState.currentStop,
                           g_LiftState.requestedStop};
         },
         {kNone, 0, 0}},
        {"scanner's sound",
         [] { g_hScannerSound = 38; },
         [] { return Values{g_hScannerSound}; },
         {kNone}},
        {"thermos's bubbling",
         [] { g_hCookingSound = 39; },
         [] { return Values{g_hCookingSound}; },
         {kNone}},
        {"insects' animations",
         [&] { insects->m_aSlots[1].hAnim = 40; },
         [&] { return Values{insects->m_aSlots[1].hAnim}; },
         {kNone}},
        {"ocean's alarm animations",
         [] { g_ahOceanAlarmAnim[3] = 41; },
         [] { return Values{g_ahOceanAlarmAnim[3]}; },
         {kNone}},
        {"video recorder's tape movie",
         [&] { video->m_hTapeMovie = 44; },
         [&] { return Values{video->m_hTapeMovie}; },
         {kNone}},
        {"spot effect",
         [&] { fx->m_hMedia = 42, fx->m_bPlaying = 1; },
         [&] {
             return Values{fx->m_hMedia, fx->m_bPlaying};
         },
         {kNone, 0}},
        {"site's ambient sound",
         [&] { ambient.hWav = 43; },
         [&] { return Values{ambient.hWav}; },
         {kNone}},
    };
    // The rows are all set before the first is read, so if setting one field disturbs another, the
    // disturbed value is already part of the state to be kept.
    for (const Row& row : rows) row.live();
    std::vector<Values> before;
    for (const Row& row : rows) before.push_back(row.read());
    const std::vector<uint8_t> blockBefore = Block();

    EXPECT_EQ(g_GameProgress.ApplyBlock(noSelf, true), 0u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].read(), before[i]) << rows[i].name << " after a refused block";
    EXPECT_EQ(Block(), blockBefore);

    // A kept load: the media the engine dropped are forgotten, nothing is sent.
    ASSERT_EQ(g_GameProgress.ApplyBlock(good, true), 1u);
    // Even a block that is taken leaves these fields as they were. Applying it and starting afresh
    // are separate steps, and the second belongs to StartLoadedGame.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].read(), before[i]) << rows[i].name << " after a kept block";
    // The list is emptied so that a call found afterwards can only come from StartLoadedGame,
    // which must forget the old handles without asking the engine to release them.
    engine->calls.clear();
    g_World.StartLoadedGame();
    EXPECT_TRUE(engine->calls.empty());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].read(), rows[i].afterKeptLoad) << rows[i].name << " started afresh";
    r4->m_pAmbient1 = nullptr;
}

// Makes two records too many or too long at once and saves once. Both must be logged, so the first
// problem found may not end the save early.
TEST_F(SavedGameTest, RecordsThatDoNotFitAreCutAndRefused)
{
    // A feature whose record is one byte longer than its slot.
    struct LongFeature : RecordingFeature {
        LongFeature() : RecordingFeature("flong") {}
        uint32_t Save(plat::ByteWriter& out) override
        {
            // The slot holds 256 bytes and this record has 257. It still reports success, so the
            // refusal has to come from the caller measuring what was written.
            out.WriteZeros(257);
            return 1;
        }
    };
    g_World.AddFeature(new LongFeature);
    // 65 cels for 64 slots.
    while (g_World.m_biomeCels.size() < 65) {
        // The world already has some cels, so the loop adds up to a total of 65 and not 65 new
        // ones. Its end depends on AddBiomeCel accepting the same name again and again.
        auto* cel = new CBiomeCel("X", &g_RainforestBiome, nullptr, 0);
        g_World.AddBiomeCel(cel);
    }
    std::vector<uint8_t> section;
    engine->calls.clear();
    // Save reports failure but still fills the section to its full fixed size, so what follows it
    // in a block would keep its offset.
    EXPECT_EQ(g_World.Save(section), 0u);
    EXPECT_EQ(section.size(), kWorldSectionSize);
    const std::vector<std::string> lines = LogLines();
    for (const char* line :
         {"VivaGame.dll: (pWrite - pBuf) > FEATURE_SAVE_BUFFER_SIZE for feature flong, 257 bytes",
          "*** m_biomeCels.GetCount() > BIOME_CEL_SLOTS ***"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST_F(SavedGameTest, DescriptionNamesDayClockSiteAndScore)
{
    // The fraction is cut off, not rounded: 42.9 is shown as 42%.
    g_GameProgress.m_dScore = 42.9;
    char text[kSavedGameDescriptionSize];
    // Without a site the name is empty, but its commas stay.
    g_Self.m_pSite = nullptr;
    FormatSavedGameDescription(text);
    EXPECT_STREQ(text, "Saved Game: Day 1, 08:00, , 42% completed");
    g_Self.m_pSite = r4;
    r4->m_nNameId = 303;  // a long name: the description is cut at 99 characters
    // A score that is not a number is shown as 0%.
    g_GameProgress.m_dScore = std::numeric_limits<double>::quiet_NaN();
    FormatSavedGameDescription(text);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text and leaves what follows "0% " open.
    EXPECT_EQ(std::string(text).rfind("Saved Game: Day 1, 08:00, Saved Game: Day , 0% ", 0), 0u);
}

}  // namespace
