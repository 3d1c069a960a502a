// The dispatcher's gates over every code and mode, and the engine services it runs itself.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/control/control_dispatch.h"
#include "engine/link/control_program.h"
#include "interface/control_codes.h"
#include "tests/support/engine_fixture.h"

namespace {

// Codes from -1 to 114 that a gate answers with `result`.
std::vector<int32_t> CodesAnswered(ControlFunctionResult result, EventContextFlags flags, bool menu,
                                   bool suspended)
{
    std::vector<int32_t> codes;
    for (int32_t code = -1; code <= 114; ++code) {
        if (GateControlFunction(code, flags, menu, suspended) == result) codes.push_back(code);
    }
    return codes;
}

std::vector<int32_t> CodesPassing(EventContextFlags flags, bool menu, bool suspended)
{
    return CodesAnswered(kCfResultSuccess, flags, menu, suspended);
}

std::vector<int32_t> AllCodesExcept(const std::set<int32_t>& except, int32_t first, int32_t last)
{
    std::vector<int32_t> codes;
    for (int32_t code = first; code <= last; ++code) {
        if (!except.count(code)) codes.push_back(code);
    }
    return codes;
}

std::vector<int32_t> Range(int32_t first, int32_t last)
{
    return AllCodesExcept({}, first, last);
}

}  // namespace

TEST(ControlDispatchGates, MenuModeLetsOnlyItsNineCodesThrough)
{
    const std::set<int32_t> menu = {2, 9, 52, 53, 83, 85, 89, 106, 111};
    EXPECT_EQ(CodesPassing(0, true, false), std::vector<int32_t>(menu.begin(), menu.end()));
    EXPECT_EQ(CodesAnswered(kCfResultMenuMode, 0, true, false), AllCodesExcept(menu, -1, 114));
    // Code 20 would pass a suspended page but not the menu; 85 the menu but not the page.
    EXPECT_EQ(GateControlFunction(20, 0, true, true), kCfResultMenuMode);
    EXPECT_EQ(GateControlFunction(85, 0, false, true), kCfResultPageSuspended);
}

// While the console covers the main page, what would draw on the page or move off it is
// refused, and what touches no page goes on: the game's sounds, its saves and loads with the
// question about a slot, the menu, quitting and the log. A gate that let a page's call through
// would draw over the console; one that refused the others would silence the game under it.
TEST(ControlDispatchGates, SuspendedPageAndBothModes)
{
    const struct {
        const char* what;
        std::vector<int32_t> codes;
        ControlFunctionResult answer;
    } roles[] = {
        {"the page's own",
         {kCfSetHotspotState, kCfGotoPage, kCfDoHotspotAction, kCfDoTimedAction, kCfDisplayImage,
          kCfSetImageVisibility, kCfGetHotspotInfo, kCfRedrawMainWindow},
         kCfResultPageSuspended},
        {"the sounds",
         {kCfLoadWaveSound, kCfPlayWaveSound, kCfStopWaveSound, kCfIsWaveSoundPlaying,
          kCfSetWaveSoundProperty, kCfReleaseWaveSound},
         kCfResultSuccess},
        {"the saved games and the menu",
         {kCfSaveGame, kCfLoadGame, kCfIsSavedGameOutOfDate, kCfRestartGame, kCfEnterMenuMode},
         kCfResultSuccess},
        {"quitting, the log and those taken and ignored",
         {kCfQuitEngine, kCfEngineLog, kCfLogMemory, kCfNoOp68},
         kCfResultSuccess},
    };
    std::set<int32_t> goOn;
    for (const auto& role : roles) {
        for (const int32_t code : role.codes) {
            EXPECT_EQ(GateControlFunction(code, 0, false, true), role.answer)
                << role.what << ": " << code;
            if (role.answer == kCfResultSuccess) goOn.insert(code);
        }
    }
    // Nothing else goes on under the console.
    EXPECT_EQ(CodesPassing(0, false, true), std::vector<int32_t>(goOn.begin(), goOn.end()));
    // The menu over the console passes only what both let through: the load page's question
    // about a slot's objects among them, the start directory (the menu's alone) not.
    for (const int32_t code : CodesPassing(0, true, true)) {
        EXPECT_EQ(GateControlFunction(code, 0, true, false), kCfResultSuccess) << code;
        EXPECT_EQ(GateControlFunction(code, 0, false, true), kCfResultSuccess) << code;
    }
    EXPECT_EQ(GateControlFunction(kCfIsSavedGameOutOfDate, 0, true, true), kCfResultSuccess);
    EXPECT_EQ(GateControlFunction(kCfLoadGame, 0, true, true), kCfResultSuccess);
    EXPECT_NE(GateControlFunction(85, 0, true, true), kCfResultSuccess);
}

