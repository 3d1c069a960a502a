// Saving and loading a game through the probe library: the header at its offsets, the
// objects put back, the library's part, the palette and the return zoom.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/return_zoom.h"
#include "engine/window/view_scroll.h"
#include "interface/control_results.h"
#include "platform/gfx/host_input.h"
#include "tests/engine/session/saved_game_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// Reads four bytes as a little-endian number, so 18, 0, 0, 0 gives 18. The top byte is cast before
// its shift because a value of 128 or more would otherwise reach the sign bit of an int. The range
// is not checked: the vector must hold at least at + 4 bytes.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// Cuts a fixed-size field at its first NUL. A field without one comes back whole, because find
// then returns npos; the check of the four library bytes "LIB!" relies on that.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t at, size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes.data() + at), size);
    return text.substr(0, text.find('\0'));
}

class SavedGameTest : public SavedGameFixture {
protected:
    bool Save(const char* name, uint32_t* result) { return SaveGameFile(name, result); }
    bool Load(const char* name, uint32_t* result, int32_t speed = 9)
    {
        return LoadGameFile(name, result, speed);
    }
    // Walks back from the newest event to the last load event (slot 24), whose number is the file
    // offset handed to the library. Zero means no load event was found; it cannot pass for a real
    // offset, since the header comes first.
    uint32_t LastLoadOffset() const
    {
        for (auto e = probe->events.rbegin(); e != probe->events.rend(); ++e)
            if (e->slot == 24) return e->number;
        return 0;
    }
};

TEST_F(SavedGameTest, SaveWritesTheHeaderAtItsOffsetsAndTheLibraryAppendsToATemporaryFile)
{
    Start();
    g_ParticleOverlay.colours[0] = 7;
    g_ParticleOverlay.colours[1] = 8;
    g_ParticleOverlay.colours[2] = 9;
    // The fixture sets both cursor flags to 1. Clearing just this one makes the words at 1344 and
    // 1348 differ, so swapped fields would show.
    g_bHCentreCursorPastBottom = 0;
    g_ConsoleAccess.loggedIn = 1;
    g_ConsoleAccess.emailState = 5;
    std::strcpy(g_ConsoleAccess.emailDate, "1 May");
    g_ReturnZoom.recorded = 1;
    // Ten words of four bytes, stored from offset 1160. The sixth, 2.5, is therefore at 1160 + 5 *
    // 4 = 1180, and the ninth, panorama page 3, at 1160 + 8 * 4 = 1192.
    g_ReturnZoom.record = {100, 20, 72, 3, 12, 2.5F, -1.0F, 320, 3, 1};
    probe->saveBytes = "LIB!";

    uint32_t result = 0;
    ASSERT_TRUE(Save("game1.sav", &result));
    const std::vector<uint8_t> file = ReadSave("game1.sav");
    // The object block is 16 bytes and then 88 for each of the seven objects. Nothing is carried
    // yet, so no icon names follow, and the last 4 bytes are the library's.
    ASSERT_EQ(file.size(), kSavedGameHeaderSize + 16 + 7 * 88 + 4);
    EXPECT_EQ(U32At(file, 0), kSavedGameMagic);
    EXPECT_EQ(U32At(file, 4), 18u);
    // This word tells where the library's part starts, here four bytes before the end.
    EXPECT_EQ(U32At(file, 8), file.size() - 4);
    EXPECT_EQ(TextAt(file, 12, 80), g_szAppTitle);
    EXPECT_EQ(U32At(file, 96), 0u);  // no console
    EXPECT_EQ(TextAt(file, 100, 12), "HOME");
    EXPECT_EQ(U32At(file, 120), 1u);
    // Palette entries take four bytes each from offset 124, so the red of entry 10 is at 164.
    EXPECT_EQ(file[124 + 4 * 10], TestPalette()[10].r);
    // The overlay colours 7, 8, 9 are stored as 7, 9, 8: the second and third change places, and
    // the fourth byte is 0.
    EXPECT_EQ((std::vector<uint8_t>{file[1156], file[1157], file[1158], file[1159]}),
              (std::vector<uint8_t>{7, 9, 8, 0}));
    EXPECT_EQ(U32At(file, 1160), 100u);
    EXPECT_EQ(U32At(file, 1180), std::bit_cast<uint32_t>(2.5F));
    EXPECT_EQ(U32At(file, 1192), 3u);
    // The zoom's pages are saved by name as well as by number: page 3 as PANO, page 1 as HOME.
    // Each name has 11 bytes, so the second starts at 1211 and the pair ends before 1222; the next
    // word is at 1224.
    EXPECT_EQ(TextAt(file, 1200, 11), "PANO");
    EXPECT_EQ(TextAt(file, 1211, 11), "HOME");
    EXPECT_EQ(U32At(file, 1224), 1u);
    EXPECT_EQ(U32At(file, 1228), kConsoleLogInWord);
    EXPECT_EQ(U32At(file, 1232), 0u);
    EXPECT_EQ(U32At(file, 1240), 5u);
    EXPECT_EQ(TextAt(file, 1244, 100), "1 May");
    EXPECT_EQ(U32At(file, 1344), 1u);
    EXPECT_EQ(U32At(file, 1348), 0u);
    EXPECT_EQ(TextAt(file, file.size() - 4, 4), "LIB!");
    // The library wrote into the temporary file, which became the save.
    ASSERT_EQ(probe->events.back().slot, 23u);
    EXPECT_EQ(probe->events.back().text, "C:\\game1.sav.tmp");
    EXPECT_FALSE(HostFileExists("C", "game1.sav.tmp"));

    // Without a recorded zoom the words after the record are zero.
    g_ReturnZoom.recorded = 0;
    ASSERT_TRUE(Save("game2.sav", &result));
    const std::vector<uint8_t> plain = ReadSave("game2.sav");
    // These 28 bytes span both page names and the recorded flag at 1224. The record's own numbers,
    // before 1200, are not checked here.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 1200, plain.begin() + 1228),
              std::vector<uint8_t>(28, 0));
}

