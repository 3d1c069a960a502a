// Saved games that must load as a player made them: one written by a game whose publication had
// no object variations, one whose packs of doses were endless, one whose extractor's count was
// never set, a canteen whose count was never set, and games saved while the pod travels and
// while a lift's car rides.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/console/console_parameters.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_file.h"
#include "engine/objects/objects_saved_block.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_menu_screen.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace {

constexpr uint32_t kKeyF6 = 0x75;
// The objects' block of a saved game: its counts, then a record per object, whose variation
// name lies at its end.
constexpr size_t kBlockHead = 16;
constexpr size_t kRecordSize = 88;
constexpr size_t kVariationAt = 76;

// The slot's game as a game saved it whose publication's objects had no variations: every
// object's variation name empty.
std::string WithoutVariations(std::string bytes)
{
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    SavedGameHeader header;
    EXPECT_TRUE(ReadSavedGameHeader(in, header));
    // At a site the console is closed: the objects' block follows the header.
    EXPECT_EQ(header.consoleOpen, 0u);
    const size_t block = kSavedGameHeaderSize;
    uint32_t count = 0;
    EXPECT_TRUE(in.Seek(block) && in.ReadU32(count));
    EXPECT_EQ(count, g_GameObjects.Count());
    EXPECT_LE(block + kBlockHead + count * kRecordSize, header.engineLength);
    for (size_t n = 0; n < count; ++n) {
        const size_t at = block + kBlockHead + n * kRecordSize + kVariationAt;
        bytes.replace(at, kObjectNameSize, kObjectNameSize, '\0');
    }
    return bytes;
}

// The slot's game with the usage count of every object whose name begins with one of `names`
// all ones, as an earlier version left a count it never set.
std::string WithCountsUnset(std::string bytes, std::initializer_list<const char*> names)
{
    constexpr size_t kUsageAt = 20;
    constexpr size_t kNameSize = 12;
    const size_t block = kSavedGameHeaderSize;
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    uint32_t count = 0;
    EXPECT_TRUE(in.Seek(block) && in.ReadU32(count));
    for (size_t n = 0; n < count; ++n) {
        const size_t record = block + kBlockHead + n * kRecordSize;
        const std::string name = bytes.substr(record, kNameSize).c_str();
        for (const char* prefix : names)
            if (name.rfind(prefix, 0) == 0) bytes.replace(record + kUsageAt, 4, 4, '\xFF');
    }
    return bytes;
}

// The slot's game as the version before the previous one saved it: every pack of doses
// endless.
std::string WithEndlessPacks(std::string bytes)
{
    return WithCountsUnset(std::move(bytes), {"adren", "chlor", "inhal", "sleep", "vit", "mescal"});
}

// A name into a record's field of `size` bytes, the rest zero.
void PutName(std::string& bytes, size_t at, const std::string& name, size_t size)
{
    bytes.replace(at, size, size, '\0');
    bytes.replace(at, name.size(), name);
}

// The slot's game as the version before the grubs, fish and termites moved saved it: each grub
// lying as an object in a house or club place this version lacks, which was its home too (as
// "ph7", "Dz55" was grub_1's), each fish lying as an object in its place, each termite in a
// club place this version lacks. The objects so changed, in `changed`.
std::string AsThePreviousVersionLaidThem(std::string bytes, std::vector<int32_t>* changed)
{
    const size_t block = kSavedGameHeaderSize;
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    uint32_t count = 0;
    EXPECT_TRUE(in.Seek(block) && in.ReadU32(count));
    EXPECT_EQ(count, g_GameObjects.Count());
    for (size_t n = 0; n < count; ++n) {
        const size_t record = block + kBlockHead + n * kRecordSize;
        const std::string name = bytes.substr(record + savedobj::kName, kObjectNameSize).c_str();
        std::string page, hotspot;
        if (name.rfind("grub_", 0) == 0) {
            page = "ph7", hotspot = "Dz" + std::to_string(54 + std::stoi(name.substr(5)));
        } else if (name.rfind("term_", 0) == 0) {
            page = "CE10", hotspot = "Dz" + std::to_string(44 + std::stoi(name.substr(5)));
        } else if (name.find("fish_") == std::string::npos) {
            continue;
        }
        bytes.replace(record + savedobj::kState, 4, std::string("\x01\0\0\0", 4));
        if (!page.empty()) {
            for (size_t field : {savedobj::kDropPage, savedobj::kHomePage})
                PutName(bytes, record + field, page, kSavedIconNameSize);
            for (size_t field : {savedobj::kDropHotspot, savedobj::kHomeHotspot})
                PutName(bytes, record + field, hotspot, kSavedIconNameSize);
        }
        changed->push_back(ObjectNamed(name));
    }
    return bytes;
}

