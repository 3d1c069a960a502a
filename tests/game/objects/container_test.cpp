// Containers, champagne and video tapes: what a use gives the body, how containers fill and
// show how full they are, the keys they refuse, and their records.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/body/self.h"
#include "game/objects/consumable.h"
#include "game/objects/container.h"
#include "game/objects/video_tape.h"
#include "game/simulation/plant.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// As a usage count this stands for one that was never lowered: endless doses in a saved pack, or a
// container to be treated as full.
constexpr uint32_t kAllOnes = 0xFFFFFFFF;
// What the extractor holds once filled with latex.
constexpr uint16_t kLatex = 130;

// Fixture in which one member, count, plays the engine's usage counter. It is shared by whatever
// containers a test creates, not kept per object, so a test sets it again before it turns to
// another container or case.
class ContainerTest : public ObjectTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the responder it leaves in place is captured
        // and wrapped below.
        ObjectTest::SetUp();
        // The engine keeps the usage count: code 14 reads it, code 18 sets it.
        engine->respond = [this, lend = engine->respond](uint32_t code, ControlFunctionBlock* b) {
            // The earlier responder fills the block first. The count is written afterwards, so it
            // wins over whatever that responder put in the same slot.
            lend(code, b);
            if (code == kCfGetGameObjectInfo) b->objectInfo[kGameObjectInfoUsageCount] = count;
            // Other properties pass by without touching the count. The new count travels in the
            // block's handle field.
            if (code == kCfSetGameObjectProperty && std::string(b->property) == "usagecount")
                count = b->handle;
        };
        // Only the info request can be made to fail. The responder above writes the count without
        // looking at infoRefused, so a container has to go by the result and not by what the block
        // holds.
        engine->answerFor = [this](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
            return code == kCfGetGameObjectInfo && infoRefused ? kCfResultFailed : kCfResultSuccess;
        };
    }
    template <typename T, typename... Args>
    T* Add(Args&&... args)
    {
        // The object is handed to the world, and the returned pointer is only for the test to look
        // through; no test deletes it.
        auto* object = new T(std::forward<Args>(args)...);
        g_World.AddGameObject(object);
        return object;
    }
    // In these helpers the fourth argument is the starting contents and the fifth the full usage
    // count: the canteen starts with 210 and holds 5 uses, the pills 110 and 5, the extractor 1
    // and 1.
    CContainer* Canteen() { return Add<CContainer>("canteen", 219, 0x1006, 210, 5, 2.0, 1.0); }
    CContainer* Extractor() { return Add<CContainer>("latex", 220, 0x40001006, 1, 1, 4.0, 0.4); }
    CContainer* Pills() { return Add<CContainer>("sleep1", 223, 0x18, 110, 5, 0.2, 0.0); }
    CContainer* Adrenaline() { return Add<CContainer>("adren1", 224, 0x10, 30, 1, 0.2, 0.0); }
    CContainer* Mescal() { return Add<CContainer>("mescal1", 221, 0x210, 320, 10, 1.0, 1.0); }
    static CContainer* LatexIn(CContainer* extractor)
    {
        // Contents are set directly instead of through Fill, so neither the usage count nor the
        // engine is touched.
        extractor->m_wContents = kLatex;
        return extractor;
    }

    std::vector<std::pair<uint32_t, uint32_t>> DescribedAt(CContainer* c,
                                                           std::vector<uint32_t> counts)
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t n : counts) {
            count = n;
            // Cleared before each description, so that a Describe that draws nothing cannot pass
            // with the pair left from the previous count.
            g_TopBarLastDrawn = {};
            c->Describe();
            out.emplace_back(g_TopBarLastDrawn.messageId, g_TopBarLastDrawn.secondId);
        }
        return out;
    }
    // The usage counts set through code 18, in order.
    std::vector<uint32_t> CountsSet() const
    {
        std::vector<uint32_t> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetGameObjectProperty) out.push_back(uint32_t{c.block.handle});
        return out;
    }
    uint32_t count = 0;
    bool infoRefused = false;
};

