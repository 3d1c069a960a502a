#include "tests/support/display_fixture.h"

#include "engine/base/engine_log.h"
#include "engine/display/cursors.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "platform/base/tick.h"
#include "tools/pubwriter/palette_writer.h"

FakeWindows* FakeWindows::current = nullptr;

void FakeWindows::Install()
{
    current = this;
    g_ScreenWindows.windowRect = [](int32_t id, plat::Rect* out, uint32_t* hotspots) {
        const Entry* e = id == -1               ? &current->main
                         : id == -3             ? &current->bar
                         : (id >= 0 && id < 20) ? &current->popups[id]
                                                : nullptr;
        // An unknown id and a window marked absent both give false and leave the outputs
        // untouched.
        if (e == nullptr || !e->exists) return false;
        *out = e->rect;
        if (hotspots != nullptr) *hotspots = e->hotspots;
        return true;
    };
}

plat::Palette DisplayFixture::TestPalette()
{
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i) {
        // Entry 200, for example, is (200, 55, 100) with 2 as its fourth value.
        p[i] = plat::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                  static_cast<uint8_t>(i / 2), static_cast<uint8_t>(i % 3)};
    }
    return p;
}

void DisplayFixture::WriteDataFile(const std::string& relative, const std::string& bytes) const
{
    WriteHostFile("D", "VIVDATA/" + relative, bytes);
}

void DisplayFixture::WritePubPal(const plat::Palette& palette)
{
    const std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(palette);
    WriteDataFile("PUB.PAL", std::string(bytes.begin(), bytes.end()));
}

void DisplayFixture::SetUp()
{
    // The base setup must run first, because it maps the drives that the log and PUB.PAL are
    // written to.
    EngineFixture::SetUp();
    UseLog("C:\\ENGINE.LOG");
    plat::UseManualClock(1000);
    WritePubPal(TestPalette());
    ASSERT_TRUE(SetUpDisplay());
}

void DisplayFixture::TearDown()
{
    ReleaseCursors();
    ReleaseDisplay();
    SetPaletteOverride(nullptr);
    StopPaletteFade();
    g_ScreenWindows = TCScreenWindows{};
    FakeWindows::current = nullptr;
    g_dwCursorKind = 0;
    g_bSoftwareCursorShown = 1;
    g_bOwnCursorClip = 0;
    g_bTitleShown = 0;
    ResetEngineMessages();
    plat::UseRealClock();
    EngineFixture::TearDown();
}
