// The house devices: the microscope's palette, the tape player, the thermos that cooks and the
// mirror.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/dat_player.h"
#include "game/features/microscope.h"
#include "game/features/mirror.h"
#include "game/features/thermos.h"
#include "game/objects/dat_tape.h"
#include "game/objects/fruit.h"
#include "game/story/media_callbacks.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/media_event.h"
#include "platform/files/paths.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

// The microscope's palette in a data directory on a mapped drive.
class MicroscopeTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        plat::MapDrive('T', dir.path());
        engine->dataDirectory = "T:\\DATA";
        g_EngineFX.Init();
        plat::Palette palette;
        for (plat::PaletteEntry& e : palette) e = {12, 34, 56, 0};
        const std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(palette);
        dir.write("DATA/palettes/house/mscope.pal", std::string(bytes.begin(), bytes.end()));
        engine->calls.clear();
    }
    void TearDown() override
    {
        plat::UnmapAllDrives();
        DeviceTest::TearDown();
    }
    vivtest::TempDir dir;
};

TEST_F(MicroscopeTest, TheCloseUpHoldsItsPaletteUntilTheRoomOrTheClosedPageGivesItBack)
{
    CMicroscope scope("fph12micro", 0, kPowerAlways);
    scope.DisplayPage("uPh12Mic_1");
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kMicroscopePaletteOwner);
    EXPECT_STREQ(g_EngineFX.m_szPaletteLookup, "lookups\\house\\mscope.xft");
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(engine->Count(kCfClearWindow), 1u);
    EXPECT_EQ(engine->Count(kCfChangePalette), 1u);
    EXPECT_EQ(scope.m_bOwnsWindow, 1);

    // Another slide: the palette is already there.
    engine->calls.clear();
    scope.DisplayPage("uPh12Mic_7");
    EXPECT_EQ(engine->Count(kCfChangePalette), 0u);

    scope.DisplayPage("fph12micro");
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(scope.m_bOwnsWindow, 0);
    EXPECT_EQ(engine->Count(kCfClearWindow), 1u);

    scope.DisplayPage("uPh12Mic_2");
    ASSERT_EQ(g_EngineFX.m_wPaletteLockOwner, kMicroscopePaletteOwner);
    scope.ClosePage();
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);

    // Nothing held: closing asks for nothing.
    g_bDaylightRefreshPending = 0;
    scope.DisplayPage("fph12micro");
    scope.ClosePage();
    EXPECT_EQ(g_bDaylightRefreshPending, 0u);
}

class DatPlayerTest : public DeviceTest {
protected:
    CGameObj* Object(const char* name)
    {
        auto* object = new CGameObj(name, 0, 0, 0.1);
        g_World.AddGameObject(object);
        return object;
    }
    // A DAT tape put in and played: the sound it plays.
    uint32_t PlayATape(CDatPlayer& player)
    {
        auto* dat = new CDatTape("dat2", 0, "sounds\\dat\\dat2.wav");
        g_World.AddGameObject(dat);
        player.OnApply(dat, "YSLOT");
        player.OnButton("bPlay");
        return player.m_dwSound;
    }
};

TEST_F(DatPlayerTest, TakesOneObjectPlaysWhatItCarriesAndHandsItBack)
{
    CDatPlayer player("fph17dat", 0, kPowerAlways);
    // Its slot takes any object, as its page's target says; a target it has not is no slot.
    PageControl slot;
    ASSERT_TRUE(FindDeclaredControl(player, "ySlot", &slot));
    EXPECT_EQ(slot.fits, "*");
    CGameObj* tape = Object("dat1");
    player.OnApply(tape, "YCAB");
    EXPECT_EQ(player.m_pTape, nullptr);
    player.OnApply(tape, "YSLOT");
    EXPECT_EQ(player.m_pTape, tape);
    EXPECT_STREQ(player.m_szTape, "dat1");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\vid.wav"}));
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_EQ(Images(), (std::vector<std::string>{"InUse=1"}));

    engine->calls.clear();
    player.OnApply(Object("key1"), "YSLOT");
    EXPECT_EQ(player.m_pTape, tape);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\vid_doh.wav"}));

    // A plain object has no sound: playing it plays only the button's click.
    engine->calls.clear();
    player.OnButton("bPlay");
    EXPECT_EQ(player.m_bActive, 1);
    EXPECT_EQ(player.m_bRunning, 1);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\click.wav"}));

    // Leaving for the room keeps it playing; leaving the house stops it.
    At("FPH17DAT");
    player.OnLeave();
    EXPECT_EQ(player.m_bActive, 1);
    At("H1");
    player.OnLeave();
    EXPECT_EQ(player.m_bActive, 0);

    engine->calls.clear();
    player.OnButton("bEject");
    EXPECT_EQ(player.m_pTape, nullptr);
    EXPECT_STREQ(player.m_szTape, "none");
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 1u);
    EXPECT_STREQ(engine->calls[2].block.hotspot, "DropSlot");
    EXPECT_EQ(Images(), (std::vector<std::string>{"InUse=0"}));

    // A tape plays its own sound, and stopping stops it.
    auto* dat = new CDatTape("dat2", 0, "sounds\\dat\\dat2.wav");
    g_World.AddGameObject(dat);
    player.OnApply(dat, "YSLOT");
    engine->calls.clear();
    player.OnButton("bPlay");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\click.wav", "sounds\\dat\\dat2.wav"}));
    EXPECT_NE(player.m_dwSound, 0xFFFFFFFFu);
    player.OnButton("bStop");
    EXPECT_EQ(player.m_dwSound, 0xFFFFFFFFu);
}

