// The alarm clock: its ring by the time of day, the face's buttons, waking a sleeper at its
// site, the face's rate of the game clock, the tick that follows the player and the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/alarm_clock.h"
#include "game/simulation/local_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Puts one clock, its tick and a recorded ring into the world with two sites. The tests call the
// clock's handlers directly and then read its fields, the engine calls and the journal, so each
// handler can be checked without a running game.
class AlarmClockTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        ph5 = new RecordingSite("PH5");
        g_World.AddSite(ph5);
        r4 = new RecordingSite("R4");
        g_World.AddSite(r4);
        tick = new CLocalWav("sounds\\objects\\clock.wav", "fph5bed", "PH5", kAlarmSoundId, 1, 0,
                             -600, nullptr, 0);
        g_World.AddLocalFX(tick);
        clock = new CAlarmClock("alarm", 274, "xclock", tick);
        g_World.AddGameObject(clock);
        // The ring carries the same sound id as the tick, so a start or stop the clock asks for by
        // id lands in the journal as 5000.
        ring = new RecordingLocalFX("ring", kAlarmSoundId);
        g_World.AddLocalFX(ring);
        // Fonts made by the engine get handles from 1 on.
        auto lent = engine->respond;
        // The fixture's own answer runs first, so the handle set here is the one that stays. The
        // counter lives in the lambda, hence mutable, and handles are never 0, which lets a test
        // tell a deleted font by its zeroed handle.
        engine->respond = [lent, next = 0u](uint32_t code, ControlFunctionBlock* b) mutable {
            if (lent) lent(code, b);
            if (code == kCfCreateDeleteLogicalFont && b && uint32_t{b->flag1} == 1)
                b->handle = ++next;
        };
        // Calls made while setting up must not count in the tests.
        engine->calls.clear();
    }
    // The fonts created (1) or deleted (0) since the calls were last cleared.
    size_t Fonts(uint32_t create) const
    {
        size_t n = 0;
        for (const auto& c : engine->calls)
            if (c.code == kCfCreateDeleteLogicalFont && uint32_t{c.block.flag1} == create) ++n;
        return n;
    }
    // Hides the base's At. The site is set last, because the clock's answer depends on where the
    // player is as well as on the page.
    void At(const char* page, CSite* site)
    {
        ObjectTest::At(page);
        g_Self.m_pSite = site;
    }
    // The timeline and the argument get the same value, so the result does not depend on which of
    // them the clock reads.
    static void Ring(uint32_t timeOfDay)
    {
        g_Timeline.m_dwTimeOfDay = timeOfDay;
        clock->Update(timeOfDay);
    }

    RecordingSite* ph5 = nullptr;
    RecordingSite* r4 = nullptr;
    CLocalWav* tick = nullptr;
    RecordingLocalFX* ring = nullptr;
    // Static so that the static Ring can reach it; SetUp replaces it before each test.
    static inline CAlarmClock* clock = nullptr;
};

TEST_F(AlarmClockTest, ItRingsFromJustAfterTheAlarmForTwentyMinutes)
{
    EXPECT_EQ(clock->m_dWeight, 2.0);
    // 6 * 3600 + 30 * 60 = 23400, the 06:30 a new clock is set to.
    EXPECT_EQ(clock->m_dwAlarmTime, 23400u);
    EXPECT_STREQ(clock->m_szAlarmText, "06:30");
    clock->m_bAlarmOn = 1;
    struct Row {
        uint32_t time;
        int32_t ringing;
    };
    // Both ends are outside the ring: 23400 is the alarm itself and 23400 + 1200 = 24600 is
    // already silent. The rows run in order on one clock, so the last one also checks the change
    // from ringing to off.
    for (const Row& row : {Row{23400, 0}, Row{23401, 1}, Row{24599, 1}, Row{24600, 0}}) {
        SCOPED_TRACE(row.time);
        Ring(row.time);
        EXPECT_EQ(clock->m_bRinging, row.ringing);
        // 24000 merely parts the two silent rows: before its first ring the clock has no variant,
        // and after one it keeps OFF.
        EXPECT_STREQ(clock->m_szVariant, row.ringing ? "RINGING" : (row.time > 24000 ? "OFF" : ""));
    }
    // Each update within the ring starts the sound again, at 23401 and at 24599, while the stop
    // comes once.
    EXPECT_EQ(JournalOf("ring"),
              (std::vector<std::string>{"ring StartById(5000)", "ring StartById(5000)",
                                        "ring StopById(5000)"}));

    // At 23:45 it stops at midnight.
    g_journal.clear();
    // 85500 + 1200 = 86700 lies past the day's 86400 seconds. The ring is not carried over to the
    // first 300 seconds of the next day, since 0 is before the alarm.
    clock->m_dwAlarmTime = 85500;
    Ring(86399);
    EXPECT_EQ(clock->m_bRinging, 1);
    Ring(0);
    EXPECT_EQ(clock->m_bRinging, 0);

    // Not set: never.
    clock->m_bAlarmOn = 0;
    // One second after the alarm, so only the switch keeps it silent.
    Ring(85501);
    EXPECT_EQ(clock->m_bRinging, 0);
}