TEST_F(ContainerTest, DescribesTheFillLevelOrTheDosesLeftByTheEnginesCount)
{
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
    // An empty canteen shows its own name, 219, with 49. From 1 to 5 uses the first message is 43,
    // and only the second one changes with the level.
    EXPECT_EQ(DescribedAt(Canteen(), {0, 1, 2, 3, 4, 5}),
              (Pairs{{219, 49}, {43, 48}, {43, 55}, {43, 47}, {43, 54}, {43, 46}}));
    // The pack's name stays first and the second id is the count plus 55: 5 gives 60, 1 gives 56.
    // Zero has its own id, 49, and 6, above the full count, gets no suffix.
    EXPECT_EQ(DescribedAt(Pills(), {5, 4, 3, 2, 1, 0, 6}),
              (Pairs{{223, 60}, {223, 59}, {223, 58}, {223, 57}, {223, 56}, {223, 49}, {223, 0}}));
    // A pack without either flag shows its contents' name alone (a blank suffix reads 0).
    EXPECT_EQ(DescribedAt(Adrenaline(), {1}), (Pairs{{224, 0}}));
}

TEST_F(ContainerTest, WithTheMaskOnOnlyAdrenalineIsTaken)
{
    g_Self.m_pAirMask = Add<CGameObj>("mask", 0, 0, 1.0);
    CContainer* pills = Pills();
    count = 3;
    // The use returns 1 although nothing is taken. The refusal shows only in message 357, the
    // unchanged pill counter and the contents still in the pack.
    EXPECT_EQ(pills->OnUse(), 1u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 357u);
    EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 0u);
    EXPECT_EQ(pills->m_wContents, 110u);

    CContainer* adrenaline = Adrenaline();
    count = 1;
    adrenaline->OnUse();
    EXPECT_EQ(g_Self.m_dwAdrenaline, 1u);
}

TEST_F(ContainerTest, TheLastDoseDestroysThePackAndIsTakenAllTheSame)
{
    CContainer* pills = Pills();
    // The engine answers 0 when the pack asks what is left, which makes this dose the last one:
    // the pack is removed, yet the pill still counts as taken.
    count = 0;
    EXPECT_EQ(pills->OnUse(), 1u);
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 1u);
    EXPECT_EQ(pills->m_bExists, 0);
    EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 1u);

    // A count the engine will not tell is not 0: the pack stays.
    engine->calls.clear();
    CContainer* more = Add<CContainer>("sleep2", 223, 0x18, 110, 5, 0.2, 0.0);
    // count is still 0 from the first pack, so a pack that ignored the failed request would read 0
    // and destroy itself here.
    infoRefused = true;
    more->OnUse();
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 0u);
    EXPECT_EQ(more->m_bExists, 1);
    EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 2u);
}

