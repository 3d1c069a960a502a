// make_game's check on page files built to overwhelm it: many table entries sharing one block,
// blocks laid over each other, and one view of thousands of hotspots in one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/way_out_check.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"
#include "tools/pubwriter/page_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kTableEntrySize = 28;

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// A letter and a number: "h12".
std::string Numbered(char letter, uint32_t number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%c%u", letter, static_cast<unsigned>(number));
    return name;
}

// The bytes of a page file of the one page.
std::vector<uint8_t> FileOf(const fs::path& dir, const pubwriter::Page& page)
{
    const fs::path file = dir / "ONE.DAT";
    EXPECT_TRUE(pubwriter::WritePageFile(file.string(), {page}));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A page file of one view of `hotspots` hotspots all at the same place.
std::vector<uint8_t> OneViewFile(const fs::path& dir, uint32_t hotspots)
{
    pubwriter::Page view;
    view.name = "R1";
    view.width = gamepub::kPanoramaWidth;
    view.height = gamepub::kPanoramaHeight;
    for (uint32_t i = 0; i < hotspots; ++i) {
        pubwriter::Hotspot h;
        h.name = Numbered('h', i);
        h.left = 100, h.top = 470, h.right = 219, h.bottom = 541;
        view.hotspots.push_back(h);
    }
    return FileOf(dir, view);
}

// `entries` table entries, each pointing at the one page's block, its length made longer by
// `stretch` bytes an entry (0: all the same block).
std::vector<uint8_t> SharedBlockFile(const std::vector<uint8_t>& one, uint32_t entries,
                                     uint32_t stretch)
{
    const uint32_t offset = GetU32(one, 4);
    const uint32_t length = GetU32(one, 8);
    const uint32_t blockAt = 4 + entries * kTableEntrySize;
    std::vector<uint8_t> file(blockAt, 0);
    PutU32(file, 0, entries);
    for (uint32_t n = 0; n < entries; ++n) {
        const size_t at = 4 + size_t{n} * kTableEntrySize;
        PutU32(file, at, blockAt);
        PutU32(file, at + 4, length + n * stretch);
        const std::string name = Numbered('P', n);
        std::copy(name.begin(), name.end(), file.begin() + at + 16);
    }
    file.insert(file.end(), one.begin() + offset, one.begin() + offset + length);
    file.resize(file.size() + size_t{entries} * stretch, 0);
    return file;
}

// The file written as the publication's page file under `root`.
void WritePages(const fs::path& root, const std::vector<uint8_t>& file)
{
    const fs::path data = root / sample::kDataDirName;
    fs::create_directories(data);
    std::ofstream(data / "PAGES.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

}  // namespace

// Entries that share one block share what was read of it, and blocks stretched over the same
// records are refused once they name more records than the file holds.
TEST(PageNamesReader, EachBlockIsReadOnceAndOverlaidBlocksAreRefused)
{
    vivtest::TempDir dir;
    const std::vector<uint8_t> one = OneViewFile(dir.path(), 2000);
    std::vector<pubwriter::PageRecordNames> pages;
    std::string error;
    ASSERT_TRUE(pubwriter::PageNamesOf(SharedBlockFile(one, 2000, 0), pages, &error)) << error;
    ASSERT_EQ(pages.size(), 2000u);
    EXPECT_EQ(pages.back().name, "P1999");
    ASSERT_EQ(pages.back().hotspots.size(), 2000u);
    EXPECT_EQ(pages.back().hotspots[1999], "h1999");
    EXPECT_EQ(&pages.front().hotspots[0], &pages.back().hotspots[0]);
    EXPECT_EQ(&pages.front().hotspotRects[0], &pages.back().hotspotRects[0]);

    EXPECT_FALSE(pubwriter::PageNamesOf(SharedBlockFile(one, 2000, 1), pages, &error));
    EXPECT_NE(error.find("lies over other pages' records"), std::string::npos) << error;
}

// Thousands of hotspots in one place on a view: the check says so in a bounded report, the
// pairs past the bound counted in its last line.
TEST(GameViewCheck, AViewsOverlapsAreReportedInABoundedList)
{
    vivtest::TempDir dir;
    WritePages(dir.path(), OneViewFile(dir.path(), 3000));
    gamepub::GameNames names;
    names.pages["R1"].panorama = true;
    const std::vector<std::string> problems = gamepub::CheckViewLayouts(dir.path(), names);
    ASSERT_EQ(problems.size(), gamepub::kMostReportedLines + 1);
    EXPECT_EQ(problems.front(), "hotspots h0 and h1 on view R1 overlap");
    // 3000 x 2999 / 2 pairs overlap; the view has no path, so nothing else is said.
    EXPECT_EQ(problems.back(),
              "... and " + std::to_string(4498500 - gamepub::kMostReportedLines) + " more");
}

// Many entries sharing one block: each check works the block out once, so a file of a few
// hundred kilobytes is checked as quickly as its bytes allow. Worked once per entry, the
// control check would build every overlap line of every page, the view check measure every
// view again and the way-out check hold every entry's every jump.
TEST(GameChecksOnSharedBlocks, EachCheckWorksASharedBlockOutOnce)
{
    vivtest::TempDir dir;
    {
        SCOPED_TRACE("200 pages sharing 1000 hotspots in one place");
        WritePages(dir.path(), SharedBlockFile(OneViewFile(dir.path(), 1000), 200, 0));
        gamepub::GameNames names;
        for (uint32_t n = 0; n < 200; ++n) names.Page(Numbered('P', n));
        const std::vector<std::string> problems = gamepub::CheckControls(dir.path(), names);
        ASSERT_EQ(problems.size(), gamepub::kMostLinesOfAKind + 1);
        EXPECT_EQ(problems.front(), "hotspots h0 and h1 on page P0 overlap");
        EXPECT_EQ(problems.back(), "... and " +
                                       std::to_string(200 * 499500 - gamepub::kMostLinesOfAKind) +
                                       " more overlaps");
    }
    {
        SCOPED_TRACE("93 views sharing 2000 hotspots in one place");
        WritePages(dir.path(), SharedBlockFile(OneViewFile(dir.path(), 2000), 93, 0));
        gamepub::GameNames names;
        for (uint32_t n = 0; n < 93; ++n) names.Page(Numbered('P', n)).panorama = true;
        const std::vector<std::string> problems = gamepub::CheckViewLayouts(dir.path(), names);
        ASSERT_EQ(problems.size(), gamepub::kMostReportedLines + 1);
        EXPECT_EQ(problems.front(), "hotspots h0 and h1 on view P0 overlap");
        // The first view's pairs, and one line for each view after it.
        EXPECT_EQ(
            problems.back(),
            "... and " + std::to_string(1999000 + 92 - gamepub::kMostReportedLines) + " more");
    }
    {
        SCOPED_TRACE("3000 pages sharing a block of a jump to each of them");
        pubwriter::Page page;
        page.name = "P";
        for (uint32_t n = 0; n < 3000; ++n) {
            pubwriter::Hotspot h;
            h.name = Numbered('j', n);
            h.action.verb = 2;
            h.action.p[0] = n + 1;
            page.hotspots.push_back(h);
        }
        std::vector<pubwriter::PageRecordNames> pages;
        ASSERT_TRUE(
            pubwriter::PageNamesOf(SharedBlockFile(FileOf(dir.path(), page), 3000, 0), pages));
        gamepub::GameNames names;
        names.sites = {{"P1", {{"L_P1P2", "P2", "P2"}}}};
        for (const char* name : {"P1", "P2"}) names.Page(name);
        EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), std::vector<std::string>{});
    }
}

// Two thousand entries of one name, arrived at and without a way on: the page is named once.
TEST(GameChecksOnSharedBlocks, APageWithoutAWayOutIsNamedOnce)
{
    vivtest::TempDir dir;
    pubwriter::Page page;
    page.name = "R4";
    pubwriter::Hotspot look;
    look.name = "look";
    page.hotspots.push_back(look);
    std::vector<uint8_t> file = SharedBlockFile(FileOf(dir.path(), page), 2000, 0);
    for (uint32_t n = 0; n < 2000; ++n) {
        const size_t at = 4 + size_t{n} * kTableEntrySize + 16;
        std::fill(file.begin() + at, file.begin() + at + 12, 0);
        file[at] = 'R', file[at + 1] = '4';
    }
    std::vector<pubwriter::PageRecordNames> pages;
    ASSERT_TRUE(pubwriter::PageNamesOf(file, pages));
    gamepub::GameNames names;
    names.Page("R4");
    names.sites = {{"R3", {{"L_R3R4", "R4", "R4"}}}};
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names),
              std::vector<std::string>{"page R4 leaves the player no way out"});
}
