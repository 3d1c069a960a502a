// The game on a copy of its publication that lacks one name the library runs (the intro's top
// bar hotspot, the light cough's sounds) or holds a page it cannot show. The engine names the
// missing name in its log, and the check every whole-game step ends with finds that line; the
// page it cannot show it names at exit too.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

namespace {

namespace fs = std::filesystem;

// The publication linked file by file into `copy` but for the engine's log, its page file and
// the files whose names begin with `left` (none when empty).
void LinkPublication(const std::string& copy, const std::string& left = "")
{
    const fs::path from = GamePublication();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path to = copy / fs::relative(entry.path(), from);
        const std::string file = entry.path().filename().string();
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else if (file != "ENGINE.LOG" && file != "PAGES.DAT" &&
                   (left.empty() || file.rfind(left, 0) != 0)) {
            fs::create_symlink(entry.path(), to);
        }
    }
    if (!left.empty())
        fs::create_symlink(fs::path(from) / "VIVDATA" / "PAGES.DAT",
                           fs::path(copy) / "VIVDATA" / "PAGES.DAT");
}

// The publication linked file by file into `copy`, its page file copied with every `name` in
// it renamed to `renamed` (of the same length); the engine's log is the copy's own.
void CopyWithARenamedName(const std::string& copy, const std::string& name,
                          const std::string& renamed)
{
    const fs::path from = GamePublication();
    LinkPublication(copy);
    std::ifstream in(from / "VIVDATA" / "PAGES.DAT", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string pages = bytes.str();
    const std::string field = name + '\0';
    size_t renamedCount = 0;
    for (size_t at = pages.find(field); at != std::string::npos; at = pages.find(field, at)) {
        pages.replace(at, renamed.size(), renamed);
        ++renamedCount;
    }
    ASSERT_GT(renamedCount, 0u) << "the publication has no " << name;
    std::ofstream(fs::path(copy) / "VIVDATA" / "PAGES.DAT", std::ios::binary) << pages;
}

// The publication linked file by file into `copy`, its page file copied with page `name`'s block
// cut to `length` bytes in the table: still inside the file, too short for a page.
void CopyWithAPageCut(const std::string& copy, const std::string& name, uint32_t length)
{
    LinkPublication(copy);
    std::ifstream in(fs::path(GamePublication()) / "VIVDATA" / "PAGES.DAT", std::ios::binary);
    std::vector<char> pages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The table: a count, then 28 bytes a page, its block's length at 4 and its name at 16.
    constexpr size_t kEntry = 28, kLengthAt = 4, kNameAt = 16;
    uint32_t count = 0;
    std::memcpy(&count, pages.data(), sizeof count);
    bool cut = false;
    for (size_t at = 4; at + kEntry <= pages.size() && count > 0; at += kEntry, --count) {
        if (strcasecmp(pages.data() + at + kNameAt, name.c_str()) != 0) continue;
        std::memcpy(pages.data() + at + kLengthAt, &length, sizeof length);
        cut = true;
    }
    ASSERT_TRUE(cut) << "the publication has no page " << name;
    std::ofstream(fs::path(copy) / "VIVDATA" / "PAGES.DAT", std::ios::binary)
        .write(pages.data(), static_cast<std::streamsize>(pages.size()));
}

// The first site's view cut short: the intro leads nowhere the engine can show, and the engine
// says at exit which page it could not show, besides its log's line.
TEST(MissingNameRunTest, AViewTheEngineCannotShowIsNamedAtExit)
{
    vivtest::TempDir temp;
    ASSERT_NO_FATAL_FAILURE(CopyWithAPageCut(temp.file("pub"), "R4", 50));
    GameSession game(temp, temp.file("pub"));
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    EXPECT_FALSE(GameSession::SkipIntro(&error));
    const std::string log = game.Log();
    testing::internal::CaptureStderr();
    game.End();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'s data is damaged: the block cannot hold a page header."),
              std::string::npos)
        << log;
    EXPECT_NE(said.find("vivarn: page R4 could not be shown (see the log)\n"), std::string::npos)
        << "at exit: " << said;
}

TEST(MissingNameRunTest, ATopBarHotspotThePublicationLacksIsAnUnexpectedLogLine)
{
    vivtest::TempDir temp;
    ASSERT_NO_FATAL_FAILURE(CopyWithARenamedName(temp.file("pub"), "xTopBar", "xTopBaz"));
    GameSession game(temp, temp.file("pub"));
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    const std::string log = game.Log();
    game.End();
    const std::vector<std::string> lines = UnexpectedLogLines(log);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("hotspot 'xTopBar'") != std::string::npos;
    })) << log;
}

// The body coughing in fumes, on a copy of the publication without the light cough's sounds:
// the engine's word for the sound it cannot play is an unexpected line, as a missing page's is.
TEST(MissingNameRunTest, ACoughThePublicationLacksIsAnUnexpectedLogLine)
{
    vivtest::TempDir temp;
    ASSERT_NO_FATAL_FAILURE(LinkPublication(temp.file("pub"), "l_cough"));
    GameSession game(temp, temp.file("pub"));
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    // The air where the player stands made foul: fumes, as deep in the tunnels.
    game.OpenTestMode();
    GameSession::Command("SMELL99");
    const auto coughed = [](const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("l_cough") != std::string::npos;
        });
    };
    for (int waited = 0; waited < 60 && !coughed(UnexpectedLogLines(game.Log())); ++waited)
        GameSession::Wait(5000);
    const std::string log = game.Log();
    game.End();
    EXPECT_TRUE(coughed(UnexpectedLogLines(log))) << log;
}

}  // namespace
