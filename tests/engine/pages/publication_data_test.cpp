/*
 * Checks how the engine loads the publication data (drop zones, text styles and their fonts) and
 * the buttons and backgrounds from an info file. Each file is built in memory, damaged if the test
 * asks for it, written to the D drive of the test's host directory and opened by the fixture. That
 * step also finds where both sections start, so it has to come before either object's Initialise.
 * The tests then question the loaded objects and compare the log text. The last test goes through
 * ReadInfoFile and the global objects instead of the fixture's own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/publication_data.h"
#include "platform/gfx/font.h"
#include "tests/support/engine_fixture.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace {

using pubwriter::TextStyle;

// Names the same file that WriteInfo writes under the host path. The refused reads put this text
// in their messages, so the two must stay in step.
const char* const kInfoPath = "D:\\VIVDATA\\KESTAINF.DAT";
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Low byte first. Each byte is made unsigned before its shift, or a high top byte would run
    // into an int's sign bit.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

class PublicationDataTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
        // The block is global and would otherwise carry one test's font file name into the next.
        g_PubInfo = PubInfoBlock{};
    }
    // Runs after tests that have already called Free themselves, so Free has to stand being called
    // twice. The base class goes last, once the file is closed and the fonts are given back.
    void TearDown() override
    {
        if (file_ != nullptr) std::fclose(file_);
        pubData.Free();
        buttons.Free();
        g_PublicationData.Free();
        g_ButtonsBackgrounds.Free();
        g_PubInfo = PubInfoBlock{};
        EngineFixture::TearDown();
    }

    // Writes an info file holding the two sections (after `damage`) and reads them.
    void WriteInfo(
        const pubwriter::InfoFile& info,
        const std::function<void(std::vector<uint8_t>&, uint32_t, uint32_t)>& damage = {})
    {
        std::vector<uint8_t> bytes = pubwriter::BuildInfoFile(info);
        // The file's header holds the publication data's offset at byte 40 and the buttons' at
        // byte 44. Both are read before the damage, which may cut the file short.
        pubDataAt = GetU32(bytes, 40);
        buttonsAt = GetU32(bytes, 44);
        // The buttons' offset goes first. Both are plain uint32_t, so swapping them would compile
        // without a word.
        if (damage) damage(bytes, buttonsAt, pubDataAt);
        WriteHostFile("D", "VIVDATA/KESTAINF.DAT", std::string(bytes.begin(), bytes.end()));
        // A test may write several files in turn, so the earlier one is closed before the new one
        // is opened.
        if (file_ != nullptr) std::fclose(file_);
        file_ = std::fopen(HostPath("D", "VIVDATA/KESTAINF.DAT").c_str(), "rb");
    }
    bool ReadPubData(const std::vector<pubwriter::DropZone>& zones,
                     const std::vector<TextStyle>& styles)
    {
        // The middle part, buttons and backgrounds, stays empty here; ReadButtons below leaves the
        // last one empty instead.
        WriteInfo({{}, {}, pubwriter::BuildPublicationData(zones, styles)});
        return pubData.Initialise(file_, pubDataAt, kInfoPath);
    }
    bool ReadButtons(const pubwriter::ButtonsBackgrounds& section)
    {
        WriteInfo({{}, pubwriter::BuildButtonsBackgrounds(section), {}});
        return buttons.Initialise(file_, buttonsAt, kInfoPath);
    }

    TCPublicationData pubData;
    TCButtonsBackgrounds buttons;
    uint32_t pubDataAt = 0;
    uint32_t buttonsAt = 0;
    std::FILE* file_ = nullptr;
};

TEST_F(PublicationDataTest, StylesOfTheSameHeightAndFaceShareAFont)
{
    // A style is height, red, green, blue and face. Fonts are numbered as they first appear, and
    // colour plays no part: styles 0 and 1 share font 0 although one is written "dejavu SANS",
    // style 2 differs in height and style 3 in face.
    ASSERT_TRUE(ReadPubData({}, {{18, 0x30, 0x20, 0x10, "DejaVu Sans"},
                                 {18, 1, 2, 3, "dejavu SANS"},
                                 {20, 0, 0, 0, "DejaVu Sans"},
                                 {18, 0, 0, 0, "DejaVu Serif"}}));
    EXPECT_EQ(pubData.GetFontCount(), 3u);
    EXPECT_EQ(pubData.GetFontNumber(0), 0u);
    EXPECT_EQ(pubData.GetFontNumber(1), 0u);
    EXPECT_EQ(pubData.GetFontNumber(2), 1u);
    EXPECT_EQ(pubData.GetFontNumber(3), 2u);

    plat::GdiObject font0 = 0, font1 = 0, font2 = 0;
    uint32_t colour = 0;
    ASSERT_TRUE(pubData.GetTextStyle(0, &font0, &colour));
    // The 2 in the top byte is the mark of a Windows PALETTERGB colour.
    EXPECT_EQ(colour, 0x02102030u);  // blue 0x10, green 0x20, red 0x30
    ASSERT_TRUE(pubData.GetTextStyle(1, &font1, &colour));
    EXPECT_EQ(colour, 0x02030201u);
    ASSERT_TRUE(pubData.GetTextStyle(2, &font2, &colour));
    EXPECT_NE(font0, 0u);
    EXPECT_EQ(font0, font1);
    EXPECT_NE(font0, font2);
    // There are four styles, so number 4 is one past the last.
    EXPECT_FALSE(pubData.GetTextStyle(4, &font0, &colour));
}

TEST_F(PublicationDataTest, FontOtherThanTheOneWantedIsLoggedAndUsed)
{
    ASSERT_TRUE(ReadPubData({}, {{-18, 0, 0, 0, "NoSuchFaceAnywhere"}}));
    plat::GdiObject font = 0;
    uint32_t colour = 0;
    ASSERT_TRUE(pubData.GetTextStyle(0, &font, &colour));
    EXPECT_NE(font, 0u);
    const std::string log = ReadLog();
    // A search backwards from position 0 can match only at the very start, so this asks that the
    // log begin with the words. The font actually created depends on the machine, so its name is
    // not compared.
    EXPECT_EQ(log.rfind("Created font ", 0), 0u) << log;
    EXPECT_NE(log.find(", when we wanted font NoSuchFaceAnywhere -18\n"), std::string::npos) << log;
}

TEST_F(PublicationDataTest, FontOfTheHeightAskedForInEitherFormIsNotLogged)
{
    // -18 asks for characters 18 high (the cell is taller), 18 for a cell 18 high.
    ASSERT_TRUE(ReadPubData({}, {{-18, 0, 0, 0, "DejaVu Sans"}, {18, 0, 0, 0, "DejaVu Sans"}}));
    // The face is the same, but -18 and 18 count as different heights, so nothing is shared.
    EXPECT_EQ(pubData.GetFontCount(), 2u);
    EXPECT_EQ(ReadLog().find("Created font"), std::string::npos) << ReadLog();
}

TEST_F(PublicationDataTest, ThirtyFontsPassAndTheThirtyFirstIsRefused)
{
    std::vector<TextStyle> styles;
    // Heights 10 to 39 give thirty separate fonts. The style added after them brings the styles to
    // 31 without a new font, so the limit is seen to count fonts and not styles.
    for (int i = 0; i < 30; ++i) styles.push_back({10 + i, 0, 0, 0, "DejaVu Sans"});
    styles.push_back({10, 0, 0, 0, "DEJAVU SANS"});  // shares the first font
    ASSERT_TRUE(ReadPubData({}, styles));
    EXPECT_EQ(pubData.GetFontCount(), 30u);
    pubData.Free();

    ClearLog();
    // Height 99 is new, so this one needs the thirty-first font and the whole section is refused.
    styles.push_back({99, 0, 0, 0, "DejaVu Sans"});
    EXPECT_FALSE(ReadPubData({}, styles));
    EXPECT_FALSE(pubData.IsInitialised());
    EXPECT_EQ(ReadLog(),
              "This publication uses too many fonts (31).  Reduce the number of fonts, or increase "
              "the maximum number allowed (in the Engine's PUBDATA file).\n");
}

TEST_F(PublicationDataTest, DropZonesAreFoundByNumbersAndByNamesWithoutRegardToCase)
{
    uint32_t index = 99, count = 0;
    DropZoneRecord key;
    // Nothing has been read yet, so both calls fail.
    EXPECT_FALSE(pubData.GetDropZoneCount(&count));
    EXPECT_FALSE(pubData.FindDropZone(key, 1, &index));

    // A zone is page number, hotspot number, page name, hotspot name and picture choice.
    ASSERT_TRUE(ReadPubData({{3, 0, "Shed", "Bench", 2},
                             {7, 4, "PAGE1", "drop2", 0},
                             {7, 5, "ElevenChars", "HotspotName", 9}},
                            {}));
    ASSERT_TRUE(pubData.GetDropZoneCount(&count));
    EXPECT_EQ(count, 3u);

    std::strcpy(key.szPageName, "Page1");
    std::strcpy(key.szHotspotName, "Drop2");
    // 0 as the second argument compares the names and 1 compares the numbers.
    ASSERT_TRUE(pubData.FindDropZone(key, 0, &index));
    EXPECT_EQ(index, 1u);
    std::strcpy(key.szPageName, "elevenchars");
    std::strcpy(key.szHotspotName, "HOTSPOTNAME");
    ASSERT_TRUE(pubData.FindDropZone(key, 0, &index));
    EXPECT_EQ(index, 2u);
    // One letter short: the start of a name is not accepted as a match.
    std::strcpy(key.szHotspotName, "HOTSPOTNAM");
    EXPECT_FALSE(pubData.FindDropZone(key, 0, &index));

    key.page = 7;
    key.hotspot = 5;
    // The key still holds "HOTSPOTNAM", which matches no zone, so the result rests on the numbers
    // alone.
    ASSERT_TRUE(pubData.FindDropZone(key, 1, &index));
    EXPECT_EQ(index, 2u);
    ASSERT_TRUE(pubData.FindDropZoneById(7, 4, &index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(pubData.FindDropZoneById(3, 4, &index));  // both numbers must match

    DropZoneRecord zone;
    ASSERT_TRUE(pubData.GetDropZone(2, &zone));
    EXPECT_STREQ(zone.szPageName, "ElevenChars");
    EXPECT_EQ(zone.pictureChoice, 9);
    // Indexes start at 0, so with three zones 3 is out of range.
    EXPECT_FALSE(pubData.GetDropZone(3, &zone));
}

TEST_F(PublicationDataTest, ButtonsGiveTriggerAndCursorKindsAndSizeTheirHotspots)
{
    pubwriter::ButtonsBackgrounds section;
    // A button is trigger kind, cursor kind, width, height and three phase entries. Button 1 has
    // phases 1 and 3 but not 2; button 2 has no size and no phases.
    section.buttons = {{2, 5, 40, 20, {1, 0, 3}}, {1, 3, 0, 0, {}}};
    section.backgroundCount = 2;
    section.imageData = {1, 2, 3};
    ASSERT_TRUE(ReadButtons(section));
    EXPECT_EQ(buttons.GetButtonCount(), 2u);
    EXPECT_EQ(buttons.GetBackgroundCount(), 2u);

    struct Kinds {
        uint32_t button, trigger, cursor;
    };
    // Buttons count from 1, so 0 and 3 give zeros. The two highest values stand outside the table
    // and have kinds of their own.
    const Kinds kKinds[] = {{0, 0, 0}, {1, 2, 5},          {2, 1, 3},
                            {3, 0, 0}, {0xFFFFFFFF, 0, 2}, {0xFFFFFFFE, 1, 2}};
    for (const Kinds& k : kKinds) {
        SCOPED_TRACE(k.button);
        EXPECT_EQ(buttons.GetTriggerKind(k.button), k.trigger);
        EXPECT_EQ(buttons.GetCursorKind(k.button), k.cursor);
    }
    EXPECT_EQ(buttons.HasPhase(1, 1), 1u);
    EXPECT_EQ(buttons.HasPhase(1, 2), 0u);
    // The stored entry is 3 but the answer is 1: any entry other than zero means the phase exists.
    EXPECT_EQ(buttons.HasPhase(1, 3), 1u);
    EXPECT_EQ(buttons.HasPhase(1, 4), 0u);

    plat::Rect rect{100, 50, 300, 60};
    EXPECT_TRUE(buttons.DrawButton(1, rect, 1, nullptr));
    // The size replaces the right and bottom edges, which are inclusive: 100 + 40 - 1 = 139 and 50
    // + 20 - 1 = 69.
    EXPECT_EQ(rect, (plat::Rect{100, 50, 139, 69}));
    rect = {100, 50, 300, 60};
    EXPECT_TRUE(buttons.DrawButton(2, rect, 1, nullptr));  // width 0 keeps the rectangle
    // Button 1 does have a size, but in phase 3 the rectangle stays as it was, unlike in phase 1
    // above.
    EXPECT_TRUE(buttons.DrawButton(1, rect, 3, nullptr));
    EXPECT_EQ(rect, (plat::Rect{100, 50, 300, 60}));
    // Phase 7 passes without a message for this special number, while an ordinary button is
    // refused at phase 4 below.
    EXPECT_TRUE(buttons.DrawButton(0xFFFFFFFE, rect, 7, nullptr));
    EXPECT_EQ(ReadLog(), "");

    EXPECT_FALSE(buttons.DrawButton(3, rect, 1, nullptr));
    EXPECT_FALSE(buttons.DrawButton(1, rect, 4, nullptr));
    // Backgrounds also count from 1, so of two the highest number is 2.
    EXPECT_TRUE(buttons.DrawBackground(2, nullptr));
    EXPECT_FALSE(buttons.DrawBackground(3, nullptr));
    EXPECT_EQ(ReadLog(),
              "'TCButtonsBackgrounds::DrawButton': button number 3 is too big.\n"
              "'TCButtonsBackgrounds::DrawButton': unknown phase 4 specified.\n"
              "'TCButtonsBackgrounds::DrawBackground': background number 3 is too big.\n");
}

TEST_F(PublicationDataTest, EmptyButtonsSectionIsEightBytesAndInitialises)
{
    // With nothing in the section only the two counts remain, four bytes each.
    EXPECT_EQ(pubwriter::BuildButtonsBackgrounds({}).size(), 8u);
    plat::Rect rect{1, 2, 3, 4};
    // Number 0 succeeds in silence even before anything is read; only numbers that need the
    // object's data are refused and logged.
    EXPECT_TRUE(buttons.DrawButton(0, rect, 1, nullptr));
    EXPECT_FALSE(buttons.DrawButton(1, rect, 1, nullptr));
    EXPECT_FALSE(buttons.DrawBackground(1, nullptr));
    EXPECT_EQ(buttons.GetTriggerKind(0xFFFFFFFE), 0u);  // nothing before initialisation
    EXPECT_EQ(
        ReadLog(),
        "'TCButtonsBackgrounds::DrawButton': can't draw button 'cos object is not initialised.\n"
        "'TCButtonsBackgrounds::DrawBackground': can't draw background 'cos object is not "
        "initialised.\n");
    ASSERT_TRUE(ReadButtons({}));
    EXPECT_TRUE(buttons.DrawBackground(0, nullptr));
    // The same number gave 0 above, so the special kinds too depend on the object being
    // initialised.
    EXPECT_EQ(buttons.GetTriggerKind(0xFFFFFFFE), 1u);
    EXPECT_EQ(buttons.GetTriggerKind(1), 0u);
}

TEST_F(PublicationDataTest, DamagedSectionsAreRefusedBeforeAnythingIsAllocated)
{
    const std::string pubDataRead =
        std::string("Failed to read Publication Data from file ") + kInfoPath + ".\n";
    const std::string buttonsRead =
        std::string("Failed to read Buttons-and-Backgrounds data from file ") + kInfoPath + ".\n";
    using Damage = std::function<void(std::vector<uint8_t>&, uint32_t, uint32_t)>;
    struct Case {
        const char* name;
        bool buttonsSection;
        Damage damage;
        std::string log;
    };
    // Each case spoils one thing in an otherwise good file, so its message can be traced to that.
    // Counting from the section's start, the publication data has its zone count at 0 and its
    // style offset at 12; the buttons section has its button count at 0 and its background count
    // at 4.
    const Case kCases[] = {
        {"header cut short", false, [](auto& f, uint32_t, uint32_t p) { f.resize(p + 115); },
         pubDataRead},
        {"drop-zone count the file cannot hold", false,
         [](auto& f, uint32_t, uint32_t p) { PutU32(f, p, 0xFFFFFFFFu); }, pubDataRead},
        {"style offset past the file", false,
         [](auto& f, uint32_t, uint32_t p) { PutU32(f, p + 12, 0xFFFFFF00u); }, pubDataRead},
        {"button count the file cannot hold", true,
         [](auto& f, uint32_t b, uint32_t) { PutU32(f, b, 0x7FFFFFFFu); }, buttonsRead},
        {"background count the file cannot hold", true,
         [](auto& f, uint32_t b, uint32_t) { PutU32(f, b + 4, 0x01000000u); }, buttonsRead},
        {"image data past the file", true,
         [](auto& f, uint32_t b, uint32_t) { PutU32(f, b + 12, 0xFFFFFFFFu); },
         std::string("Failed to read Buttons-and-Backgrounds image data from file ") + kInfoPath +
             ".\n"},
    };
    pubwriter::ButtonsBackgrounds section;
    section.buttons = {{0, 1, 0, 0, {}}};
    section.backgroundCount = 2;
    section.imageData = {9, 9, 9};
    pubwriter::InfoFile info{
        {},
        pubwriter::BuildButtonsBackgrounds(section),
        pubwriter::BuildPublicationData({{1, 2, "a", "b", 1}}, {{12, 0, 0, 0, "x"}})};
    // The publication data is written last, so it can be cut at its end.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        // Builds the file again from `info`, so one case's damage does not reach the next.
        WriteInfo(info, c.damage);
        if (c.buttonsSection) {
            EXPECT_FALSE(buttons.Initialise(file_, buttonsAt, kInfoPath));
            EXPECT_FALSE(buttons.IsInitialised());
            // A refused read must not leave the damaged count behind.
            EXPECT_EQ(buttons.GetButtonCount(), 0u);
        } else {
            EXPECT_FALSE(pubData.Initialise(file_, pubDataAt, kInfoPath));
            EXPECT_FALSE(pubData.IsInitialised());
        }
        EXPECT_EQ(ReadLog(), c.log);
    }
}

TEST_F(PublicationDataTest, PublicationFontFileIsAddedFromTheStartOrTheDataDirectory)
{
    // Reads the installed font in pieces of 64 KB. If the file cannot be opened the string stays
    // empty, and the assertion after it ends the test.
    const std::string font = [] {
        std::FILE* f = std::fopen(kDejaVuSans, "rb");
        std::string bytes;
        char buffer[65536];
        size_t n;
        while (f != nullptr && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        if (f != nullptr) std::fclose(f);
        return bytes;
    }();
    ASSERT_FALSE(font.empty());
    std::strcpy(g_PubInfo.szFontFile, "PUBFONT.TTF");

    // Missing in both places: logged, and the start goes on.
    std::strcpy(g_szStartDirectory, "C:\\START");
    ASSERT_TRUE(ReadPubData({}, {}));
    EXPECT_EQ(
        ReadLog(),
        "Failed to load in the publication's .FON file PUBFONT.TTF, from both the CWD and the "
        "Data directory.\n");
    pubData.Free();

    // From the data directory: remembered, and removed when the object is freed.
    WriteHostFile("D", "VIVDATA/PUBFONT.TTF", font);
    ASSERT_TRUE(ReadPubData({}, {}));
    EXPECT_EQ(pubData.GetFontFilePath(), "D:\\VIVDATA\\PUBFONT.TTF");
    pubData.Free();
    EXPECT_EQ(pubData.GetFontFilePath(), "");
    // False because Free has already removed the font.
    EXPECT_FALSE(plat::RemoveFontResource(HostPath("D", "VIVDATA/PUBFONT.TTF")));

    // RemoveFontFile(0) only forgets the file: it stays added.
    ASSERT_TRUE(ReadPubData({}, {}));
    pubData.RemoveFontFile(0);
    EXPECT_EQ(pubData.GetFontFilePath(), "");
    // True shows that the font was still added. The call also takes it away, so the next part
    // starts with none.
    EXPECT_TRUE(plat::RemoveFontResource(HostPath("D", "VIVDATA/PUBFONT.TTF")));
    pubData.Free();

    // From the start directory: added but neither remembered nor removed.
    WriteHostFile("C", "START/PUBFONT.TTF", font);
    ASSERT_TRUE(ReadPubData({}, {}));
    EXPECT_EQ(pubData.GetFontFilePath(), "");
    pubData.Free();
    // Free left this font in place, so it is removed here by hand.
    EXPECT_TRUE(plat::RemoveFontResource(HostPath("C", "START/PUBFONT.TTF")));
    g_szStartDirectory[0] = '\0';
}

TEST_F(PublicationDataTest, InfoFileReadsBothSectionsAtStartUp)
{
    pubwriter::InfoFile info;
    info.info.title = g_szAppTitle;
    pubwriter::ButtonsBackgrounds section;
    section.buttons = {{1, 4, 0, 0, {}}};
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(section);
    info.pubData =
        pubwriter::BuildPublicationData({{2, 1, "p", "h", 1}}, {{14, 0, 0, 0, "DejaVu Sans"}});
    WriteInfo(info);
    // The function passed in reads both sections into g_ButtonsBackgrounds and g_PublicationData,
    // which TearDown frees. No path or offset is given, unlike in the other tests.
    ASSERT_TRUE(ReadInfoFile(ReadPublicationSections));
    EXPECT_EQ(g_ButtonsBackgrounds.GetCursorKind(1), 4u);
    uint32_t count = 0;
    ASSERT_TRUE(g_PublicationData.GetDropZoneCount(&count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(g_PublicationData.GetFontCount(), 1u);
}

}  // namespace