// A game saved by an earlier version holds its packs' doses endless (all ones), its canteen's
// drinks and its extractor never filled all ones too: after its load each pack holds as many as
// a pack found today, a container that shows how full it is holds what it holds full (the
// canteen its five drinks), and the extractor never filled nothing. Any other count stands.
TEST_F(ContainerTest, AfterALoadAPackWithEndlessDosesHoldsItsOwnCount)
{
    // set lists the usage counts expected to be sent to the engine during Refresh; an empty list
    // means none may be sent.
    struct Row {
        const char* what;
        std::function<CContainer*()> make;
        uint32_t saved;
        std::vector<uint32_t> set;
    };
    // The two kinds of extractor row with all ones differ only in contents: the starting value 1
    // gives a count of 0, latex gives the full count of 1.
    const Row rows[] = {
        {"pills, endless", [this] { return Pills(); }, kAllOnes, {5}},
        {"adrenaline, endless", [this] { return Adrenaline(); }, kAllOnes, {1}},
        {"mescal, endless", [this] { return Mescal(); }, kAllOnes, {10}},
        {"pills, three left", [this] { return Pills(); }, 3, {}},
        {"canteen, all ones", [this] { return Canteen(); }, kAllOnes, {5}},
        {"canteen, two drinks", [this] { return Canteen(); }, 2, {}},
        {"extractor never filled, all ones", [this] { return Extractor(); }, kAllOnes, {0}},
        {"extractor holding latex, all ones",
         [this] { return LatexIn(Extractor()); },
         kAllOnes,
         {1}},
        {"extractor never filled, one", [this] { return Extractor(); }, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CContainer* container = r.make();
        // Cleared after the container is made, so that only calls from Refresh are counted.
        engine->calls.clear();
        count = r.saved;
        container->Refresh();
        EXPECT_EQ(CountsSet(), r.set);
    }
    // A count the engine will not tell is not made one.
    engine->calls.clear();
    infoRefused = true;
    // With an answer this value would be corrected to 5, so an empty list shows that the failed
    // request alone held the correction back.
    count = kAllOnes;
    Pills()->Refresh();
    EXPECT_EQ(CountsSet(), std::vector<uint32_t>{});
}

// The use key: refused to a drinker who has had enough, or while a song plays; on the empty
// canteen the top bar says it is empty ("canteen" and "(empty)"), where the engine gives nothing.
TEST_F(ContainerTest, TheUseKeyIsRefusedWhenFullOfWaterOrWhileASongPlays)
{
    CContainer* canteen = Canteen();
    CContainer* mescal = Mescal();
    auto* champagne = Add<CConsumable>("champ1", 277, 60, 5.0);
    // The canteen is refused at 99.5 but still allowed at 99.0, with message 193 on refusal.
    // Champagne at 99.5 passes, so a full drinker does not stop it, while a song handle of 7 stops
    // it without a message. The empty canteen keeps allowed at 1 and only says so.
    struct Case {
        CGameObj* object;
        double hydration;
        uint32_t song;
        uint32_t uses;
        uint32_t allowed;
        TopBarPair said;
    } cases[] = {
        {canteen, 99.5, kSelfNoHandle, 3, 0, {193, 0}},
        {canteen, 99.0, kSelfNoHandle, 3, 1, {0, 0}},
        {canteen, 50.0, kSelfNoHandle, 0, 1, {219, 49}},
        {mescal, 99.5, 7, 3, 0, {0, 0}},
        {mescal, 50.0, kSelfNoHandle, 3, 1, {0, 0}},
        {champagne, 50.0, 7, 3, 0, {0, 0}},
        {champagne, 99.5, kSelfNoHandle, 3, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object->m_szName) + " at " + std::to_string(c.hydration) +
                     ", uses " + std::to_string(c.uses));
        g_Self.m_dHydration = c.hydration;
        g_Self.m_hCharacterSound = c.song;
        count = c.uses;
        g_TopBarLastDrawn = {};
        uint32_t allowed = 1;
        c.object->OnKey(kObjKeyUse, &allowed);
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(g_TopBarLastDrawn.messageId, c.said.messageId);
        EXPECT_EQ(g_TopBarLastDrawn.secondId, c.said.secondId);
    }
}

TEST_F(ContainerTest, ABottleTheBodyRefusesIsKept)
{
    // The third dose of coca is refused by the body.
    auto* refused = Add<CConsumable>("champ1", 277, 40, 5.0);
    g_Self.m_byDosesCoca = 2;
    // A refused use returns 0 and must leave the bottle both in the world and in the engine. The
    // champagne below, with contents 60, returns 1 and is gone.
    EXPECT_EQ(refused->OnUse(), 0u);
    EXPECT_EQ(refused->m_bExists, 1);
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 0u);

    auto* champagne = Add<CConsumable>("champ2", 277, 60, 5.0);
    EXPECT_EQ(champagne->OnUse(), 1u);
    EXPECT_EQ(champagne->m_bExists, 0);
    EXPECT_EQ(g_Self.m_dwChampagne, 1u);
}