TEST_F(SavedGameTest, LoadPutsEveryObjectBackAndSavingAgainWritesTheSameBlock)
{
    Start();
    pubwriter::SavedGame game = Game();
    // Held (state 2) with weight 7 and usage count 3. It lies in no drop-zone but still names DZ0
    // as its home, which the load must keep.
    Object(game, "APPLE") = {"APPLE", 2, 7, 3, "", "", "HOME", "DZ0", 0, 1, ""};
    for (const char* worn : {"HAT", "CAP"}) {
        pubwriter::SavedObject& o = Object(game, worn);
        o.state = 5;
        o.dropPage = o.dropHotspot = "";
    }
    pubwriter::SavedObject& pear = Object(game, "PEAR");
    pear.state = 3;
    pear.dropPage = pear.dropHotspot = "";
    Object(game, "ROCK").dropHotspot = "DZ4";  // moved into PEAR's place
    // The bar has CAP before HAT, while the object records have HAT first. The checks below expect
    // the icons in this order but the worn slots in record order.
    game.icons = {"PEAR", "CAP", "HAT"};
    game.library = {'L', 'I', 'B'};
    const std::vector<uint8_t> enginePart = pubwriter::BuildSavedGameEnginePart(game);
    WriteSave("in.sav", pubwriter::BuildSavedGame(game));

    uint32_t result = 0;
    ASSERT_TRUE(Load("in.sav", &result)) << result;
    EXPECT_EQ(LastLoadOffset(), enginePart.size());
    enum { APPLE, HAT, CAP, ROCK, PEAR, PLUM, STATUE };
    const Snapshot s = Take();
    EXPECT_EQ(s.states, (std::vector<uint32_t>{2, 5, 5, 1, 3, 1, 1}));
    // STATUE gives -1 although its state is 1, because a fixed object lies in no numbered
    // drop-zone.
    EXPECT_EQ(s.dropZones, (std::vector<int32_t>{-1, -1, -1, 4, -1, 5, -1}));
    EXPECT_EQ(s.held, APPLE);
    EXPECT_EQ(s.worn, (std::vector<int32_t>{HAT, CAP, -1}));
    EXPECT_EQ(s.icons, (std::vector<int32_t>{PEAR, CAP, HAT}));
    EXPECT_EQ(g_GameObjects.DropZoneFlags(3) & kDropZoneOccupied, 0);
    EXPECT_NE(g_GameObjects.DropZoneFlags(4) & kDropZoneOccupied, 0);
    EXPECT_EQ(g_GameObjects.RecordU32(APPLE, objrec::kWeight), 7u);
    EXPECT_EQ(g_GameObjects.RecordU32(APPLE, objrec::kUsageCount), 3u);
    EXPECT_EQ(g_GameObjects.StateOf(APPLE)->homeDropZone, 0);
    EXPECT_NE(g_GameObjects.HeldPicture(), nullptr);

    probe->saveBytes = "LIB";
    ASSERT_TRUE(Save("out.sav", &result));
    const std::vector<uint8_t> saved = ReadSave("out.sav");
    ASSERT_EQ(saved.size(), enginePart.size() + 3);
    // The comparison starts after the header and stops where the library's bytes begin, so it
    // covers the object records and the icon names.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + kSavedGameHeaderSize,
                                   saved.begin() + static_cast<long>(enginePart.size())),
              std::vector<uint8_t>(enginePart.begin() + kSavedGameHeaderSize, enginePart.end()));
}