TEST_F(AlarmClockTest, TheButtonsMoveTheAlarmByQuarterHoursRoundTheDay)
{
    struct Row {
        const char* button;
        uint32_t before, after;
    };
    // A step is 900 seconds. Down from 0 wraps to 86400 - 900 = 85500, but from 500, less than a
    // step, it stops at 0 instead of wrapping. Up from 85500 would reach 86400 and becomes 0.
    for (const Row& row :
         {Row{"bDown", 0, 85500}, Row{"bDown", 900, 0}, Row{"bDown", 500, 0},
          Row{"bDown", 1800, 900}, Row{"bUp", 85500, 0}, Row{"bUp", 23400, 24300}}) {
        SCOPED_TRACE(std::string(row.button) + " " + std::to_string(row.before));
        clock->m_dwAlarmTime = row.before;
        EXPECT_EQ(clock->OnButton(row.button), 1u);
        EXPECT_EQ(clock->m_dwAlarmTime, row.after);
    }
    clock->m_dwAlarmTime = 0;
    clock->OnButton("bDown");
    EXPECT_STREQ(clock->m_szAlarmText, "23:45");

    // Switched off while ringing, the ring stops.
    clock->OnButton("bOn");
    EXPECT_EQ(clock->m_bAlarmOn, 1);
    // The alarm still stands at 85500 from the button above, so 85600 is within the ring.
    Ring(85600);
    ASSERT_EQ(clock->m_bRinging, 1);
    g_journal.clear();
    // No update follows this press: the button itself must stop the sound and change the variant.
    clock->OnButton("bOn");
    EXPECT_EQ(clock->m_bAlarmOn, 0);
    EXPECT_EQ(clock->m_bRinging, 0);
    EXPECT_STREQ(clock->m_szVariant, "OFF");
    EXPECT_EQ(JournalOf("ring"), (std::vector<std::string>{"ring StopById(5000)"}));
}

TEST_F(AlarmClockTest, ASleeperIsWokenOnlyAtTheClocksSite)
{
    clock->m_bAlarmOn = 1;
    g_Self.m_bConscious = 0;
    At("ZLANDOFNOD", r4);
    // The time is within the ring, but the player is at R4 while the tick was made for PH5. The
    // sound is not even started.
    Ring(23500);
    EXPECT_EQ(g_Self.m_bWoken, 0u);
    EXPECT_TRUE(JournalOf("ring").empty());

    // Only the player's site changes; 23600 is still within the same ring, so waking depends on
    // the site alone.
    g_Self.m_pSite = ph5;
    Ring(23600);
    EXPECT_EQ(g_Self.m_bWoken, 1u);
    EXPECT_EQ(g_Self.m_wWakeReason, 2);
}