TEST_F(ContainerTest, TheExtractorFillsWithLatexAndEmptiesIntoThePlayerOnAnyHotspot)
{
    CContainer* latex = Extractor();
    // An amount of -1 means fill to capacity, which for the extractor is a single use, so the
    // count ends at 1.
    EXPECT_EQ(latex->Fill(130, -1), 1u);
    ASSERT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 1u);
    for (const auto& c : engine->calls) {
        if (c.code != kCfPlayHeldGameObjectAnimation) continue;
        EXPECT_EQ(c.text, "anims\\obj_use\\l_latex.tan");
        EXPECT_EQ(c.secondPath, "sounds\\objects\\latex.wav");
        // The page field of the held animation carries the variation the object takes on
        // afterwards.
        EXPECT_STREQ(c.block.page, "latex");
        EXPECT_EQ(std::make_pair(int32_t{c.block.x}, int32_t{c.block.y}), std::make_pair(300, 150));
    }
    EXPECT_STREQ(latex->m_szVariant, "latex");
    EXPECT_EQ(latex->m_wContents, 130u);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 45u);
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 46u);

    engine->calls.clear();
    // Once it holds latex, a use on a hotspot of no meaning still drinks it. The count goes to 0,
    // but unlike a pack of pills the extractor itself stays.
    EXPECT_EQ(latex->UseOn("yAnything"), 1u);
    EXPECT_EQ(CountsSet(), (std::vector<uint32_t>{0}));
    const auto sounds = engine->Texts(kCfLoadWaveSound);
    ASSERT_FALSE(sounds.empty());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the rest of the file name open.
    EXPECT_EQ(sounds[0].rfind("sounds\\corvath\\drinking\\drink", 0), 0u);
    EXPECT_EQ(engine->Count(kCfChangeGameObjectVariation1), 1u);
    EXPECT_EQ(latex->m_bExists, 1);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 220u);
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 49u);
}