// An icon name has a field of 11 bytes, so this one leaves no room for a NUL. Loading must stop at
// the end of the field, and saving must write all eleven letters.
TEST_F(SavedGameTest, AnElevenCharacterNameFillsItsBarFieldAndComesBack)
{
    std::vector<pubwriter::GameObjectRecipe> objects = Objects();
    objects[0].name = "LONGERNAMES";
    Start(objects);
    pubwriter::SavedGame game = Game();
    pubwriter::SavedObject& o = game.objects[0];
    o.state = 3;
    o.dropPage = o.dropHotspot = "";
    game.icons = {"LONGERNAMES"};
    WriteSave("in.sav", pubwriter::BuildSavedGame(game));
    uint32_t result = 0;
    ASSERT_TRUE(Load("in.sav", &result)) << result;
    EXPECT_EQ(Take().icons, std::vector<int32_t>{0});

    ASSERT_TRUE(Save("out.sav", &result));
    const std::vector<uint8_t> saved = ReadSave("out.sav");
    const size_t icon = kSavedGameHeaderSize + 16 + 7 * 88;
    ASSERT_EQ(saved.size(), icon + 11);
    EXPECT_EQ(std::string(saved.begin() + icon, saved.end()), "LONGERNAMES");
}

TEST_F(SavedGameTest, HeaderCasesOnLoading)
{
    Start();
    // A title in other case loads; the palette is set without a fade at speed 9 and the
    // cursor stays where it was.
    pubwriter::SavedGame game = Game();
    std::string title = g_szAppTitle;
    for (char& c : title)
        c = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    game.title = title;
    game.palette[4 * 20] = 201;
    game.objectsOff = 1;
    game.stopAtTop = 0;
    // Only the expected word in each place counts as access given. The second word is nonzero but
    // wrong, so the e-mail password stays unaccepted while the other two flags become 1.
    game.accessWords = {kConsoleLogInWord, 0x12345678, kConsoleSynthPasswordWord};
    WriteSave("case.sav", pubwriter::BuildSavedGame(game));
    plat::SetCursorPos(5, 6);
    uint32_t result = 0;
    ASSERT_TRUE(Load("case.sav", &result, 9)) << result;
    plat::PaletteEntry palette[256];
    ASSERT_TRUE(GetCurrentPalette(palette));
    EXPECT_EQ(palette[20].r, 201);
    EXPECT_EQ(plat::GetCursorPos(), (plat::Point{5, 6}));
    EXPECT_EQ(g_bGameObjectsOff, 1u);
    EXPECT_EQ(g_bHCentreCursorPastTop, 0u);
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 1u);
    EXPECT_EQ(g_ConsoleAccess.emailPasswordAccepted, 0u);
    EXPECT_EQ(g_ConsoleAccess.synthPasswordAccepted, 1u);
    EXPECT_EQ(g_dwCurrentPage, 1u);

    // Version 17: refused, nothing changed.
    g_bGameObjectsOff = 0;
    // Starting again from an unedited game leaves the version as the reason for the refusal. Had
    // the load gone on, page OTHER would show in the snapshot as page 2, and a call to the library
    // would raise its count of load events.
    game = Game();
    game.version = 17;
    game.pageName = "OTHER";
    WriteSave("v17.sav", pubwriter::BuildSavedGame(game));
    const Snapshot before = Take();
    EXPECT_FALSE(Load("v17.sav", &result));
    EXPECT_EQ(result, kCfResultLoadInvalidFile);
    EXPECT_EQ(Take(), before);
}

