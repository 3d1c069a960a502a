// The game on its own publication, headless, in this process: TCEngineApp with the real game
// library on the publication make_game wrote (the test command writes it once, before this
// test). The intro shows first; every site's view is then shown in turn; the engine log may
// name no page, image, hotspot or file that the publication lacks; the same run saved twice
// gives the same bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/pages/page_table.h"
#include "engine/session/saved_game_file.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

const std::string kPublication = GAME_PUBLICATION_DIR;

// The lines of the log that tell of a name the publication lacks.
std::vector<std::string> MissingNameLines(const std::string& log)
{
    static const char* const kSigns[] = {"Failed to display image",
                                         "OpenAVIMovie failed",
                                         "PlayLoopedWav failed",
                                         "failed to load",
                                         "Failed to load",
                                         "no such page",
                                         "cannot find",
                                         "FontResource failed"};
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (const char* sign : kSigns) {
            if (line.find(sign) != std::string::npos) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

class GameRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<pubwriter::PageRecordNames> pages;
        ASSERT_TRUE(pubwriter::ReadPageNames(kPublication + "/VIVDATA/PAGES.DAT", pages))
            << "the game publication is written by the make_game_check test first";
        for (const pubwriter::PageRecordNames& page : pages) {
            // The sample's own panorama stays in the publication for its menu's sake.
            if (page.width == 2560 && page.name != sample::kPanoramaPageName)
                views.push_back(page.name);
        }
        std::string error;
        ASSERT_TRUE(sample::WriteSampleSettings(temp.file("settings"), kPublication, &error))
            << error;
        temp.mkdir("C");
        temp.mkdir("lock");
        ::chmod(temp.file("lock").c_str(), 0700);
        plat::UseSettingsFile(temp.file("settings"));
        plat::UnmapAllDrives();
        plat::MapDrive('C', temp.file("C"));
        plat::SetMessageBoxPresenter(&boxes);
        plat::SetDiscPrompt(&prompt);
    }

    void TearDown() override
    {
        plat::SetMessageBoxPresenter(nullptr);
        plat::SetDiscPrompt(nullptr);
        plat::UnmapAllDrives();
        plat::UseSettingsFile("");
        plat::UseRealClock();
    }

    // One run: the engine started on a manual clock and a fixed seed, each of `sites` shown,
    // then the game saved as `saveName` into the start directory, and the engine ended.
    void Run(const std::vector<std::string>& sites, const char* saveName)
    {
        plat::ResetWindowsAndQueue();
        plat::ResetHostInput();
        plat::UseManualClock(1000);
        auto host = std::make_unique<plat::HeadlessHost>();
        {
            TCEngineApp app;
            app.SetLockDirectory(temp.file("lock"));
            ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
            plat::RunUntilIdle();
            plat::Srand(7);
            for (const std::string& site : sites) {
                const uint32_t page = FindPageByName(site.c_str());
                ASSERT_NE(page, 0u) << site;
                EXPECT_TRUE(DoPageJump(page, true, nullptr, false, false)) << site;
                plat::RunUntilIdle();
            }
            uint32_t result = 0;
            EXPECT_TRUE(SaveGameFile(saveName, &result)) << result;
            app.ExitInstance();
        }
        host.reset();
        plat::ResetWindowsAndQueue();
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    vivtest::TempDir temp;
    plat::ScriptedMessageBoxes boxes;
    plat::ScriptedDiscPrompt prompt;
    std::vector<std::string> views;
};

TEST_F(GameRunTest, EverySiteShowsWithoutAMissingNameAndTheSameRunSavesTheSameBytes)
{
    ASSERT_FALSE(views.empty());
    Run(views, "run1.sav");
    if (HasFatalFailure()) return;
    const std::string log = ReadFile(kPublication + "/ENGINE.LOG");
    EXPECT_EQ(MissingNameLines(log), std::vector<std::string>{});
    Run(views, "run2.sav");
    const std::string first = temp.read("C/run1.sav");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, temp.read("C/run2.sav"));
}

}  // namespace