TEST(ControlDispatchGates, RestrictionBitsAndCodeRange)
{
    // Outside any mode every code 1..112 passes; 0, 113 and beyond are bad codes.
    EXPECT_EQ(CodesPassing(0, false, false), Range(1, 112));
    EXPECT_EQ(CodesAnswered(kCfResultUnknownCode, 0, false, false),
              (std::vector<int32_t>{-1, 0, 113, 114}));
    // Everything, bad codes included, is refused under CF_RESTRICT_ALL.
    EXPECT_EQ(CodesAnswered(kCfResultRefused, CF_RESTRICT_ALL, false, false), Range(-1, 114));

    struct Case {
        EventContextFlags flags;
        std::vector<int32_t> refused;
    };
    const Case cases[] = {
        {CF_RESTRICT_PAGEITEMS,
         {3, 4, 5, 6, 7, 10, 11, 17, 40, 53, 58, 59, 83, 86, 94, 106, 107, 110}},
        {CF_RESTRICT_PAGECHANGE, {5, 6, 7, 40, 53, 83, 96}},
        {CF_RESTRICT_JUMPLOAD, {5, 53, 83}},
        {CF_RESTRICT_PAGEITEMS | CF_RESTRICT_PAGECHANGE,
         {3, 4, 5, 6, 7, 10, 11, 17, 40, 53, 58, 59, 83, 86, 94, 96, 106, 107, 110}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodesAnswered(kCfResultRefused, c.flags, false, false), c.refused)
            << "flags " << c.flags;
    }
    // Menu mode answers before the flags: code 2 in menu mode under CF_RESTRICT_ALL is 10,
    // code 3 is 38.
    EXPECT_EQ(GateControlFunction(2, CF_RESTRICT_ALL, true, false), kCfResultRefused);
    EXPECT_EQ(GateControlFunction(3, CF_RESTRICT_ALL, true, false), kCfResultMenuMode);
}

class ControlDispatchTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_ControlProgram.Reset();
        g_EngineModes = {};
    }
    void TearDown() override
    {
        g_EngineModes = {};
        g_ControlProgram.Reset();
        EngineFixture::TearDown();
    }
    ControlFunctionResult Dispatch(int32_t code, intptr_t lParam = 0)
    {
        return g_ControlProgram.DispatchControlFunction(code, lParam);
    }
};

TEST_F(ControlDispatchTest, CodesWithoutHandlerAndWithdrawnCodes)
{
    ControlFunctionBlock block{};
    auto b = reinterpret_cast<intptr_t>(&block);
    EXPECT_EQ(Dispatch(0, b), kCfResultUnknownCode);
    EXPECT_EQ(Dispatch(113, b), kCfResultUnknownCode);
    EXPECT_EQ(Dispatch(kCfWithdrawn98, b), kCfResultRefused);
    EXPECT_EQ(Dispatch(kCfWithdrawn99, b), kCfResultRefused);
    EXPECT_EQ(Dispatch(kCfDebugTrace, b), kCfResultSuccess);
    // A block code sent without its block never reaches the handler.
    EXPECT_EQ(Dispatch(kCfDebugTrace, 0), kCfResultInvalidArgument);
}

TEST_F(ControlDispatchTest, ModesComeFromTheirOwners)
{
    g_EngineModes.menuMode = [] { return true; };
    ControlFunctionBlock block{};
    EXPECT_EQ(Dispatch(kCfLoadWaveSound, reinterpret_cast<intptr_t>(&block)), kCfResultMenuMode);
    EXPECT_EQ(Dispatch(0), kCfResultMenuMode);
    EXPECT_EQ(Dispatch(113), kCfResultMenuMode);
    g_EngineModes.menuMode = nullptr;
    g_EngineModes.pageSuspended = [] { return true; };
    char buffer[kMaxPath];
    EXPECT_EQ(Dispatch(kCfGetStartDirectory, reinterpret_cast<intptr_t>(buffer)),
              kCfResultPageSuspended);
}

TEST_F(ControlDispatchTest, EngineServices)
{
    UseLog("C:\\engine.log");
    EXPECT_EQ(Dispatch(kCfEngineLog, reinterpret_cast<intptr_t>("VivaGame.dll: hello")),
              kCfResultSuccess);
    EXPECT_NE(ReadLog().find("VivaGame.dll: hello"), std::string::npos);

    char buffer[kMaxPath];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Dispatch(kCfGetDataDirectory, reinterpret_cast<intptr_t>(buffer)), kCfResultSuccess);
    EXPECT_STREQ(buffer, "D:\\VIVDATA");
    EXPECT_EQ(Dispatch(kCfGetStartDirectory, reinterpret_cast<intptr_t>(buffer)), kCfResultSuccess);
    EXPECT_STREQ(buffer, "C:\\");  // no start directory recorded
    std::strcpy(g_szStartDirectory, "C:\\GAMES");
    EXPECT_EQ(Dispatch(kCfGetStartDirectory, reinterpret_cast<intptr_t>(buffer)), kCfResultSuccess);
    EXPECT_STREQ(buffer, "C:\\GAMES");
    EXPECT_EQ(Dispatch(kCfGetDataDirectory, 0), kCfResultInvalidArgument);
}
