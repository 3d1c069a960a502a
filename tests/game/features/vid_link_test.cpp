// The video phones: new messages signalled, browsing over the available ones, playing, the
// club's phone without the club's power, and the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/engine_fx.h"
#include "game/features/vid_link.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

using Texts = std::vector<std::string>;

// Runs a video phone with five messages through updates, buttons and its save record, and reads
// the results from its fields and the recorded engine calls. Update refreshes which messages are
// available, makes the first new one current and switches the spot effect; the buttons then act on
// the current index. Message 3 is the first unseen one, and message 4 waits for milestone 4096, so
// most tests turn on these two. Tests that set the current index by hand do so after Update, which
// may move it.
class VidLinkTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        signal = new CSpotFX();
        // The phone is built with the same id 4000, which is how it finds the effect to switch.
        signal->m_wOwnerId = 4000;
        g_World.AddFX(signal);
        phone = new CVidLink("fph8vidpho", 0, 0x10000000, 4000,
                             "palettes\\movies\\fph8vid\\haskow.pal", 191, 51);
        struct Row {
            const char *movie, *name;
            int32_t y;
            uint32_t milestone;
            int32_t seen;
        };
        for (const Row& r : {Row{"movies\\house\\fph8vid\\haskow2.avi", "haskow2", 168, 0, 1},
                             Row{"movies\\house\\fph8vid\\quel2.avi", "quel2", 188, 0, 1},
                             Row{"movies\\house\\fph8vid\\pelk.avi", "pelk", 208, 0, 1},
                             Row{"movies\\house\\fph8vid\\haskow1.avi", "haskow1", 248, 0, 0},
                             Row{"movies\\house\\fph8vid\\quel1.avi", "quel1", 228, 4096, 0}}) {
            EXPECT_EQ(phone->AddMessage(new CVidMessage(r.movie, r.name, "palettes\\p.pal", 484,
                                                        r.y, r.milestone, r.seen)),
                      1u);
        }
        g_World.AddFeature(phone);
        At("FPH8VIDPHO");
        engine->calls.clear();
    }
    CSpotFX* signal = nullptr;
    CVidLink* phone = nullptr;
};

TEST_F(VidLinkTest, TheFirstNewMessageBecomesCurrentAndTheEffectsSignalItOnce)
{
    phone->Update(1000);
    EXPECT_EQ(phone->m_dwCurrent, 3u);
    EXPECT_EQ(signal->m_bOn, 1u);
    // Still new: the effects are not switched again.
    signal->m_bOn = 0;
    phone->Update(2000);
    EXPECT_EQ(signal->m_bOn, 0u);

    phone->DisplayPanel(0);
    EXPECT_EQ(Images(), (Texts{"haskow1=1", "new=1"}));
    phone->m_messages[3]->m_bSeen = 1;
    // Switched on by hand again, so that the update has something to switch off once the message
    // is seen.
    signal->m_bOn = 1;
    phone->Update(3000);
    EXPECT_EQ(signal->m_bOn, 0u);
    EXPECT_EQ(phone->m_bSignalling, 0);
}

TEST_F(VidLinkTest, BrowsingSkipsMessagesWhoseMilestoneIsNotReached)
{
    struct Case {
        bool milestone;
        uint32_t from;
        const char* button;
        uint32_t to;
    };
    // Without the milestone message 4 is passed over in both directions: next from 3 wraps to 0,
    // and previous from 0 wraps to 3. An index beyond the list, 9, counts as 0, so next gives 1.
    const Case cases[] = {
        {false, 3, "bNext", 0}, {false, 0, "bPrevious", 3}, {false, 2, "bNext", 3},
        {true, 3, "bNext", 4},  {true, 0, "bPrevious", 4},  {true, 4, "bNext", 0},
        {false, 9, "bNext", 1},
    };
    ASSERT_NE(g_ProgressLinks.pdwMilestones, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        *g_ProgressLinks.pdwMilestones = c.milestone ? 4096 : 0;
        // Cleared for each case, so that a milestone reached in an earlier one does not leave the
        // message available.
        phone->m_messages[4]->m_bAvailable = 0;
        phone->Update(1000);
        // Set after Update, which can itself make the unseen message 3 current and would overwrite
        // the case's start.
        phone->m_dwCurrent = c.from;
        phone->OnButton(c.button);
        EXPECT_EQ(phone->m_dwCurrent, c.to);
    }

    // With nothing available the index stays.
    for (auto& message : phone->m_messages) message->m_bAvailable = 0;
    phone->m_dwCurrent = 2;
    phone->OnButton("bNext");
    EXPECT_EQ(phone->m_dwCurrent, 2u);
}

