// The engine-call layer against a fake engine window: the code and block of every call, the
// name checks, outputs and the last result.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/engine_calls.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/ui/queue.h"
#include "tests/support/fake_engine_window.h"

namespace {

// Gives each test its own fake engine window, registered with the layer, and a last result of 0.
// Tests script the window through answers and respond, then read back what it recorded in calls.
class EngineCallsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears windows and messages left by an earlier test before the new fake registers
        // itself; done after the next line, it would act on the new window too.
        plat::ResetWindowsAndQueue();
        engine = std::make_unique<FakeEngineWindow>();
        // The last result is a global, so a code left by an earlier test would otherwise still be
        // there when this one reads it.
        g_dwLastControlResult = 0;
    }
    void TearDown() override
    {
        // The fake goes before the platform's tables are cleared, so its destructor runs while
        // they still stand. A test may have destroyed it already; resetting an empty pointer does
        // nothing.
        engine.reset();
        plat::ResetWindowsAndQueue();
    }
    // Held by pointer so that a test can destroy the window halfway and go on without one.
    std::unique_ptr<FakeEngineWindow> engine;
};

// Does nothing, since the rows only compare its address with the block's callback field.
void OnMedia(uint32_t, uint32_t, uint32_t) {}

// Arguments the rows pass by address.
plat::PaletteEntry g_palette[256];
ViewMove g_moves[2];
plat::LogFont g_font;
WireRect g_rect;
// Serves both as a plain address and as a handle that is read and written through it. Rows that
// need a certain value in it set it inside their own call.
uint32_t g_word;
uint32_t g_colour = 0x00FF00FF;
uint8_t g_labelColour[3] = {1, 2, 3};
// Texts like this travel as an address, not as a copy, so a row has to use the same array in its
// call and in its expectation. An equal string elsewhere in memory would not match.
const char kPath[] = "sounds\\a.wav";
const char kSound[] = "sounds\\b.wav";
const char kVariation[] = "ripe";
CPoint32 g_point{12, 34};

// One call of the layer with the code and block it must send. A code may have several rows where
// the arguments decide which fields are filled.
struct Row {
    uint32_t code;
    std::function<uint32_t()> call;
    // Sets on a zero-filled block the fields the call must have set.
    std::function<void(ControlFunctionBlock&)> expect;
};

// Copies the text with its terminator and leaves the rest of the field zero. As whole blocks are
// compared, the layer must leave the bytes after a name zero as well.
void Name(char* field, const char* text)
{
    std::strcpy(field, text);
}