TEST_F(ContainerTest, AtNoPlantOrFeatureTheTargetsNameSaysWhatFillsTheCanteen)
{
    // Either case of the leading letter works. "YWATERWORMS" names both fillings and must give
    // 200, so worms are preferred to water. It is exactly 11 characters long and therefore still
    // read whole.
    const struct {
        const char* target;
        uint16_t contents;
    } cases[] = {{"YWORMS", 200}, {"yWaterfall", 190}, {"YWATERWORMS", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        CContainer* canteen = Canteen();
        count = 1;
        engine->calls.clear();
        canteen->UseOn(c.target);
        EXPECT_EQ(canteen->m_wContents, c.contents);
        EXPECT_EQ(CountsSet(), (std::vector<uint32_t>{5}));
        EXPECT_EQ(engine->Texts(kCfPlayHeldGameObjectAnimation),
                  (std::vector<std::string>{"anims\\obj_up\\cantup.tan"}));
    }
    // A target that names nothing to fill with sends nothing at all; only its first 11
    // characters count.
    CContainer* canteen = Canteen();
    // "YLONGROCKWORMS" has 14 characters, and its first 11 are "YLONGROCKWO", so the word is cut
    // before it can match. A null target must be ignored in the same way; the cast lets the list
    // have one element type.
    for (const char* target : {"YROCK", "YLONGROCKWORMS", static_cast<const char*>(nullptr)}) {
        engine->calls.clear();
        canteen->UseOn(target);
        EXPECT_TRUE(engine->calls.empty());
        EXPECT_EQ(canteen->m_wContents, 210u);
    }
}

TEST_F(ContainerTest, APlantGoesBeforeTheFeatureAndFillsTheExtractor)
{
    // Plant and feature are both present and only the plant can explain the result: the extractor
    // ends up with 130 and the "latex" variant.
    CPlant plant("AR1LO", kPlantFedByObject);
    RecordingFeature feature("fsomething");
    g_Self.m_pPlant = &plant;
    g_Self.m_pFeature = &feature;
    CContainer* latex = Extractor();
    latex->UseOn("ylomb");
    EXPECT_EQ(latex->m_wContents, 130u);
    EXPECT_STREQ(latex->m_szVariant, "latex");
    EXPECT_EQ(count, 1u);
    // g_Self outlives these two locals, so its pointers are cleared before they go out of scope.
    g_Self.m_pPlant = nullptr;
    g_Self.m_pFeature = nullptr;
}

TEST_F(ContainerTest, AddedUsesStopAtTheCapacityAndAnUnloweredCountIsFull)
{
    // 4 + 3 would be 7 and is held at 5. All ones plus 1 would wrap to 0 in 32 bits and must give
    // 5 instead. Adding 0 to 9 brings it down to 5. Of the negative amounts, -1 fills up, while -3
    // leaves the 2 as it was.
    const struct {
        uint32_t before;
        double amount;
        uint32_t after;
    } cases[] = {{1, 2, 3}, {4, 3, 5}, {kAllOnes, 1, 5}, {9, 0, 5}, {0, -1, 5}, {2, -3, 2}};
    CContainer* canteen = Canteen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
        count = c.before;
        canteen->Fill(210, c.amount);
        EXPECT_EQ(count, c.after);
    }
    // Emptied with nothing: no uses left.
    CContainer* latex = Extractor();
    count = 1;
    // Contents 1 is the extractor's empty state, so here -1 does not fill to capacity but brings
    // the count to 0.
    latex->Fill(1, -1);
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(latex->m_szVariant, "empty");
}

TEST_F(ContainerTest, RecordsCarryWhatTheyHoldAndRefuseAShortSlot)
{
    CContainer* canteen = Canteen();
    canteen->m_wContents = 200;
    auto* champagne = Add<CConsumable>("champ3", 277, 60, 5.0);
    for (CGameObj* object : {static_cast<CGameObj*>(canteen), static_cast<CGameObj*>(champagne)}) {
        const std::vector<uint8_t> record = Record(*object);
        ASSERT_EQ(record.size(), kGameObjectBaseRecordSize + 2);
        // The contents follow the 31 bytes of the base, low byte first: 200 is stored as 0xC8,
        // 0x00.
        const uint16_t value = record[31] | record[32] << 8;
        EXPECT_EQ(value, object == canteen ? 200u : 60u);

        // One byte less than the record needs, 32 instead of 33, must make Load return 0.
        plat::ByteReader shortSlot(record.data(), record.size() - 1);
        EXPECT_EQ(object->Load(shortSlot), 0u);

        std::vector<uint8_t> slot = record;
        // The record is padded with zeros to the full slot, as it lies in a save, so Load must
        // accept the unused bytes behind its own.
        slot.resize(kGameObjectRecordSize);
        // The fresh objects start with other contents, 210 and 1, so matching records prove that
        // the value came from the slot.
        auto fresh = object == canteen
                         ? std::unique_ptr<CGameObj>(
                               new CContainer("canteen", 219, 0x1006, 210, 5, 2.0, 1.0))
                         : std::unique_ptr<CGameObj>(new CConsumable("champ3", 277, 1, 5.0));
        plat::ByteReader in(slot.data(), slot.size());
        EXPECT_EQ(fresh->Load(in), 1u);
        EXPECT_EQ(Record(*fresh), record);
    }
    // A tape adds nothing to the base record.
    CVideoTape tape("video1", 234, "movies\\house\\fph1vid\\tamsk.avi");
    EXPECT_EQ(Record(tape).size(), kGameObjectBaseRecordSize);
}

}  // namespace