TEST_F(DatPlayerTest, ItsRecordNamesTheTapeWhichALoadFindsAgain)
{
    CDatPlayer player("fph17dat", 0, kPowerAlways);
    CGameObj* tape = Object("dat2");
    player.OnApply(tape, "YSLOT");
    const std::vector<uint8_t> record = SaveOf(player);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 40), "dat2");

    ResetGameLibrary();
    CGameObj* again = Object("dat2");
    CDatPlayer fresh("fph17dat", 0, kPowerAlways);
    std::vector<uint8_t> slot = Slot(record);
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_pTape, again);
    EXPECT_EQ(SaveOf(fresh), record);

    // A name of no object, or one with no end in its field, gives no tape.
    std::memset(slot.data() + 40, 'x', 11);
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_pTape, nullptr);
    EXPECT_STREQ(fresh.m_szTape, "none");

    fresh.m_pTape = again;
    EXPECT_EQ(LoadInto(fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(fresh.m_pTape, again);
}

TEST_F(DatPlayerTest, AfterALoadStoppingItTouchesNoSoundOfTheLoadedGame)
{
    CDatPlayer player("fph17dat", 0, kPowerAlways);
    const uint32_t sound = PlayATape(player);
    ASSERT_NE(sound, 0xFFFFFFFFu);
    // Saved playing, and loaded: the engine freed every sound and reuses their numbers.
    const std::vector<uint8_t> record = SaveOf(player);
    ASSERT_EQ(LoadInto(player, Slot(record)), 1u);
    player.StartLoadedGame();
    engine->calls.clear();
    player.OnButton("bStop");
    for (const auto& c : engine->calls) {
        if (c.code == kCfStopWaveSound || c.code == kCfReleaseWaveSound) {
            EXPECT_NE(uint32_t{c.block.handle}, sound) << c.code;
        }
    }
    EXPECT_EQ(player.m_bActive, 0);
}

// The tape plays to its end: the engine's end notice, the library closing the sound and the
// engine's release, through the library's wave callback. The player forgets the sound and stops,
// so Play plays the tape again at once, and Stop then stops only the new sound.
TEST_F(DatPlayerTest, ATapePlayedToItsEndStopsThePlayerAndPlayPlaysItAgain)
{
    CDatPlayer player("fph17dat", 0, kPowerAlways);
    const uint32_t sound = PlayATape(player);
    ASSERT_NE(sound, 0xFFFFFFFFu);
    MakeCurrent(&player);
    OnWaveEvent(sound, kMediaEventStopped, 0);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    OnWaveEvent(sound, kMediaEventDeleted, 0);
    EXPECT_EQ(player.m_dwSound, 0xFFFFFFFFu);
    EXPECT_EQ(player.m_bRunning, 0);
    EXPECT_EQ(player.m_bActive, 0);
    engine->calls.clear();
    player.OnButton("bPlay");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\click.wav", "sounds\\dat\\dat2.wav"}));
    const uint32_t again = player.m_dwSound;
    ASSERT_NE(again, 0xFFFFFFFFu);

    // Stop stops the new sound and no number of the old one.
    engine->calls.clear();
    player.OnButton("bStop");
    for (const auto& c : engine->calls) {
        if (c.code == kCfStopWaveSound || c.code == kCfReleaseWaveSound) {
            EXPECT_EQ(uint32_t{c.block.handle}, again) << c.code;
        }
    }
    EXPECT_EQ(engine->Count(kCfStopWaveSound), 1u);
    EXPECT_EQ(player.m_bActive, 0);
    EXPECT_EQ(player.m_bRunning, 0);
    MakeCurrent(nullptr);
}

class ThermosTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        manioc = Fruit("r9ma_1", 5, 10);
        ephedra = Fruit("s2ep_1", 25, 261);
        engine->calls.clear();
    }
    static CFruit* Fruit(const char* name, uint32_t stringId, uint16_t kind)
    {
        auto* fruit = new CFruit(name, kFruitRaw, stringId, nullptr, 1, 1.0, 0.1, 1.0, 0.0, 86400,
                                 172800, 259200, kind);
        g_World.AddGameObject(fruit);
        return fruit;
    }
    // Starts the bubbling and lets it end.
    void Cook(CThermos& thermos)
    {
        thermos.OnButton("bStart");
        const uint32_t sound = g_hCookingSound;
        ASSERT_NE(sound, 0xFFFFFFFFu);
        EXPECT_EQ(thermos.OnMediaReleased(sound, 4), 1u);
        EXPECT_EQ(g_hCookingSound, 0xFFFFFFFFu);
    }
    CFruit* manioc = nullptr;
    CFruit* ephedra = nullptr;
};