// Builds the table anew at each use without making any of the calls. Most calls with outputs get
// null for them here, which must not keep the block from being sent; copying outputs has its own
// test.
std::vector<Row> BlockRows()
{
    using B = ControlFunctionBlock;
    return {
        {3, [] { return SetHotspotState("hot", 2, 1, &g_word, 1); },
         [](B& b) {
             Name(b.hotspot, "hot");
             b.window = 2;
             b.flag1 = 1;
             b.pointer = &g_word;
             b.flag2 = 1;
         }},
        {5, [] { return GotoPage("page", "fade", 1, &g_point, 1, 1); },
         [](B& b) {
             Name(b.page, "page");
             Name(b.transition, "fade");
             b.flag2 = 1;
             // The point is copied into x and y, so the block does not depend on the caller's
             // point afterwards.
             b.x = 12;
             b.y = 34;
             b.flag1 = 1;
             b.flag3 = 1;
         }},
        {5, [] { return GotoPage("page", "none", 0, nullptr, 0, 0); },
         [](B& b) {
             // A null point leaves x and y at 0 here, while the image calls send -1 for a missing
             // position.
             Name(b.page, "page");
             Name(b.transition, "none");
         }},
        {6, [] { return DoHotspotAction("hot", -1); },
         [](B& b) {
             Name(b.hotspot, "hot");
             b.window = -1;
         }},
        {10, [] { return DisplayImage("img", 3, nullptr, 1, 200, &g_word, 1); },
         [](B& b) {
             Name(b.image, "img");
             b.window = 3;
             // A missing position is sent as -1, -1, which keeps it apart from the real position
             // 0, 0.
             b.x = -1;
             b.y = -1;
             b.flag1 = 1;
             b.width = 200;
             b.pointer = &g_word;
             b.flag2 = 1;
         }},
        {11, [] { return SetImageVisibility("img", -3, 1); },
         [](B& b) {
             Name(b.image, "img");
             b.window = -3;
             b.flag1 = 1;
         }},
        {14, [] { return GetGameObjectInfo("obj", nullptr); }, [](B& b) { Name(b.object, "obj"); }},
        {16, [] { return GetDropZoneInfo(7, nullptr, nullptr, nullptr); },
         [](B& b) { b.handle = 7; }},
        {18, [] { return SetGameObjectProperty("obj", "usagecount", -2); },
         [](B& b) {
             Name(b.object, "obj");
             Name(b.property, "usagecount");
             // The signed value travels in an unsigned field: -2 arrives as 0xFFFFFFFE, and the
             // receiver has to read it back as signed.
             b.handle = uint32_t(-2);
         }},
        {19, [] { return DebugTrace(kPath, 5); },
         [](B& b) {
             b.text = kPath;
             b.handle = 5;
         }},
        {20, [] { return LoadWaveSound(kPath, 1, OnMedia, 22050, -300, -500, nullptr); },
         [](B& b) {
             b.text = kPath;
             b.flag3 = 1;
             b.callback = OnMedia;
             b.frequency = 22050;
             b.pan = -300;
             b.volume = -500;
         }},
        {21, [] { return PlayWaveSound(4, 1); },
         [](B& b) {
             b.handle = 4;
             b.flag1 = 1;
         }},
        {22, [] { return StopWaveSound(4); }, [](B& b) { b.handle = 4; }},
        {23, [] { return IsWaveSoundPlaying(4, nullptr); }, [](B& b) { b.handle = 4; }},
        {24, [] { return SetWaveSoundProperty(4, "VOLUME", -100); },
         [](B& b) {
             b.handle = 4;
             Name(b.property, "VOLUME");
             // A sound's property value goes into signedValue, unlike a game object's, which goes
             // into handle.
             b.signedValue = -100;
         }},
        {25, [] { return ReleaseWaveSound(4); }, [](B& b) { b.handle = 4; }},
        {26, [] { return ChangePalette(g_palette, 12, 5); },
         [](B& b) {
             b.pointer = g_palette;
             b.value = 12;
             b.handle = 5;
         }},
        {29, [] { return FadePaletteToColour(0x11, 0x22, 0x33, 1, 9, 250, 80); },
         [](B& b) {
             // The three components are packed with the first in the lowest byte: 0x11 + (0x22 <<
             // 8) + (0x33 << 16) = 0x332211.
             b.handle = 0x332211;
             b.flag1 = 1;
             b.value = 9;
             b.index = 250;
             // No window is meant here: the field merely carries the last argument, 80.
             b.window = 80;
         }},
        {31,
         [] {
             // The numbers differ where they can, so that an argument landing in the wrong field
             // shows. The null near the end is the output for the handle and leaves no trace in
             // the block.
             return OpenSpriteAnimation(kPath, -1, 5, 6, 2, 70, OnMedia, 1, 1, kSound, 9000, 3, 7,
                                        nullptr, 320, 9);
         },
         [](B& b) {
             b.text = kPath;
             b.window = -1;
             b.x = 5;
             b.y = 6;
             b.handle = 2;
             b.value = 70;
             b.callback = OnMedia;
             b.flag2 = 1;
             b.flag1 = 1;
             // The cast is needed because the block's pointer field is not const; only the address
             // is compared and the text is never written.
             b.pointer = const_cast<char*>(kSound);
             b.index = 9000;
             // Despite its name this field takes the argument 3 unchanged and is not reduced to 0
             // or 1.
             b.flag3 = 3;
             // The arguments 7 and 9 do not travel as they are: pan and volume each hold 1, so
             // these two sound fields act as flags in this call.
             b.pan = 1;
             b.width = 320;
             b.volume = 1;
         }},
        {32, [] { return PlaySpriteAnimation(2, 1, 1); },
         [](B& b) {
             b.handle = 2;
             b.flag1 = 1;
             b.flag2 = 1;
         }},
        {33, [] { return StopSpriteAnimation(2); }, [](B& b) { b.handle = 2; }},
        {34, [] { return IsSpriteAnimationPlaying(2, nullptr); }, [](B& b) { b.handle = 2; }},
        {35, [] { return CloseSpriteAnimation(2); }, [](B& b) { b.handle = 2; }},
        {36, [] { return FadePaletteToTarget(g_palette, 1, 4, 100); },
         [](B& b) {
             b.pointer = g_palette;
             b.flag1 = 1;
             b.value = 4;
             b.handle = 100;
         }},
        {37, [] { return GetHotspotDropZone("hot", nullptr); },
         [](B& b) { Name(b.hotspot, "hot"); }},
        {38, [] { return RemoveGameObject("obj"); }, [](B& b) { Name(b.object, "obj"); }},
        {39, [] { return PositionSoundAtHotspot(4, 0, 99, "hot"); }, [](B& b) { b.handle = 4; }},
        {39, [] { return PositionSoundAtHotspot(4, 1, 99, "hot"); },
         [](B& b) {
             // With the second argument 1, a hotspot name takes the place of the number, and 99 is
             // not sent. With 0, as in the row above, neither the name nor the number travels.
             b.handle = 4;
             Name(b.hotspot, "hot");
             b.flag1 = 1;
         }},
        {39, [] { return PositionSoundAtHotspot(4, 1, 99, nullptr); },
         [](B& b) {
             b.handle = 4;
             // Only when there is no hotspot name does the number 99 itself go into the block.
             b.signedValue = 99;
             b.flag1 = 1;
         }},
        {41, [] { return OpenAVIMovie(kPath, -1, 8, 9, OnMedia, 1, 1, g_palette, nullptr); },
         [](B& b) {
             b.text = kPath;
             b.window = -1;
             b.x = 8;
             b.y = 9;
             b.callback = OnMedia;
             b.flag2 = 1;
             b.flag1 = 1;
             b.pointer = g_palette;
         }},
        {42, [] { return PlayAVIMovie(1, 1); },
         [](B& b) {
             b.handle = 1;
             b.flag1 = 1;
         }},
        {43, [] { return StopAVIMovie(1); }, [](B& b) { b.handle = 1; }},
        {45, [] { return CloseAVIMovie(1); }, [](B& b) { b.handle = 1; }},
        {46, [] { return ShowGameObjects(1, 1); },
         [](B& b) {
             b.flag1 = 1;
             b.flag2 = 1;
         }},
        {47, [] { return GetViewDirection(nullptr, nullptr, nullptr); }, [](B&) {}},
        {48, [] { return ChangeGameObjectHoldingImagesGroup("obj", 3); },
         [](B& b) {
             Name(b.object, "obj");
             b.handle = 3;
         }},
        {49, [] { return ReplaceGameObjectImage("src", "img", "dst", "wearing", 2, 3, nullptr); },
         [](B& b) {
             Name(b.object, "src");
             // The call has four names to send, so the image borrows the page field, the
             // destination the hotspot field and the last name the timedAction field.
             Name(b.page, "img");
             Name(b.hotspot, "dst");
             Name(b.timedAction, "wearing");
             b.index = 2;
             b.handle = 3;
         }},
        {49, [] { return ReplaceGameObjectImage("src", "img", "dst", "k", 0, 0, &g_point); },
         [](B& b) {
             Name(b.object, "src");
             Name(b.page, "img");
             Name(b.hotspot, "dst");
             Name(b.timedAction, "k");
             // The point fills x and y; in the row above, where it is null, they stay 0.
             b.x = 12;
             b.y = 34;
         }},
        {50, [] { return StartParticleOverlay(1, 3, 2); },
         [](B& b) {
             b.handle = 1;
             b.index = 3;
             b.value = 2;
         }},
        {52, [] { return SaveGame(kPath); }, [](B& b) { b.text = kPath; }},
        {53, [] { return LoadGame(kPath, 6); },
         [](B& b) {
             b.text = kPath;
             b.window = 6;
         }},
        {55, [] { return SetAVIMovieTransparentColour(1, 0x00FFFF00); },
         [](B& b) {
             b.handle = 1;
             b.colour = 0x00FFFF00;
         }},
        {56, [] { return AddRemoveFontResource(kPath, 1); },
         [](B& b) {
             b.text = kPath;
             b.flag1 = 1;
         }},
        {57,
         [] {
             // Set when the call runs, not when the table is built, because several rows share
             // g_word and each needs its own value at that moment.
             g_word = 77;
             return CreateDeleteLogicalFont(1, &g_font, &g_word);
         },
         [](B& b) {
             b.flag1 = 1;
             b.pointer = &g_font;
             // The handle is read through the pointer, so the block holds the value 77 and not the
             // address of g_word.
             b.handle = 77;
         }},
        {58, [] { return GetEngineWindowDC(-3, nullptr, nullptr, nullptr); },
         [](B& b) { b.window = -3; }},
        {59, [] { return ReleaseEngineWindowDC(-1, 5, 1, 1); },
         [](B& b) {
             b.window = -1;
             b.handle = 5;
             b.flag1 = 1;
             b.flag2 = 1;
         }},
        {60, [] { return ClearWindow(-1, 0); }, [](B& b) { b.window = -1; }},
        {61, [] { return SetAVIMovieVolume(1, -2000); },
         [](B& b) {
             b.handle = 1;
             b.volume = -2000;
         }},
        {62, [] { return PanMainView(g_moves, 2, 3, 0, 1); },
         [](B& b) {
             b.pointer = g_moves;
             b.handle = 2;
             b.value = 3;
             // The block is already zero here, so this line shows where the fourth argument
             // belongs but cannot tell a sent 0 from a field left alone.
             b.index = 0;
             b.width = 1;
         }},
        {63, [] { return SetAVIMovieOwnerPage(1, "page"); },
         [](B& b) {
             b.handle = 1;
             Name(b.page, "page");
         }},
        {64, [] { return ShowPageCursor(1); }, [](B& b) { b.flag1 = 1; }},
        {65, [] { return SetAVIMovieDoubleHeight(1); }, [](B& b) { b.handle = 1; }},
        {66, [] { return EnableAVIMovieSaveUnder(1); }, [](B& b) { b.handle = 1; }},
        {67, [] { return SetAVIMovieSynth(1); }, [](B& b) { b.handle = 1; }},
        {69, [] { return RestoreFruitGameObject("obj"); }, [](B& b) { Name(b.object, "obj"); }},
        {70, [] { return ChangeGameObjectVariation("obj", kVariation, 2); },
         [](B& b) {
             Name(b.object, "obj");
             // The variation goes by address rather than into a name field, yet its length is
             // still limited to ten characters, as the test of long names shows.
             b.text = kVariation;
             b.handle = 2;
         }},
        {71, [] { return PlayHeldGameObjectAnimation(kPath, kSound, 1, 1, 3, 4, 2, 60, "var", 5); },
         [](B& b) {
             b.text = kPath;
             b.pointer = const_cast<char*>(kSound);
             b.flag1 = 1;
             b.flag2 = 1;
             b.x = 3;
             b.y = 4;
             b.handle = 2;
             b.value = 60;
             // The variation goes into the page field here, because text and pointer are taken by
             // the two paths.
             Name(b.page, "var");
             b.index = 5;
         }},
        {72, [] { return DropHeldGameObject("hot"); },
         [](B& b) {
             Name(b.hotspot, "hot");
             // The flag tells that a hotspot was given. With null, as in the next row, the whole
             // block stays zero.
             b.flag1 = 1;
         }},
        {72, [] { return DropHeldGameObject(nullptr); }, [](B&) {}},
        {74, [] { return OpenSimStatusWindow("sim"); }, [](B& b) { Name(b.page, "sim"); }},
        {75, [] { return ShowSimStatusWindow(1, g_palette, 1, 9); },
         [](B& b) {
             b.flag1 = 1;
             b.pointer = g_palette;
             b.flag2 = 1;
             b.index = 9;
         }},
        {76,
         [] {
             // With the first argument 0 the context held in g_word is released, so its value 41
             // must be sent.
             g_word = 41;
             return GetReleaseSimStatusDC(0, &g_word);
         },
         [](B& b) { b.handle = 41; }},
        {76,
         [] {
             // With 1 a context is asked for: g_word is only the place for the answer, and its old
             // value 41 must not appear in the block.
             g_word = 41;
             return GetReleaseSimStatusDC(1, &g_word);
         },
         [](B& b) { b.flag1 = 1; }},
        {77, [] { return DisplaySimStatusImage("img", nullptr); },
         [](B& b) {
             Name(b.image, "img");
             b.x = -1;
             b.y = -1;
         }},
        {79, [] { return SetAVIMovieRestoreAreaFlags(1, 1, 1); },
         [](B& b) {
             b.handle = 1;
             b.flag1 = 1;
             b.flag2 = 1;
         }},
        {80, [] { return BeginTextEntry(&g_rect, 12, 3, &g_colour); },
         [](B& b) {
             b.pointer = &g_rect;
             b.value = 12;
             b.handle = 3;
             // The colour also goes by address and needs the second pointer field, as the first
             // one holds the rectangle.
             b.auxPointer = &g_colour;
         }},
        {81, [] { return FinishTextEntry(1); }, [](B& b) { b.flag1 = 1; }},
        {82, [] { return ReturnGameObjectHome("obj"); }, [](B& b) { Name(b.object, "obj"); }},
        {84, [] { return EnterMenuMode(kPath, g_labelColour, 1); },
         [](B& b) {
             b.text = kPath;
             b.pointer = g_labelColour;
             b.flag1 = 1;
         }},
        {86, [] { return SetSimStatusHotspotState("hot", 1); },
         [](B& b) {
             Name(b.hotspot, "hot");
             b.flag1 = 1;
         }},
        {87, [] { return ChangeGameObjectVariation1(kVariation, 2); },
         [](B& b) {
             b.text = kVariation;
             b.handle = 2;
         }},
        {88, [] { return DumpTimingStats(&g_word, 1); },
         [](B& b) {
             b.pointer = &g_word;
             b.flag1 = 1;
         }},
        {89, [] { return LogMemory(1234); }, [](B& b) { b.textValue = 1234; }},
        {90, [] { return LimitPageScroll(10, 900, 1); },
         [](B& b) {
             b.value = 10;
             b.handle = 900;
             b.flag1 = 1;
         }},
        {92, [] { return SetPanReporting(1); }, [](B& b) { b.flag1 = 1; }},
        {94, [] { return RestoreImageBackground(6, 2, 1); },
         [](B& b) {
             b.index = 6;
             b.window = 2;
             b.flag1 = 1;
         }},
        {101, [] { return GetGameObjectUnderCursor(nullptr, nullptr); }, [](B&) {}},
        {108, [] { return GetPanningState(nullptr, nullptr, nullptr, nullptr); }, [](B&) {}},
        {109, [] { return SetPanningStopFlags(1, 1); },
         [](B& b) {
             b.flag1 = 1;
             b.flag2 = 1;
         }},
        {111, [] { return IsSavedGameOutOfDate(kPath, nullptr); }, [](B& b) { b.text = kPath; }},
    };
}

}  // namespace