TEST_F(SavedGameTest, AReturnZoomComesBackOnlyWhenItCanBeRetraced)
{
    Start();
    // The kept case spells its target "home", so page names must match whatever their case. OTHER
    // exists but does not wrap around, and the bits 0x7FC00000 are a NaN, which no cast from a
    // number would give.
    struct Case {
        const char* what;
        const char* panorama;
        const char* target;
        float xStep;
        uint32_t recorded;
    } cases[] = {
        {"kept", "PANO", "home", 2.0F, 1},
        {"unknown target page", "PANO", "NOWHERE", 2.0F, 0},
        {"unknown panorama", "GONE", "HOME", 2.0F, 0},
        {"zoomed from a page that is no panorama", "OTHER", "HOME", 2.0F, 0},
        {"step not finite", "PANO", "HOME", std::bit_cast<float>(0x7FC00000u), 0},
        {"end off the panorama", "PANO", "HOME", 300.0F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pubwriter::SavedGame game = Game();
        game.zoomRecorded = 1;
        game.zoomPanorama = c.panorama;
        game.zoomTarget = c.target;
        // The two page numbers are 9, though there are only three pages. The kept zoom must come
        // back with 3 and 1, so the names decide and not the stored numbers.
        game.zoomWords = {100, 20, 72, 3, 12, std::bit_cast<uint32_t>(c.xStep), 0, 320, 9, 9};
        WriteSave("zoom.sav", pubwriter::BuildSavedGame(game));
        uint32_t result = 0;
        // Cleared for each case, so that the zoom kept by the first one cannot be mistaken for the
        // result of a later one.
        g_ReturnZoom = ReturnZoomState{};
        // A zoom that cannot be used does not refuse the game: the load succeeds, and only the
        // recorded flag drops to 0. The numbers are still read, as startX shows.
        ASSERT_TRUE(Load("zoom.sav", &result)) << result;
        EXPECT_EQ(g_ReturnZoom.recorded, c.recorded);
        EXPECT_EQ(g_ReturnZoom.record.startX, 100);
        if (c.recorded == 1) {
            EXPECT_EQ(g_ReturnZoom.record.panoramaPage, 3u);
            EXPECT_EQ(g_ReturnZoom.record.targetPage, 1u);
        }
    }
}

TEST_F(SavedGameTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    Start();
    WriteSave("slot.sav", {'O', 'L', 'D'});
    probe->saveBytes = "PART";
    // Start sets this answer to 1, so the failing answer has to be set after it.
    probe->answers[23] = 0;
    uint32_t result = 0;
    EXPECT_FALSE(Save("slot.sav", &result));
    EXPECT_EQ(result, kCfResultSaveIncomplete);
    EXPECT_EQ(ReadSave("slot.sav"), (std::vector<uint8_t>{'O', 'L', 'D'}));
    EXPECT_FALSE(HostFileExists("C", "slot.sav.tmp"));
}

TEST_F(SavedGameTest, NamesThatLeaveTheStartDirectoryAreRefused)
{
    Start();
    // With this file on drive D, "D:x.sav" names something that exists, so its refusal does not
    // come from a missing file.
    WriteHostFile("D", "x.sav", "");
    for (const char* name : {"", "..\\x.sav", "../x.sav", "D:x.sav", "sub\\x.sav", "a/b"}) {
        SCOPED_TRACE(name);
        uint32_t result = 0;
        EXPECT_FALSE(Save(name, &result));
        EXPECT_EQ(result, kCfResultSaveCreateFailed);
        EXPECT_FALSE(Load(name, &result));
        EXPECT_EQ(result, kCfResultLoadOpenFailed);
    }
    // The names are turned down before the library hears of a save or a load.
    EXPECT_EQ(probe->events.size(), 0u);
}

TEST_F(SavedGameTest, WithoutObjectsTheBlockIsOneWord)
{
    Start({});
    uint32_t result = 0;
    ASSERT_TRUE(Save("none.sav", &result));
    const std::vector<uint8_t> file = ReadSave("none.sav");
    // With no objects the block is a single zero word, in place of the 16 bytes that open it
    // otherwise.
    ASSERT_EQ(file.size(), kSavedGameHeaderSize + 4);
    EXPECT_EQ(U32At(file, kSavedGameHeaderSize), 0u);
    ASSERT_TRUE(Load("none.sav", &result)) << result;
    EXPECT_EQ(LastLoadOffset(), file.size());
}

}  // namespace