TEST_F(ThermosTest, FoodComesOutCookedEphedraProcessedAndAnythingElseAsItWas)
{
    CThermos thermos("fph16Therm", 0, kPowerAlways);
    EXPECT_TRUE(thermos.m_dwFlags & kFeatureTakesDrops);
    const struct {
        CGameObj* content;
        uint16_t kind;
    } cases[] = {{ephedra, 260}, {manioc, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content->m_szName);
        thermos.ReceiveObject(c.content);
        Cook(thermos);
        auto* food = static_cast<CFruit*>(c.content);
        EXPECT_EQ(food->m_byState, kFruitCooked);
        EXPECT_EQ(food->m_wKind, c.kind);
        EXPECT_STREQ(food->m_szVariant, "cooked");
        // Cooked once: a second round changes nothing.
        Cook(thermos);
        EXPECT_EQ(food->m_wKind, c.kind);
    }

    // Something that is no food stays as it is.
    auto* key = new CGameObj("key2", 0, 0, 0.1);
    g_World.AddGameObject(key);
    thermos.ReceiveObject(key);
    engine->calls.clear();
    Cook(thermos);
    EXPECT_EQ(engine->Count(kCfChangeGameObjectVariation), 0u);
    EXPECT_STREQ(key->m_szVariant, "");
}

TEST_F(ThermosTest, LeavingCooksOnlyWhatIsBubbling)
{
    CThermos thermos("fph16Therm", 0, kPowerAlways);
    thermos.ReceiveObject(manioc);
    // Food in: there is something to take out.
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"bStart=1", "bPickUp=1"}));
    thermos.OnLeave();
    EXPECT_EQ(manioc->m_byState, kFruitHanging);
    EXPECT_EQ(manioc->m_wKind, 10u);

    engine->calls.clear();
    thermos.OnButton("bStart");
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"bStart=0", "bPickUp=0"}));
    thermos.OnLeave();
    EXPECT_EQ(manioc->m_byState, kFruitCooked);
    EXPECT_EQ(manioc->m_wKind, 1u);
    EXPECT_EQ(g_hCookingSound, 0xFFFFFFFFu);

    // Taken out: described, and the thermos is empty.
    engine->calls.clear();
    thermos.OnButton("bPickUp");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\house\\thermejc.wav"}));
    EXPECT_EQ(thermos.m_pContent, nullptr);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"bStart=1", "bPickUp=0"}));
}

