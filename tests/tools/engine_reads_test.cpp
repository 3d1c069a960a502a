// make_game's check reads a publication's files as vivarn does at start: what the engine
// refuses is said in its own words, and each object is where the engine would start it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/engine_reads.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/use_targets.h"
#include "tools/make_game/way_out_check.h"
#include "tools/make_sample/sample_publication.h"

namespace {

namespace fs = std::filesystem;

// OBJECTS.DAT: the index from 12, 20 bytes an object (its record's offset first, its name at
// 8); a record's start drop-zone at 428.
constexpr size_t kIndex = 12, kEntry = 20, kEntryName = 8, kStartZone = 428;

std::vector<uint8_t> Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool StartsWith(const std::string& line, const std::string& start)
{
    return line.rfind(start, 0) == 0;
}

// The sample publication written into `dir`.
::testing::AssertionResult WriteSample(const vivtest::TempDir& dir)
{
    std::string error;
    if (sample::WriteSamplePublication(dir.path(), sample::DefaultFontFile(), &error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

TEST(EngineReads, WhatVivarnRefusesAtStartIsSaidInItsOwnWords)
{
    vivtest::TempDir dir;
    ASSERT_TRUE(WriteSample(dir));
    const fs::path data = fs::path(dir.path()) / sample::kDataDirName;
    const std::vector<uint8_t> objects = Read(data / "OBJECTS.DAT");
    const std::vector<uint8_t> pages = Read(data / "PAGES.DAT");

    const gamepub::EngineReads whole = gamepub::ReadAsTheEngine(dir.path());
    EXPECT_EQ(whole.refusals, std::vector<std::string>{});
    ASSERT_TRUE(whole.objectsRead);
    ASSERT_FALSE(whole.objects.empty());
    EXPECT_EQ(whole.objects[0].name, "key");
    EXPECT_EQ(whole.objects[0].dropZone, "gdrop1");

    struct Case {
        const char* what;
        const char* file;
        void (*damage)(std::vector<uint8_t>&);
        const char* said;
    } cases[] = {
        {"an index claiming 4,294,967,295 objects", "OBJECTS.DAT",
         [](std::vector<uint8_t>& b) { PutU32(b, 0, 0xFFFFFFFF); },
         "The Objects data file is damaged: "},
        {"a record past the in-memory part", "OBJECTS.DAT",
         [](std::vector<uint8_t>& b) { PutU32(b, kIndex, static_cast<uint32_t>(b.size())); },
         "The Objects data file is damaged: "},
        {"the second object given the first's name in capitals", "OBJECTS.DAT",
         [](std::vector<uint8_t>& b) {
             for (size_t i = 0; i < 12; ++i)
                 b[kIndex + kEntry + kEntryName + i] =
                     static_cast<uint8_t>(std::toupper(b[kIndex + kEntryName + i]));
         },
         "The Objects data file is damaged: objects 0 ('key') and 1 ('KEY') have one name "
         "(case aside)."},
        {"a page whose data runs past the file's end", "PAGES.DAT",
         [](std::vector<uint8_t>& b) { PutU32(b, 8, static_cast<uint32_t>(b.size())); },
         "Page 1's data lies beyond the end of the Pages file "},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> damaged = k.file == std::string("PAGES.DAT") ? pages : objects;
        k.damage(damaged);
        Write(data / k.file, damaged);
        const gamepub::EngineReads read = gamepub::ReadAsTheEngine(dir.path());
        ASSERT_EQ(read.refusals.size(), 1u) << k.what;
        EXPECT_TRUE(StartsWith(read.refusals[0], k.said)) << k.what << ": " << read.refusals[0];
        Write(data / "OBJECTS.DAT", objects);
        Write(data / "PAGES.DAT", pages);
    }
}

// Once vivarn has refused the pages file, every check that reads it says it was refused, not
// that it is missing; without the file each says it is missing.
TEST(EngineReads, EveryCheckSaysThePagesFileVivarnRefusedWasRefused)
{
    vivtest::TempDir dir;
    ASSERT_TRUE(WriteSample(dir));
    const fs::path pages = fs::path(dir.path()) / sample::kDataDirName / "PAGES.DAT";
    const gamepub::GameNames names;
    const gamepub::EngineReads engine;
    const std::string root = dir.path();
    const struct {
        const char* check;
        std::function<std::vector<std::string>()> lines;
    } checks[] = {
        {"names", [&] { return gamepub::CheckPublication(root, names); }},
        {"views", [&] { return gamepub::CheckViewLayouts(root, names); }},
        {"controls", [&] { return gamepub::CheckControls(root, names); }},
        {"labels", [&] { return gamepub::CheckLabels(root, names); }},
        {"ways out", [&] { return gamepub::CheckWaysOut(root, names); }},
        {"reach", [&] { return gamepub::CheckReach(root, names.reach, engine).lines; }},
        {"uses", [&] { return gamepub::CheckUseTargets(root, names); }},
    };

    fs::resize_file(pages, fs::file_size(pages) / 2);
    const std::vector<std::string> refused = gamepub::ReadAsTheEngine(root).refusals;
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(StartsWith(refused[0], "Page ")) << refused[0];
    for (const auto& c : checks) {
        const std::vector<std::string> lines = c.lines();
        ASSERT_EQ(lines.size(), 1u) << c.check;
        EXPECT_TRUE(StartsWith(lines[0], "file PAGES.DAT refused: page "))
            << c.check << ": " << lines[0];
        EXPECT_EQ(gamepub::MissingLine(lines[0]), lines[0]) << c.check;
    }

    fs::remove(pages);
    for (const auto& c : checks)
        EXPECT_EQ(c.lines(), std::vector<std::string>{"file PAGES.DAT"}) << c.check;
    EXPECT_EQ(gamepub::MissingLine("file PAGES.DAT"), "missing file PAGES.DAT");
}

// A first page whose block lies inside the file but is too short for a page: vivarn refuses to
// show it and so to start, and the check says so in its words, before the checks that read the
// pages say the file was refused for it.
TEST(EngineReads, AFirstPageVivarnCannotShowEndsItsStart)
{
    vivtest::TempDir dir;
    ASSERT_TRUE(WriteSample(dir));
    const fs::path file = fs::path(dir.path()) / sample::kDataDirName / "PAGES.DAT";
    const uint32_t first = sample::SampleInfoFile().info.firstPage;
    ASSERT_GT(first, 0u);
    std::vector<uint8_t> pages = Read(file);
    // The table's entries, 28 bytes each after the count; an entry's length at 4.
    PutU32(pages, 4 + (first - 1) * 28 + 4, 50);
    Write(file, pages);
    const std::string damaged =
        "Page " + std::to_string(first) + "'s data is damaged: the block cannot hold a page header";
    EXPECT_EQ(gamepub::ReadAsTheEngine(dir.path()).refusals,
              (std::vector<std::string>{damaged + ".", gamepub::kFirstPageRefused}));
    const std::vector<std::string> lines = gamepub::CheckControls(dir.path(), {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "file PAGES.DAT refused: p" + damaged.substr(1) + "; no page checked");
}

// An object whose record names no start drop-zone lies nowhere, whatever the world meant for it:
// vivarn refuses the file at start, in its words, and the reach check names it too.
TEST(EngineReads, AnObjectWithNoStartPlaceIsNamed)
{
    vivtest::TempDir dir;
    ASSERT_TRUE(WriteSample(dir));
    const fs::path file = fs::path(dir.path()) / sample::kDataDirName / "OBJECTS.DAT";
    std::vector<uint8_t> objects = Read(file);
    const gamepub::EngineReads whole = gamepub::ReadAsTheEngine(dir.path());
    ASSERT_GE(whole.objects.size(), 2u);
    const std::string first = whole.objects[0].name;
    const std::string page = whole.objects[0].page;
    ASSERT_FALSE(whole.objects[0].randomStart);

    // The first object's start drop-zone taken away.
    PutU32(objects, GetU32(objects, kIndex) + kStartZone, 0xFFFFFFFF);
    Write(file, objects);
    const gamepub::EngineReads read = gamepub::ReadAsTheEngine(dir.path());
    EXPECT_EQ(read.refusals,
              std::vector<std::string>{"The Objects data file is damaged: object 0 ('" + first +
                                       "') lies nowhere: it has no start place."});

    gamepub::ReachWorld world;
    world.start = page;
    world.sites = {page};
    world.objects = {{first, page, whole.objects[0].dropZone}};
    EXPECT_EQ(gamepub::CheckReach(dir.path(), world, whole).lines, std::vector<std::string>{});
    const gamepub::ReachReport report = gamepub::CheckReach(dir.path(), world, read);
    EXPECT_EQ(report.lines,
              std::vector<std::string>{"object " + first + " lies nowhere: it has no start place"});
    EXPECT_EQ(report.problems, 1u);
}

}  // namespace