TEST_F(VidLinkTest, PlayingShowsTheBlankAndPlaysTheMessageAtThePhonesPlace)
{
    // Makes message 3 current, which is the one Play is expected to open.
    phone->Update(1000);
    engine->calls.clear();
    phone->OnButton("bPlay");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound), (Texts{"sounds\\features\\click.wav"}));
    ASSERT_EQ(engine->Count(kCfDisplayImage), 1u);
    // Needed for the loop below, whose checks would pass unnoticed if no movie had been opened.
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    for (const auto& c : engine->calls) {
        if (c.code == kCfDisplayImage) {
            EXPECT_STREQ(c.block.image, "blank");
        }
        if (c.code != kCfOpenAVIMovie) continue;
        EXPECT_EQ(c.text, "movies\\house\\fph8vid\\haskow1.avi");
        // The position is the phone's own, given to its constructor, not the message's.
        EXPECT_EQ(int32_t{c.block.x}, 191);
        EXPECT_EQ(int32_t{c.block.y}, 51);
        EXPECT_EQ(uint32_t{c.block.flag2}, 0u);  // once
    }
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    EXPECT_EQ(engine->Count(kCfSetAVIMovieVolume), 0u);
    // Playing marks the message as seen, which ends its being new at the next update.
    EXPECT_EQ(phone->m_messages[3]->m_bSeen, 1);
    EXPECT_NE(g_EngineFX.m_hAvi, 0xFFFFFFFFu);
}

TEST_F(VidLinkTest, TheClubPhoneWithoutTheClubsPowerOnlySaysSo)
{
    CVidLink club("fce9vidpho", 0x800, 0x20000000, 4001, "palettes\\p.pal", 302, 64);
    club.AddMessage(new CVidMessage("movies\\clubeden\\fce9vid\\pelk1.avi", "pelk1",
                                    "palettes\\p.pal", 497, 179, 0, 1));
    // The world's power is on but the club's is not: the panel shows just "poweroff", and Play
    // still clicks but opens nothing.
    g_World.m_dwPowerFlags = kPowerWorld;
    club.DisplayPanel(1);
    EXPECT_EQ(Images(), (Texts{"poweroff=1"}));
    EXPECT_EQ(engine->Count(kCfDisplayImage), 0u);
    engine->calls.clear();
    club.OnButton("bPlay");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound), (Texts{"sounds\\features\\click.wav"}));
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);

    g_World.m_dwPowerFlags = kPowerWorld | kPowerAeb;
    engine->calls.clear();
    // No Update has run on this phone, so a message without a milestone must be playable straight
    // after AddMessage.
    club.OnButton("bPlay");
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
}

TEST_F(VidLinkTest, AMissingMessageIsRefused)
{
    EXPECT_EQ(phone->AddMessage(nullptr), 0u);
    EXPECT_EQ(phone->m_messages.size(), 5u);
    EXPECT_EQ(LogLines().back(), "VivaGame.dll: CVidLink::AddMessage - pMsg = NULL, fph8vidpho");
}

TEST_F(VidLinkTest, ItsRecordKeepsTheCurrentIndexAndEachMessagesFlags)
{
    phone->Update(1000);
    phone->m_messages[3]->m_bSeen = 1;
    const std::vector<uint8_t> record = SaveOf(*phone);
    // After the 40 common bytes come the current index and, for each message, two 32-bit flags:
    // available, then seen. Five messages make 40 + 4 + 40 = 84 bytes; message 3's seen flag is at
    // 44 + 24 + 4 = 72.
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 4 + 5 * 8);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 3u);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 44 + 3 * 8 + 4), 1);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 44 + 4 * 8), 0);

    // The same phone rebuilt fresh.
    phone->m_dwCurrent = 0;
    for (auto& message : phone->m_messages) message->m_bSeen = 0;
    EXPECT_EQ(LoadInto(*phone, Slot(record)), 1u);
    EXPECT_EQ(SaveOf(*phone), record);

    std::vector<uint8_t> odd = Slot(record);
    // Odd values are mended rather than refused: index 9 of five messages becomes 0, and a flag of
    // 5 becomes 1.
    odd[40] = 9;          // beyond the list
    odd[44 + 4 * 8] = 5;  // not a plain boolean
    EXPECT_EQ(LoadInto(*phone, odd), 1u);
    EXPECT_EQ(phone->m_dwCurrent, 0u);
    EXPECT_EQ(phone->m_messages[4]->m_bAvailable, 1);

    // One byte short is refused whole. The phone now holds index 0 and an available message 4
    // while the record says 3 and 0, so a partly applied load would show.
    EXPECT_EQ(LoadInto(*phone, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(phone->m_dwCurrent, 0u);
    EXPECT_EQ(phone->m_messages[4]->m_bAvailable, 1);
}

}  // namespace
