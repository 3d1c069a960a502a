// The real vivarn executable on the sample publication, under SDL's offscreen and dummy
// drivers: it starts, shows its window until it is told to close, and shuts down cleanly; a
// start-up that cannot go on ends with a non-zero status and says why on standard error.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

class VivarnProcessTest : public SampleRunTest {
protected:
    // Starts vivarn with the sample settings in the scratch directory.
    pid_t Start(const char* videoDriver = "offscreen", const char* audioDriver = "dummy")
    {
        const std::string err = temp.file("stderr.txt");
        // The child is a sanitized build too and carries the system libraries' leak
        // suppressions itself: a report of anything else fails it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("VIVARN_SETTINGS", SettingsFile().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", LockDirectory().c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
            ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
            // SDL's file driver, where it is named, finds no directory to write into: its device
            // cannot be opened, as on a machine without sound.
            ::setenv("SDL_DISKAUDIOFILE", "/no-such-directory/vivarn/sound.raw", 1);
            if (::chdir(temp.file("C").c_str()) != 0) ::_exit(126);
            if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
            ::execl(VIVARN_EXE, VIVARN_EXE, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // The exit status, or -1 when the process did not end within the time.
    static int WaitFor(pid_t pid, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }

    std::string StandardError() const
    {
        std::ifstream in(temp.file("stderr.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Start-up is done once the first page is up; the log's last start-up line comes before it,
    // so give the rest a moment.
    void WaitForStartUp()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ReadLog().find("Release build mode") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    // vivarn started and ended by its start-up with status 1, having said `said` on stderr.
    void ExpectStartUpToFail(const std::string& said)
    {
        const pid_t pid = Start();
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 1);
        EXPECT_NE(StandardError().find("start-up failed: " + said), std::string::npos)
            << StandardError();
    }

    // The same, the log telling the reason, `logged`, and the line on stderr with it.
    void ExpectStartUpToFail(const std::string& said, const std::string& logged)
    {
        ExpectStartUpToFail(said);
        EXPECT_NE(ReadLog().find(logged), std::string::npos) << ReadLog();
        const std::string error = StandardError();
        const size_t start = error.find("start-up failed: " + said + ": ");
        ASSERT_NE(start, std::string::npos) << error;
        const std::string line = error.substr(start, error.find('\n', start) - start);
        EXPECT_NE(line.find(logged), std::string::npos) << line;
    }
};

TEST_F(VivarnProcessTest, StartsOnTheSamplePublicationAndClosesInOrder)
{
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    WaitForStartUp();
    // SDL turns the termination signal into a request to close the window.
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 0) << StandardError();
    EXPECT_NE(ReadLog().find("Data directory = D:\\VIVDATA"), std::string::npos) << ReadLog();
}

// The names of the process's threads.
std::vector<std::string> ThreadNames(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) names.push_back(name);
    }
    return names;
}

// No sound device can be opened: vivarn starts all the same, on its first page, silent, and says
// so once on standard error and once in the log; it is closed as usual. Its sounds play all the
// same, to the silent output: SDL's thread that takes them from the engine's mixer runs.
TEST_F(VivarnProcessTest, WithoutASoundDeviceItStartsSilentAndSaysSoOnce)
{
    const pid_t pid = Start("offscreen", "disk");
    ASSERT_GT(pid, 0);
    WaitForStartUp();
    // Looked for a while: the sound is opened late in the start-up.
    const auto audio = [](const std::string& name) { return name.rfind("SDLAudio", 0) == 0; };
    std::vector<std::string> threads = ThreadNames(pid);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::none_of(threads.begin(), threads.end(), audio) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        threads = ThreadNames(pid);
    }
    std::string all;
    for (const std::string& name : threads) all += name + " ";
    EXPECT_TRUE(std::any_of(threads.begin(), threads.end(), audio))
        << "no sound output takes the sounds; threads: " << all;
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 0) << StandardError();
    const std::string said = StandardError();
    const std::string line = "vivarn: no sound device could be opened (";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_NE(said.find("); running silent\n"), std::string::npos) << said;
    const std::string log = ReadLog();
    EXPECT_NE(log.find("No sound device could be opened ("), std::string::npos) << log;
    EXPECT_NE(log.find("); running silent.  DS error = 120"), std::string::npos) << log;
    EXPECT_NE(log.find("Data directory = D:\\VIVDATA"), std::string::npos) << log;
    // Start-up went through to its first page: a page that could not be shown is named here.
    EXPECT_EQ(said.find("could not be shown"), std::string::npos) << said;
    EXPECT_EQ(said.find("start-up failed"), std::string::npos) << said;
}

