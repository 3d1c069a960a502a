// make_game's check on page files built to overwhelm it: many table entries sharing one block,
// blocks laid over each other, and one view of thousands of hotspots in one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/box_overlaps.h"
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

// The bytes written as the publication's data file `name` under `root`.
void WriteDataFile(const fs::path& root, const char* name, const std::vector<uint8_t>& file)
{
    const fs::path data = root / sample::kDataDirName;
    fs::create_directories(data);
    std::ofstream(data / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// The file written as the publication's page file under `root`.
void WritePages(const fs::path& root, const std::vector<uint8_t>& file)
{
    WriteDataFile(root, "PAGES.DAT", file);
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

namespace {

std::string More(size_t lines, const char* what = "")
{
    return "... and " + std::to_string(lines) + " more" + what;
}

}  // namespace

// A view crowded with paths and their closed ways in one place, tens of thousands of them: a
// closed way and its path share a place and are not said to overlap, every other pair is, and a
// closed way elsewhere than its path and a hotspot out of reach are named first, in order.
TEST(GameChecksOnCrowdedPages, ACrowdOfWaysInOnePlaceIsCountedPairByPair)
{
    constexpr uint32_t kWays = 10000;
    gamepub::PageNames view;
    view.panorama = true;
    const gamepub::ViewBox place{100, 470, 220, 542};
    std::vector<gamepub::PlacedHotspot> placed = {{"far", {100, 0, 220, 10}},
                                                  {"Y_0", {400, 470, 520, 542}}};
    for (uint32_t k = 0; k < kWays; ++k) {
        const std::string path = "L_" + std::to_string(k), closed = "Y_" + std::to_string(k);
        view.hotspots.insert(path);
        view.cursorKinds[path] = gamepub::kCursorLongPath;
        view.cursorKinds[closed] = gamepub::kCursorBlocked;
        placed.push_back({path, place});
        if (k > 0) placed.push_back({closed, place});
    }
    const std::vector<std::string> problems = gamepub::ViewLayoutProblems("R1", view, placed);
    ASSERT_EQ(problems.size(), gamepub::kMostReportedLines + 1);
    EXPECT_EQ(problems[0], "hotspot far on view R1 beyond the centre's reach");
    EXPECT_EQ(problems[1], "closed way Y_0 on view R1 lies apart from L_0");
    EXPECT_EQ(problems[2], "hotspots L_0 and L_1 on view R1 overlap");
    EXPECT_EQ(problems[3], "hotspots L_0 and Y_1 on view R1 overlap");
    EXPECT_EQ(problems[199], "hotspots L_0 and Y_99 on view R1 overlap");
    // 2 x 10000 - 1 hotspots in the one place, less the 9999 pairs of a way and its closed way.
    const size_t crowd = 2 * kWays - 1;
    const size_t lines = 2 + crowd * (crowd - 1) / 2 - (kWays - 1);
    EXPECT_EQ(problems.back(), More(lines - gamepub::kMostReportedLines));
}

// A page of thirty thousand hotspots in a row, each overlapping the next two: the check
// counts the pairs and names the first. A rectangle turned inside out covers nothing, so it
// overlaps nothing, not even one lying across where it would be.
TEST(GameChecksOnCrowdedPages, AChainOfHotspotsIsCountedPairByPair)
{
    constexpr uint32_t kChain = 30000;
    vivtest::TempDir dir;
    pubwriter::Page page;
    page.name = "status";
    auto add = [&page](std::string name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        pubwriter::Hotspot h;
        h.name = std::move(name);
        h.left = left, h.top = top, h.right = right, h.bottom = bottom;
        page.hotspots.push_back(h);
    };
    add("wide", 0, 20, 999, 29);
    add("inside_out", 300, 20, 100, 29);
    for (uint32_t i = 0; i < kChain; ++i)
        add(Numbered('h', i), static_cast<int32_t>(4 * i), 0, static_cast<int32_t>(4 * i + 9), 9);
    WritePages(dir.path(), FileOf(dir.path(), page));
    gamepub::GameNames names;
    names.Page("status");
    const std::vector<std::string> problems = gamepub::CheckControls(dir.path(), names);
    ASSERT_EQ(problems.size(), gamepub::kMostLinesOfAKind + 1);
    for (size_t t = 0; t < gamepub::kMostLinesOfAKind; ++t) {
        const uint32_t from = static_cast<uint32_t>(t / 2), to = from + 1 + t % 2;
        EXPECT_EQ(problems[t], "hotspots " + Numbered('h', from) + " and " + Numbered('h', to) +
                                   " on page status overlap");
    }
    EXPECT_EQ(problems.back(), More(2 * kChain - 3 - gamepub::kMostLinesOfAKind, " overlaps"));
}

namespace {

// An object of an objects file: its variation list's first entry at `listAt` in the file, of
// `count` entries.
struct ListedObject {
    std::string name;
    uint32_t count = 0;
    uint64_t listAt = 0;
};

constexpr size_t kObjectsIndexAt = 12, kObjectsIndexEntry = 20, kObjectRecord = 24;
constexpr size_t kVariationEntry = 288, kVariationName = 276;

// Where the variation entries of a file of `objects` objects begin.
size_t VariationsAt(size_t objects)
{
    return kObjectsIndexAt + objects * (kObjectsIndexEntry + kObjectRecord);
}

// The objects file: its index, each object's record with its variation count and list, then
// `entries` variation entries named v0, v1 ...
void WriteObjects(const fs::path& root, const std::vector<ListedObject>& objects, uint32_t entries)
{
    const size_t records = kObjectsIndexAt + objects.size() * kObjectsIndexEntry;
    std::vector<uint8_t> file(VariationsAt(objects.size()) + size_t{entries} * kVariationEntry, 0);
    PutU32(file, 0, static_cast<uint32_t>(objects.size()));
    for (size_t n = 0; n < objects.size(); ++n) {
        const size_t index = kObjectsIndexAt + n * kObjectsIndexEntry;
        const size_t record = records + n * kObjectRecord;
        PutU32(file, index, static_cast<uint32_t>(record));
        std::copy(objects[n].name.begin(), objects[n].name.end(), file.begin() + index + 8);
        PutU32(file, record + 8, objects[n].count);
        PutU32(file, record + 20, static_cast<uint32_t>(objects[n].listAt - record));
    }
    for (uint32_t v = 0; v < entries; ++v) {
        const std::string name = Numbered('v', v);
        std::copy(
            name.begin(), name.end(),
            file.begin() + VariationsAt(objects.size()) + v * kVariationEntry + kVariationName);
    }
    WriteDataFile(root, "OBJECTS.DAT", file);
}

}  // namespace

// A hundred objects pointing at one variation list of twenty thousand entries, and lists that
// start inside it, run past the file's end, start between its entries or beyond the file: each
// object holds what its own span of entries names, and nothing past the file's end.
TEST(GameObjectsCheck, ObjectsSharingALongVariationListHoldWhatTheirSpansName)
{
    constexpr uint32_t kEntries = 20000, kSharing = 100;
    vivtest::TempDir dir;
    pubwriter::Page page;
    page.name = "R1";
    WritePages(dir.path(), FileOf(dir.path(), page));
    gamepub::GameNames names;
    std::vector<ListedObject> objects;
    std::vector<std::string> expected;
    for (uint32_t n = 0; n < kSharing; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "a%03u", static_cast<unsigned>(n));
        objects.push_back({name, kEntries, 0});
        names.objects[name].variations = {"v0", "V5", Numbered('v', kEntries - 1), "absent"};
        expected.push_back("variation absent of object " + std::string(name));
    }
    names.objects["gone"].variations = {"v0"};
    expected.push_back("object gone");
    // Entries 100 to 104.
    objects.push_back({"middle", 5, 100});
    names.objects["middle"].variations = {"v104", "v105", "v99"};
    expected.push_back("variation v105 of object middle");
    expected.push_back("variation v99 of object middle");
    // Between entries: their names lie elsewhere.
    objects.push_back({"offstep", 5, 0});
    names.objects["offstep"].variations = {"v0"};
    expected.push_back("variation v0 of object offstep");
    objects.push_back({"past", 3, 0});
    names.objects["past"].variations = {"v0"};
    expected.push_back("variation v0 of object past");
    // Twenty entries from the tenth last: the file holds ten of them.
    objects.push_back({"shifted", 20, kEntries - 10});
    names.objects["shifted"].variations = {"v0", Numbered('v', kEntries - 10),
                                           Numbered('v', kEntries - 1)};
    expected.push_back("variation v0 of object shifted");
    // The list starts as entry numbers, made file offsets now the index's size is known.
    const size_t first = VariationsAt(objects.size());
    for (ListedObject& object : objects) object.listAt = first + object.listAt * kVariationEntry;
    objects[kSharing + 1].listAt += 100;
    objects[kSharing + 2].listAt = first + size_t{kEntries} * kVariationEntry + 10;
    WriteObjects(dir.path(), objects, kEntries);
    EXPECT_EQ(gamepub::CheckPublication(dir.path(), names), expected);
}

// The overlaps counted without pairing each two agree with every two compared, on boxes that
// share edges, repeat, lie inside each other, reach the ends of the numbers or cover nothing.
TEST(BoxOverlaps, EachBoxsCountIsThatOfEveryOtherBoxCompared)
{
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245 + 12345;
        return static_cast<int32_t>((seed >> 8) % below);
    };
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    std::vector<gamepub::ViewBox> boxes = {
        {-kFar - 1, -kFar - 1, kFar, kFar}, {5, 5, 5, 9}, {9, 0, 3, 20}, {kFar, 0, kFar, 4}};
    for (int n = 0; n < 1500; ++n) {
        gamepub::ViewBox b;
        b.left = next(20), b.top = next(20);
        b.right = b.left + next(8) - 1, b.bottom = b.top + next(8) - 1;
        boxes.push_back(n % 7 == 0 && n > 0 ? boxes[static_cast<size_t>(next(n))] : b);
    }
    const std::vector<size_t> counted = gamepub::OverlapDegrees(boxes);
    ASSERT_EQ(counted.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        size_t compared = 0;
        for (size_t j = 0; j < boxes.size(); ++j) compared += j != i && Overlap(boxes[i], boxes[j]);
        EXPECT_EQ(counted[i], compared) << i;
    }
}