// Compares whole blocks, so a call fails by setting a field too many just as by missing one.
TEST_F(EngineCallsTest, EveryBlockCallSendsItsCodeAndFields)
{
    for (const Row& row : BlockRows()) {
        engine->calls.clear();
        row.call();
        // Stops the test on a wrong count, because the next line reads the first recorded call.
        ASSERT_EQ(engine->calls.size(), 1u) << "code " << row.code;
        const FakeEngineWindow::Call& call = engine->calls[0];
        EXPECT_EQ(call.code, row.code);
        ASSERT_TRUE(call.hasBlock) << "code " << row.code;
        ControlFunctionBlock expected;
        // Zeroes the padding between fields as well, which the comparison below includes. The
        // layer must therefore clear its own block in the same way before filling it.
        std::memset(&expected, 0, sizeof expected);
        row.expect(expected);
        EXPECT_EQ(std::memcmp(&expected, &call.block, sizeof expected), 0) << "code " << row.code;
    }
}

// These calls send no block: their number or address is itself the message's lParam, and calls
// without an argument send 0.
TEST_F(EngineCallsTest, ValueCallsSendTheirValue)
{
    // The calls only pass on its address, which is what the rows expect. The lambdas hold it by
    // reference, so it has to outlive the loop below.
    char buffer[260] = {};
    struct ValueRow {
        uint32_t code;
        std::function<uint32_t()> call;
        intptr_t lParam;
    };
    const ValueRow rows[] = {
        {1, [] { return SetControlTimer(7); }, 7},
        {2, [] { return QuitEngine(); }, 0},
        {9, [] { return EngineLog(kPath); }, reinterpret_cast<intptr_t>(kPath)},
        {27, [&] { return GetDataDirectory(buffer); }, reinterpret_cast<intptr_t>(buffer)},
        {40, [] { return RedrawMainWindow(); }, 0},
        {51, [] { return StopParticleOverlay(); }, 0},
        {73, [] { return RepaintMainPage(); }, 0},
        {85, [&] { return GetStartDirectory(buffer); }, reinterpret_cast<intptr_t>(buffer)},
    };
    for (const ValueRow& row : rows) {
        engine->calls.clear();
        row.call();
        ASSERT_EQ(engine->calls.size(), 1u) << "code " << row.code;
        EXPECT_EQ(engine->calls[0].code, row.code);
        EXPECT_EQ(engine->calls[0].lParam, row.lParam) << "code " << row.code;
    }
}