// The description the library's block gives a saved game, as its slot's label shows it.
std::string DescriptionOf(const std::string& bytes)
{
    constexpr size_t kAt = 13, kSize = 100;
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    SavedGameHeader header;
    if (!ReadSavedGameHeader(in, header) || bytes.size() < header.engineLength + kAt + kSize)
        return {};
    return bytes.substr(header.engineLength + kAt, kSize).c_str();
}

std::string VariationOf(int32_t object)
{
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->variation;
}

}  // namespace

// F6 and the slot clicked on the load page: the menu closes on the loaded game.
void LoadFromTheMenu(uint32_t slot)
{
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(slot)).c_str()));
    EXPECT_FALSE(IsMenuModeOn()) << "the load was refused";
    PassAtWalkingPace(kSettle);
}

void LoadAGameSavedWithoutVariations(GameSession& game)
{
    const std::string site = GameSession::PageName();
    const int32_t blowpipe = ObjectNamed("sb_blow");
    ASSERT_GE(blowpipe, 0);
    const std::string lying = VariationOf(blowpipe);
    ASSERT_FALSE(lying.empty()) << "the blowpipe has no variations";
    const int32_t zone = g_GameObjects.StateOf(static_cast<uint32_t>(blowpipe))->dropZone;
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    game.WriteStartFile(SlotFile(1), WithoutVariations(game.StartFile(SlotFile(1))));

    // The blowpipe taken up and raised to the mouth with the use key, away from the view's
    // hotspots: another variation.
    ASSERT_TRUE(TakeUp(game, blowpipe));
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    KeyState(plat::VK_CONTROL, true);
    GameSession::MoveTo({area.left + 2, area.bottom - 2});
    GameSession::Key(plat::VK_SPACE);
    KeyState(plat::VK_CONTROL, false);
    ASSERT_NE(VariationOf(blowpipe), lying) << "the blowpipe was not raised";

    const size_t logged = game.Log().size();
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    EXPECT_TRUE(Shows(site)) << GameSession::PageName();
    EXPECT_EQ(game.Log().find("multi-variant", logged), std::string::npos);
    // Where it lay, as it lies when a game starts.
    const GameObjectState* state = g_GameObjects.StateOf(static_cast<uint32_t>(blowpipe));
    EXPECT_EQ(state->state, kObjectInDropZone);
    EXPECT_EQ(state->dropZone, zone);
    EXPECT_EQ(VariationOf(blowpipe), lying);
}

void LoadAGameThePreviousVersionSavedWithItsGrubsElsewhere(GameSession& game)
{
    const std::string site = GameSession::PageName();
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    const std::string saved = game.StartFile(SlotFile(1));
    std::vector<int32_t> changed;
    game.WriteStartFile(SlotFile(1), AsThePreviousVersionLaidThem(saved, &changed));
    ASSERT_GE(changed.size(), 3u) << "no grubs, fish or termites";
    // Where a new game lays each, and in which state.
    struct Place {
        uint32_t state;
        int32_t dropZone;
    };
    std::vector<Place> homes;
    for (int32_t object : changed) {
        ASSERT_GE(object, 0);
        const GameObjectState* s = g_GameObjects.StateOf(static_cast<uint32_t>(object));
        homes.push_back({s->state, s->dropZone});
    }

    // The load page calls it by its description, not out of date.
    const std::string description = DescriptionOf(saved);
    ASSERT_FALSE(description.empty());
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    EXPECT_EQ(SlotLabelAsShown(1, {description, "Out of date file: Saved Game 1.sav"}),
              description);
    for (int i = 0; i < 5 && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
    ASSERT_FALSE(IsMenuModeOn());

    const size_t logged = game.Log().size();
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    EXPECT_TRUE(Shows(site)) << GameSession::PageName();
    EXPECT_EQ(game.Log().find("Unknown drop-zone", logged), std::string::npos);
    // Each lies at home, as a new game has it.
    for (size_t i = 0; i < changed.size(); ++i) {
        const GameObjectState* s = g_GameObjects.StateOf(static_cast<uint32_t>(changed[i]));
        SCOPED_TRACE(testing::Message() << "object " << changed[i]);
        EXPECT_EQ(s->state, homes[i].state);
        EXPECT_EQ(s->dropZone, homes[i].dropZone);
        EXPECT_EQ(s->homeDropZone, homes[i].dropZone);
    }
}

void UseAPackTheLastVersionSavedEndless(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(TakeADoseAtTheDispenser(game));
    const int32_t dose = ObjectNamed("adren1");
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    game.WriteStartFile(SlotFile(1), WithEndlessPacks(game.StartFile(SlotFile(1))));

    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_EQ(g_GameObjects.HeldObject(), dose) << "the loaded game holds no dose";
    story::UseWhatIsHeld();
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(dose))->state, kObjectRemoved)
        << "the pack of one dose was not used up by it";
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the used-up pack is still in the hand";
}