TEST_F(VivarnProcessTest, WithoutADisplayItSaysSoAndFails)
{
    const pid_t pid = Start("no-such-driver");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 1);
    EXPECT_NE(StandardError().find("no display could be opened"), std::string::npos)
        << StandardError();
}

TEST_F(VivarnProcessTest, WithoutThePublicationStartUpFailsWithItsReason)
{
    std::filesystem::remove(DataFile("PAGES.DAT"));
    ExpectStartUpToFail("the publication's data (PAGES.DAT) was not found");
}

// A pages file cut in half, its table whole: refused at start, as a cut table is, rather than
// starting and then failing to show the first page a new game jumps to.
TEST_F(VivarnProcessTest, WithAPagesFileCutInHalfStartUpFailsWithItsReason)
{
    const std::filesystem::path pages = DataFile("PAGES.DAT");
    std::filesystem::resize_file(pages, std::filesystem::file_size(pages) / 2);
    ExpectStartUpToFail("the pages file PAGES.DAT could not be read",
                        "'s data lies beyond the end of the Pages file D:\\VIVDATA\\PAGES.DAT.");
}

// An objects file whose second object bears the first's name in capitals: refused at start, as
// every save of a game on it would be refused on load.
TEST_F(VivarnProcessTest, WithAnObjectNamedTwiceStartUpFailsWithItsReason)
{
    // The index from offset 12, 20 bytes an object, its name a char[12] at 8.
    constexpr std::streamoff kFirstName = 12 + 8, kSecondName = 12 + 20 + 8;
    std::fstream objects(DataFile("OBJECTS.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    char name[12] = {};
    objects.seekg(kFirstName);
    ASSERT_TRUE(objects.read(name, sizeof name));
    ASSERT_EQ(std::string(name), "key");
    const char capitals[12] = "KEY";
    objects.seekp(kSecondName);
    ASSERT_TRUE(objects.write(capitals, sizeof capitals));
    objects.close();

    ExpectStartUpToFail("the objects file OBJECTS.DAT could not be used",
                        "The Objects data file is damaged: objects 0 ('key') and 1 ('KEY') have "
                        "one name (case aside).");
}

// An objects file whose first object, moveable, has no start place and none drawn by chance:
// refused at start, as every save of a game on it would be refused on load.
TEST_F(VivarnProcessTest, WithAnObjectThatLiesNowhereStartUpFailsWithItsReason)
{
    // The index from offset 12, its first word the record's offset; the start drop-zone at 428
    // of the record.
    constexpr std::streamoff kFirstIndex = 12, kStartDropZone = 428;
    std::fstream objects(DataFile("OBJECTS.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char offset[4] = {};
    objects.seekg(kFirstIndex);
    ASSERT_TRUE(objects.read(reinterpret_cast<char*>(offset), sizeof offset));
    const std::streamoff record = offset[0] | offset[1] << 8 | offset[2] << 16 | offset[3] << 24;
    const char none[4] = {'\xFF', '\xFF', '\xFF', '\xFF'};
    objects.seekp(record + kStartDropZone);
    ASSERT_TRUE(objects.write(none, sizeof none));
    objects.close();

    ExpectStartUpToFail("the objects file OBJECTS.DAT could not be used",
                        "The Objects data file is damaged: object 0 ('key') lies nowhere: it has "
                        "no start place.");
}

}  // namespace