// Needs no window, since the rows are built but not run. It catches a code dropped from the table,
// not a wrong one.
TEST(EngineCallsTable, CoversEveryCallOfTheLayer)
{
    // Has to be kept in step by hand with the rows of the value test above. As a set it counts a
    // code once however many rows it has, such as 39 with three.
    std::set<uint32_t> codes = {1, 2, 9, 27, 40, 51, 73, 85};  // the value calls
    for (const Row& row : BlockRows()) codes.insert(row.code);
    // 74 different codes from the block rows and the 8 value calls make 82. A row for a new code
    // changes this number; a further row for a known code does not.
    EXPECT_EQ(codes.size(), 82u);
}

TEST_F(EngineCallsTest, ResultsBecomeTheLastResultExceptForRawCalls)
{
    // Queued answers are used up one per call. Once the list is empty the fake answers with
    // success, so the second call below goes through.
    engine->answers = {kCfResultNoHotspot};
    // An ordinary call returns 1 or 0 and keeps the engine's code for GetLastControlError.
    EXPECT_EQ(DoHotspotAction("hot", -1), 0u);
    EXPECT_EQ(GetLastControlError(), uint32_t{kCfResultNoHotspot});
    EXPECT_EQ(DoHotspotAction("hot", -1), 1u);
    EXPECT_EQ(GetLastControlError(), 0u);

    // Raw calls hand back the engine's code and leave the last result at 0.
    const std::function<uint32_t()> raw[] = {
        [] { return SetControlTimer(1); },
        [] { return QuitEngine(); },
        [] { return EngineLog("x"); },
        [] { return DebugTrace("x", 0); },
        [] { return StopParticleOverlay(); },
        [] { return ShowPageCursor(1); },
        [] { return RepaintMainPage(); },
        [] { return FinishTextEntry(0); },
        [] { return DumpTimingStats(nullptr, 0); },
        [] { return LogMemory(0); },
    };
    for (const auto& call : raw) {
        // Starts from a value other than 0, so that the 0 below proves the call cleared it and did
        // not just leave it alone.
        g_dwLastControlResult = 99;
        engine->answers = {kCfResultRefused};
        // For raw calls a value other than 0 means failure, the opposite of the other calls. A
        // caller must not test both kinds in the same way.
        EXPECT_EQ(call(), uint32_t{kCfResultRefused});
        EXPECT_EQ(GetLastControlError(), 0u);
    }
}