namespace {

// Where the object lies at the start, the game saved there and made what the previous version
// saved: the object's count never set; loaded from the menu, the object taken up, and the top
// bar read: `words` and not `notWords`.
void TakeUpWithItsCountUnset(GameSession& game, const char* name, const char* words,
                             const char* notWords)
{
    const WalkPacing pacing;
    const int32_t object = ObjectNamed(name);
    ASSERT_GE(object, 0);
    const std::string lies =
        ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone).page;
    ASSERT_TRUE(Reach(game, lies)) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    game.WriteStartFile(SlotFile(1), WithCountsUnset(game.StartFile(SlotFile(1)), {name}));

    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    WaitForAQuietMessageLine();
    ASSERT_TRUE(TakeUp(game, object)) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(MessageLineReads(words))
        << "the top bar does not read '" << words << "': " << MessageLinePixels() << " pixels lit";
    EXPECT_FALSE(MessageLineReads(notWords));
}

}  // namespace

void TakeUpTheExtractorThePreviousVersionSaved(GameSession& game)
{
    TakeUpWithItsCountUnset(game, "latex", "latex extractor (empty)",
                            "latex extractor (half full)");
}

void TakeUpTheCanteenThePreviousVersionSaved(GameSession& game)
{
    TakeUpWithItsCountUnset(game, "canteen", "coffee (full)", "coffee (half full)");
}

namespace {

constexpr int32_t kStopSavannah = 22;

int32_t PodPosition()
{
    int32_t position = 0;
    EXPECT_TRUE(ReadConsoleParameter("fPod", FEATURE_POD_POSITION, &position, nullptr));
    return position;
}

bool Travelling(const std::string&)
{
    return MoviesPlayingFrom("pod.avi") != 0;
}

bool Arrived(const std::string& stop)
{
    return !Travelling(stop);
}

bool Walk(const std::string& link, const std::string& arrival)
{
    return WalkAlong(link) && PassUntil(&Shows, arrival);
}

}  // namespace

void LoadAGameSavedInThePodAndInALiftsCar(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_TRUE(WalkTo(game, "BR")) << "at '" << GameSession::PageName() << "'";
    // Into the pod standing here, the savannah chosen with its word, Go.
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(PassUntil(&Shows, "frpod_O"));
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(PassUntil(&Shows, "BPOD"));
    ASSERT_TRUE(GameSession::Click("b_bs"));
    PassAtWalkingPace(kSettle);
    GameSession::Type("PRAXLET\r");
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("b_Go"));
    ASSERT_TRUE(GameSession::Click("b_Go"));
    ASSERT_TRUE(Travelling(""));
    // Saved on the way; the trip then ends, and the game is loaded.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    ASSERT_TRUE(PassUntil(&Arrived, ""));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_TRUE(Shows("BPOD")) << GameSession::PageName();

    // Loaded on its way, the pod is at its stop: the way out leads there, and Escape opens the
    // menu again.
    EXPECT_EQ(PodPosition(), kStopSavannah);
    GameSession::Key(plat::VK_ESCAPE);
    EXPECT_NE(GetMenuMode(), nullptr) << "Escape opened no menu";
    if (GetMenuMode() != nullptr) GameSession::Key(plat::VK_ESCAPE);
    ASSERT_TRUE(Enabled("L_BPODBS")) << "no way out of the pod";
    ASSERT_TRUE(Walk("L_BPODBS", "BS")) << "at '" << GameSession::PageName() << "'";

    // The savannah's lift, open by the word typed in the pod: its car saved on its ride up and
    // loaded leads out once a stop's button rides it there.
    ASSERT_TRUE(HitSteadily("fslift") && GameSession::Click("fslift"));
    ASSERT_TRUE(PassUntil(&Shows, "fslift_001"));
    ASSERT_TRUE(GameSession::Click("b_Call"));
    ASSERT_TRUE(PassUntil(&Shows, "BSLIFT_i"));
    ASSERT_TRUE(GameSession::Click("b_2"));
    ASSERT_FALSE(Enabled("L_LIFTS1")) << "the car arrived at once";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(2));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(2));
    ASSERT_TRUE(Shows("BSLIFT_i")) << GameSession::PageName();
    ASSERT_TRUE(GameSession::Click("b_2"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_LIFTS1")) << "the car never reaches its stop";
    EXPECT_TRUE(Walk("L_LIFTS1", "S1")) << "at '" << GameSession::PageName() << "'";
}