TEST_F(AlarmClockTest, TheFaceSlowsTheClockUntilThePlayerLeavesItAnyWay)
{
    clock->OnPickUp();
    EXPECT_EQ(clock->m_bBeingCarried, 1);
    At("R4_L", r4);
    clock->OnUse();
    EXPECT_TRUE(engine->Texts(kCfLoadWaveSound).empty());

    At("XCLOCK", r4);
    clock->OnPageLoaded("XCLOCK");
    // A game second now takes 1000 ticks instead of 40, so time runs 25 times slower while the
    // face is open.
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 1000u);
    EXPECT_EQ(Fonts(1), 2u);
    EXPECT_STREQ(tick->m_szName, "XCLOCK");
    EXPECT_EQ(tick->m_pSite, r4);

    // A hotspot's own jump off the face: the next page puts the rate back.
    engine->calls.clear();
    At("R4_L", r4);
    clock->OnPageLoaded("R4_L");
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);
    EXPECT_EQ(Fonts(0), 2u);
    // The handle is zeroed along with the deletion, so a later close finds nothing to delete.
    EXPECT_EQ(clock->m_hFont48, 0u);
    EXPECT_STREQ(tick->m_szName, "R4_L");

    // The ordinary return closes it once.
    At("XCLOCK", r4);
    clock->OnPageLoaded("XCLOCK");
    engine->calls.clear();
    uint32_t allowed = 1;
    // The key closes the face at once, before any other page has loaded.
    clock->OnKey('Q', &allowed);
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);
    EXPECT_EQ(Fonts(0), 2u);
    At("R4_L", r4);
    clock->OnPageLoaded("R4_L");
    // The calls were not cleared after the key, so a second close on this page would show as 4.
    EXPECT_EQ(Fonts(0), 2u);
}

TEST_F(AlarmClockTest, DroppedItsTickStaysWhereItWas)
{
    clock->OnPickUp();
    At("R4_L", r4);
    // While the clock is carried, a refresh is enough to bring the tick to the player's page and
    // site.
    clock->Refresh();
    EXPECT_EQ(tick->m_pSite, r4);
    clock->OnDrop("dropzone1");
    EXPECT_EQ(clock->m_bBeingCarried, 0);
    At("PH5_1", ph5);
    // Once dropped, neither a refresh nor a page load may move the tick, though the player is now
    // at another site.
    clock->Refresh();
    clock->OnPageLoaded("PH5_1");
    EXPECT_EQ(tick->m_pSite, r4);
    EXPECT_STREQ(tick->m_szName, "R4_L");
}

TEST_F(AlarmClockTest, TheRecordHoldsTheAlarmBehindTheBase)
{
    clock->m_bAlarmOn = 1;
    clock->m_bBeingCarried = 1;
    clock->m_dwAlarmTime = 85500;
    const std::vector<uint8_t> bytes = Record(*clock);
    // 31 bytes of base, then three fields of four bytes: the switch at 31, the carried flag at 35
    // and the alarm at 39, so 31 + 12 = 43.
    ASSERT_EQ(bytes.size(), 43u);
    EXPECT_EQ(bytes[31], 1);
    EXPECT_EQ(bytes[35], 1);
    plat::ByteReader at(bytes.data() + 39, 4);
    uint32_t alarm = 0;
    ASSERT_TRUE(at.ReadU32(alarm));
    EXPECT_EQ(alarm, 85500u);

    // It starts at 06:30, so the text below shows that loading also rebuilds what the face
    // displays.
    CAlarmClock fresh("alarm", 274, "xclock", tick);
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_STREQ(fresh.m_szAlarmText, "23:45");
    EXPECT_EQ(Record(fresh), bytes);

    // A day or more, or short: refused, nothing changed. Nonzero flags read as 1.
    std::vector<uint8_t> late = bytes;
    // 86400 is 0x15180, stored low byte first. The fourth byte is already 0, as 85500 also fits in
    // three.
    late[39] = 0x80;
    late[40] = 0x51;
    late[41] = 0x01;  // 86400
    CAlarmClock other("alarm", 274, "xclock", tick);
    plat::ByteReader lateIn(late.data(), late.size());
    EXPECT_EQ(other.Load(lateIn), 0u);
    // The last byte of the alarm is missing. The flags come before it and are readable, yet they
    // must not be kept from a refused record.
    plat::ByteReader shortIn(bytes.data(), bytes.size() - 1);
    EXPECT_EQ(other.Load(shortIn), 0u);
    EXPECT_EQ(other.m_dwAlarmTime, 23400u);
    EXPECT_EQ(other.m_bAlarmOn, 0);
    std::vector<uint8_t> odd = bytes;
    odd[31] = 5;
    plat::ByteReader oddIn(odd.data(), odd.size());
    ASSERT_EQ(other.Load(oddIn), 1u);
    EXPECT_EQ(other.m_bAlarmOn, 1);
}

}  // namespace