TEST_F(EngineCallsTest, NamesLongerThanTheirFieldsAreRefusedWithoutSending)
{
    // The limits count characters without the terminator: 10 for pages, hotspots, images, objects
    // and variations, 14 for transitions, 12 for properties, and 8 for the last name of an image
    // replacement.
    const std::string ten(10, 'a'), eleven(11, 'a');
    const std::string fourteen(14, 't'), fifteen(15, 't');
    const std::string twelve(12, 'p'), thirteen(13, 'p');
    struct Case {
        // Takes only the name under test; the other arguments are fixed at values the layer
        // accepts, so a refusal can only come from that name.
        std::function<uint32_t(const char*)> call;
        std::string fits, tooLong;
    };
    const Case cases[] = {
        {[](const char* s) { return GotoPage(s, "none", 0, nullptr, 0, 0); }, ten, eleven},
        {[](const char* s) { return GotoPage("page", s, 0, nullptr, 0, 0); }, fourteen, fifteen},
        {[](const char* s) { return SetHotspotState(s, -1, 1, nullptr, 0); }, ten, eleven},
        {[](const char* s) { return DisplayImage(s, -1, nullptr, 0, 0, nullptr, 0); }, ten, eleven},
        {[](const char* s) { return RemoveGameObject(s); }, ten, eleven},
        {[](const char* s) { return SetGameObjectProperty("obj", s, 1); }, twelve, thirteen},
        {[](const char* s) { return SetWaveSoundProperty(1, s, 1); }, twelve, thirteen},
        {[](const char* s) { return ReplaceGameObjectImage("a", "b", "c", s, 0, 0, nullptr); },
         "wearing!", "wearing!!"},
        {[](const char* s) { return ChangeGameObjectVariation("obj", s, 0); }, ten, eleven},
        {[](const char* s) { return ChangeGameObjectVariation1(s, 0); }, ten, eleven},
        {[](const char* s) {
             return PlayHeldGameObjectAnimation("a", "b", 0, 0, 0, 0, 0, 0, s, 0);
         },
         ten, eleven},
        {[](const char* s) { return PositionSoundAtHotspot(1, 1, 0, s); }, ten, eleven},
        {[](const char* s) { return SetAVIMovieOwnerPage(1, s); }, ten, eleven},
    };
    for (const Case& c : cases) {
        engine->calls.clear();
        EXPECT_EQ(c.call(c.fits.c_str()), 1u) << c.fits;
        EXPECT_EQ(engine->calls.size(), 1u) << c.fits;
        EXPECT_EQ(c.call(c.tooLong.c_str()), 0u) << c.tooLong;
        EXPECT_EQ(GetLastControlError(), uint32_t{kCfResultNameTooLong});
        // Still 1, the call with the fitting name: the long one was turned down before anything
        // reached the window.
        EXPECT_EQ(engine->calls.size(), 1u) << c.tooLong;
    }
    // Empty names pass; an empty hotspot for a sound's place is refused with result 4.
    EXPECT_EQ(GotoPage("", "", 0, nullptr, 0, 0), 1u);
    // Drops the calls recorded so far, so that the empty list below speaks for the refused sound
    // call alone.
    engine->calls.clear();
    // An empty name is not the same as null. Null makes the call send its number instead, while an
    // empty name is refused by the layer itself.
    EXPECT_EQ(PositionSoundAtHotspot(1, 1, 0, ""), 0u);
    EXPECT_EQ(GetLastControlError(), uint32_t{kCfResultNoHotspot});
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(EngineCallsTest, OutputsAreCopiedOnlyOnSuccess)
{
    // Fills the block in the same way for the calls that follow, whatever their code. Each output
    // is then known by its number: 17 from handle, 300 from value, 640 from width.
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        b->handle = 17;
        b->flag1 = 1;
        b->flag2 = 1;
        // Only the panning call gets 0 here, which leads it to the case where its last output is
        // not written.
        b->flag3 = code == kCfGetPanningState ? 0 : 1;
        b->value = 300;
        b->width = 640;
        std::strcpy(b->page, "zonepage");
        std::strcpy(b->object, "occupant");
        // Word i holds i + 1, so a copy shifted by one word would show: word 0 is 1 and word 11 is
        // 12.
        for (uint32_t i = 0; i < kCfObjectInfoWords; ++i) b->objectInfo[i] = i + 1;
    };
    // 5 is a value the fake never answers with, so finding it again after the failed call proves
    // that nothing was written.
    uint32_t handle = 5;
    engine->answers = {kCfResultFailed};
    EXPECT_EQ(LoadWaveSound(kPath, 0, nullptr, 0, 0, 0, &handle), 0u);
    EXPECT_EQ(handle, 5u);
    EXPECT_EQ(LoadWaveSound(kPath, 0, nullptr, 0, 0, 0, &handle), 1u);
    EXPECT_EQ(handle, 17u);
    uint32_t outOfDate = 5;
    engine->answers = {kCfResultMenuMode};
    EXPECT_EQ(IsSavedGameOutOfDate("saved game 1.sav", &outOfDate), 0u);
    EXPECT_EQ(outOfDate, 5u);
    EXPECT_EQ(IsSavedGameOutOfDate("saved game 1.sav", &outOfDate), 1u);
    EXPECT_EQ(outOfDate, 1u);

    char page[11] = "-", occupant[11] = "-";
    uint32_t index = 0;
    EXPECT_EQ(GetDropZoneInfo(3, page, &index, occupant), 1u);
    EXPECT_STREQ(page, "zonepage");
    EXPECT_STREQ(occupant, "occupant");
    // The drop zone's index comes back in the block's handle field, hence 17.
    EXPECT_EQ(index, 17u);

    GameObjectInfo info{};
    EXPECT_EQ(GetGameObjectInfo("obj", &info), 1u);
    EXPECT_EQ(info.words[0], 1u);
    EXPECT_EQ(info.words[11], 12u);

    uint32_t dc = 0, width = 0, height = 0;
    EXPECT_EQ(GetEngineWindowDC(-1, &dc, &width, &height), 1u);
    EXPECT_EQ(dc, 17u);
    EXPECT_EQ(width, 640u);
    // The height comes from the value field and not from one beside the width.
    EXPECT_EQ(height, 300u);

    // Deleting a font and releasing a context leave the caller's handle as it was.
    uint32_t font = 9;
    // The fake does put 17 into the block for this call too, so a font of 9 shows that the layer
    // ignores it when deleting.
    EXPECT_EQ(CreateDeleteLogicalFont(0, nullptr, &font), 1u);
    EXPECT_EQ(font, 9u);
    EXPECT_EQ(CreateDeleteLogicalFont(1, &g_font, &font), 1u);
    EXPECT_EQ(font, 17u);
    uint32_t simDc = 4;
    EXPECT_EQ(GetReleaseSimStatusDC(0, &simDc), 1u);
    EXPECT_EQ(simDc, 4u);

    // Panning on, not horizontal-only: at-top stays unwritten.
    uint32_t panning = 0, reporting = 0, horizontal = 7, atTop = 7;
    // The outputs come from flag1, flag2 and flag3 in turn: 1, 1 and 0. The last two start at 7 so
    // that a written 0 differs from an output left alone.
    EXPECT_EQ(GetPanningState(&panning, &reporting, &horizontal, &atTop), 1u);
    EXPECT_EQ(panning, 1u);
    EXPECT_EQ(reporting, 1u);
    EXPECT_EQ(horizontal, 0u);
    EXPECT_EQ(atTop, 7u);
    // Panning off: nothing but the first output is written.
    engine->respond = [](uint32_t, ControlFunctionBlock* b) {
        // flag1 is not set and so stays 0, meaning no panning. The other two are 1, so copying
        // them by mistake would turn a 7 below into 1.
        b->flag2 = 1;
        b->flag3 = 1;
    };
    reporting = horizontal = atTop = 7;
    EXPECT_EQ(GetPanningState(&panning, &reporting, &horizontal, &atTop), 1u);
    EXPECT_EQ(panning, 0u);
    EXPECT_EQ(reporting, 7u);
    EXPECT_EQ(horizontal, 7u);
    EXPECT_EQ(atTop, 7u);
}