// The lid's two pictures never show together: each state takes the other away. Food taken out
// into a free hand is asked of the bar, where the engine sends food of the rod's kind; a hand
// that holds something leaves it there.
TEST_F(ThermosTest, OneLidShowsAtATimeAndTheFoodComesOutIntoAFreeHand)
{
    CThermos thermos("fph16Therm", 0, kPowerAlways);
    thermos.ReceiveObject(manioc);
    const auto displayed = [this] {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfDisplayImage) out.push_back(std::string(c.block.image));
        return out;
    };
    engine->calls.clear();
    thermos.OnButton("bStart");
    EXPECT_EQ(Images(), (std::vector<std::string>{"open=0", "closed=1"}));
    EXPECT_EQ(displayed(), (std::vector<std::string>{"closed"}));
    // The page is drawn again: the open lid goes from the screen, not only from the list.
    EXPECT_GE(engine->Count(kCfRedrawMainWindow), 1u);
    engine->calls.clear();
    EXPECT_EQ(thermos.OnMediaReleased(g_hCookingSound, 4), 1u);
    EXPECT_EQ(Images(), (std::vector<std::string>{"closed=0", "open=1"}));
    EXPECT_EQ(displayed(), (std::vector<std::string>{"open"}));

    CGameObj torch("torch", 0, 0, 1.0);
    for (CGameObj* held : {static_cast<CGameObj*>(nullptr), &torch}) {
        SCOPED_TRACE(held ? "a hand holding the torch" : "a free hand");
        g_Self.m_pObjHolding = held;
        thermos.ReceiveObject(manioc);
        engine->calls.clear();
        thermos.OnButton("bPickUp");
        std::vector<std::string> taken;
        for (const auto& c : engine->calls)
            if (c.code == kCfTakeGameObjectFromStatusBar)
                taken.push_back(std::string(c.block.object));
        EXPECT_EQ(taken, held ? std::vector<std::string>{} : std::vector<std::string>{"r9ma_1"});
    }
    g_Self.m_pObjHolding = nullptr;
}

TEST_F(ThermosTest, ItsRecordNamesTheFoodInsideWhichALoadFindsAgain)
{
    CThermos thermos("fph16Therm", 0, kPowerAlways);
    thermos.ReceiveObject(ephedra);
    const std::vector<uint8_t> record = SaveOf(thermos);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 40), "s2ep_1");

    ResetGameLibrary();
    CFruit* again = Fruit("s2ep_1", 25, 261);
    auto* key = new CGameObj("key2", 0, 0, 0.1);
    g_World.AddGameObject(key);
    CThermos fresh("fph16Therm", 0, kPowerAlways);
    std::vector<uint8_t> slot = Slot(record);
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_pContent, again);
    EXPECT_EQ(SaveOf(fresh), record);

    // A record written without a content holds zero bytes there; only food is found again.
    for (const char* name : {"", "key2", "nothing"}) {
        SCOPED_TRACE(name);
        fresh.m_pContent = again;
        std::memset(slot.data() + 40, 0, 11);
        std::memcpy(slot.data() + 40, name, std::strlen(name));
        EXPECT_EQ(LoadInto(fresh, slot), 1u);
        EXPECT_EQ(fresh.m_pContent, nullptr);
    }
    fresh.m_pContent = again;
    EXPECT_EQ(LoadInto(fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(fresh.m_pContent, again);
}

TEST_F(DeviceTest, TheMirrorShowsWhatIsWornAndShattersForGood)
{
    CMirror mirror("fph6Mir");
    auto* goggles = new CGameObj("goggles", 0, 0, 0.5);
    auto* stone = new CGameObj("stone", 0, 0, 0.5);
    g_World.AddGameObject(goggles);
    g_World.AddGameObject(stone);
    g_Self.m_pGoggles = goggles;
    g_Self.m_bWearingPoncho = 1;
    mirror.DisplayPanel(0);
    EXPECT_EQ(Images(), (std::vector<std::string>{"GxP=1"}));

    engine->calls.clear();
    g_Self.m_pGoggles = nullptr;
    g_Self.m_pAirMask = goggles;
    mirror.DisplayPanel(1);
    EXPECT_EQ(Images(), (std::vector<std::string>{"GxP=0", "xMP=1"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    engine->calls.clear();
    g_Self.m_pObjHolding = stone;
    mirror.OnApply(stone, "YMIRROR");
    EXPECT_EQ(stone->m_bExists, 0);
    EXPECT_EQ(mirror.m_bActive, 1);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\shatter.wav"}));
    ASSERT_EQ(engine->calls.back().code, kCfGotoPage);
    EXPECT_STREQ(engine->calls.back().block.page, "fph6Mir_b");

    engine->calls.clear();
    mirror.DisplayPanel(1);
    EXPECT_TRUE(engine->calls.empty());
    mirror.DisplayInDistance("ph6", 0);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"fph6Mir=0", "fph6Mir_b=1"}));
    EXPECT_EQ(Images(), (std::vector<std::string>{"fph6Mir_b=1"}));
}

}  // namespace