// Covers both ways to have no window, a handle of 0 and a stale one. Ordinary calls report it by
// returning 0, raw calls by returning a code other than 0.
TEST_F(EngineCallsTest, WithoutAnEngineWindowNothingSucceeds)
{
    engine.reset();  // the window is gone and the handle back to 0
    EXPECT_EQ(GotoPage("page", "none", 0, nullptr, 0, 0), 0u);
    EXPECT_NE(GetLastControlError(), 0u);
    EXPECT_NE(EngineLog("x"), 0u);
    StoreEngineMainWindow(12345);  // a handle that names no window
    EXPECT_EQ(RedrawMainWindow(), 0u);
    EXPECT_NE(GetLastControlError(), 0u);
    // The handle is global, and with the fake already destroyed its destructor cannot clear it in
    // TearDown, so the test does it here.
    StoreEngineMainWindow(0);
}

TEST_F(EngineCallsTest, ASecondWindowReplacesTheFirst)
{
    // As a local it is destroyed at the end of the test, before TearDown destroys the first
    // window.
    FakeEngineWindow second;  // registers itself as the engine window
    EXPECT_EQ(SetPanReporting(1), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(second.calls.size(), 1u);
}

namespace {

// Checks the fake itself. Other tests may read a path or palette after the caller's buffer has
// changed, so the fake must copy the contents during the call and not keep the address.
TEST_F(EngineCallsTest, TheFakeWindowCopiesWhatACallPointsToAndKeepsWhatIsPosted)
{
    // Writable arrays, since the test changes them after the calls.
    char path[] = "sounds\\x.wav";
    char sound[] = "sounds\\y.wav";
    plat::PaletteEntry palette[256] = {};
    palette[5].r = 7;
    uint32_t handle = 0;
    // The order of these four calls matters, as the checks below find them by position, from 0 to
    // 3.
    LoadWaveSound(path, 0, nullptr, 0, 0, 0, &handle);
    ChangePalette(palette, 0, 0);
    PlayHeldGameObjectAnimation("anims\\a.tan", sound, 0, 0, 0, 0, 0, 0, nullptr, 0);
    EngineLog("a line");
    // What the calls pointed to is kept as it was when they were made.
    path[0] = 'X';
    sound[0] = 'X';
    palette[5].r = 9;
    ASSERT_EQ(engine->calls.size(), 4u);
    EXPECT_EQ(engine->calls[0].text, "sounds\\x.wav");
    // Makes sure the palette was copied in full before entry 5 is read from it.
    ASSERT_EQ(engine->calls[1].palette.size(), 256u);
    EXPECT_EQ(engine->calls[1].palette[5].r, 7);
    EXPECT_EQ(engine->calls[2].secondPath, "sounds\\y.wav");
    EXPECT_EQ(engine->Texts(kCfEngineLog), std::vector<std::string>{"a line"});

    // A posted message waits in the queue and does not reach the window at once; CollectPosted
    // takes it from there into the fake's posted list.
    plat::PostMessage(engine->handle(), plat::WM_KEYUP, 'D', 0xC0000001);
    engine->CollectPosted();
    ASSERT_EQ(engine->posted.size(), 1u);
    EXPECT_EQ(engine->posted[0].message, plat::WM_KEYUP);
    EXPECT_EQ(engine->posted[0].wParam, uintptr_t{'D'});
    // Still the four calls from above: posted messages are kept apart and do not count as engine
    // calls.
    EXPECT_EQ(engine->calls.size(), 4u);
}

}  // namespace
