/*
 * Checks the engine's two ways of reporting: lines appended to a log file and message boxes for
 * the user. A failure carries a class and a log text; the line goes to the log, and the user sees
 * a box if that class has a text of its own. While g_bScreenOwned is set, boxes are held in a
 * short queue and shown later by ShowQueuedMessages. The tests set the log path and that flag
 * themselves, then look at the recorded boxes and the log's contents.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/engine_log.h"
#include "engine/base/string_table.h"
#include "tests/support/engine_fixture.h"

namespace {

class EngineLogTest : public EngineFixture {};

TEST_F(EngineLogTest, ClassTextsExistOnlyForTheFiveClassesWithUserText)
{
    const struct {
        uint32_t errorClass;
        const char* starts;  // nullptr: empty text
    } kCases[] = {
        {0, nullptr},
        {1, nullptr},
        {2, nullptr},
        {3, nullptr},
        {4, nullptr},
        {6, "Failed to allocate memory.  Please free up"},
        {7, nullptr},
        {14, "Failed to create a timer resource."},
        {19, "Failed to connect to the DirectDraw subsystem."},
        {20, nullptr},
        {21, "Failed to connect to the DirectSound subsystem."},
        {22, nullptr},
        {27, "Detected that data read from the CD-ROM is bad.  Is the disc clean ?"},
        {28, nullptr},
        {5000, nullptr},
    };
    for (const auto& c : kCases) {
        // Building a std::string needs a real pointer, so a class without user text must give an
        // empty string and not null.
        std::string text = GetEngineMessage(c.errorClass);
        if (c.starts == nullptr) {
            EXPECT_EQ(text, "") << "class " << c.errorClass;
        } else {
            // Searching backwards from position 0 can match at the start and nowhere else, so this
            // is a prefix test.
            EXPECT_EQ(text.rfind(c.starts, 0), 0u) << "class " << c.errorClass << ": " << text;
        }
    }
    EXPECT_STREQ(FindEngineString(kStringAppTitle), "Vivarn");
}

TEST_F(EngineLogTest, UserMessageIsShownAtOnceWhileTheScreenIsFree)
{
    ReportEngineError(GetEngineMessage(21), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Vivarn");
    EXPECT_EQ(boxes.shown[0].text.rfind("Failed to connect to the DirectSound", 0), 0u);
    // The icon is a value of several bits, so the masked style is compared with the whole
    // constant. A test for non-zero would also accept icons that share one of its bits.
    EXPECT_EQ(boxes.shown[0].style & plat::MB_ICONEXCLAMATION, plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(g_nQueuedMessages, 0u);
}

TEST_F(EngineLogTest, EmptyTextsAndUnknownLevelsDoNothing)
{
    UseLog("C:\\ENGINE.LOG");
    // Class 20 has no user text, so the failure leaves its formatted line in the log and shows no
    // box.
    ReportEngineFailure(20, "Failed to lock DirectDraw surface.  DD error = %s", "450");
    ReportEngineError(nullptr, 0);
    ReportEngineError("", 1);
    // Levels 2 and -1 come with real text and are still dropped: nothing is shown, and the log
    // below holds just the line from the failure.
    ReportEngineError("level two", 2);
    ReportEngineError("level minus one", -1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadLog(), "Failed to lock DirectDraw surface.  DD error = 450\n");
}

TEST_F(EngineLogTest, SixMessagesWhileTheScreenIsOwnedShowTheLastFourAtExitInOrder)
{
    g_bScreenOwned = 1;
    // The queue has room for four, and a new message pushes out the oldest. After six calls,
    // messages 1 and 2 are gone and 3 to 6 remain, which is why box i holds message i + 3.
    for (int i = 1; i <= 6; ++i) ReportEngineError(("message " + std::to_string(i)).c_str(), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(g_nQueuedMessages, 4u);
    ShowQueuedMessages();
    ASSERT_EQ(boxes.shown.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes.shown[i].text, "message " + std::to_string(i + 3));
        EXPECT_EQ(boxes.shown[i].owner, 0u);
        EXPECT_EQ(boxes.shown[i].caption, "Vivarn");
    }
    // The queue is not emptied by showing it.
    EXPECT_EQ(g_nQueuedMessages, 4u);
}

TEST_F(EngineLogTest, AQueuedTextTooLongForItsSlotIsCut)
{
    g_bScreenOwned = 1;
    std::string longText(700, 'x');
    // The slot keeps 503 of the 700 characters and uses one more byte for the terminator.
    QueueFatalMessage(longText.c_str());
    ShowQueuedMessages();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, std::string(503, 'x'));
}

TEST_F(EngineLogTest, WithoutALogPathNothingIsWritten)
{
    // Having no log path counts as success, so start-up can go on without a log.
    EXPECT_EQ(StartEngineLog(), 1u);
    EngineLog("a line %d", 1);
    EXPECT_FALSE(HostFileExists("C", "ENGINE.LOG"));
}

TEST_F(EngineLogTest, StartTruncatesAndEveryLineIsAppended)
{
    UseLog("C:\\logs\\ENGINE.LOG");
    WriteHostFile("C", "logs/ENGINE.LOG", "old content\n");
    ASSERT_EQ(StartEngineLog(), 1u);
    EngineLog("engine language: ENGLISH");
    EngineLog("Data directory = %s", "D:\\VIVDATA");
    std::string log = ReadLog();
    ASSERT_EQ(log.rfind("\nEngine log started at ", 0), 0u) << log;
    EXPECT_EQ(log.find("old content"), std::string::npos);
    // asctime's form ends in a newline, then an empty line follows.
    size_t afterDate = log.find("\n\n", 1);
    ASSERT_NE(afterDate, std::string::npos);
    // The two newlines found above are stepped over, leaving exactly the lines written after the
    // start. Each EngineLog call adds its own newline.
    EXPECT_EQ(log.substr(afterDate + 2),
              "engine language: ENGLISH\nData directory = D:\\VIVDATA\n");
}

TEST_F(EngineLogTest, ALogThatCannotBeCreatedIsReportedAndLinesAreLost)
{
    // A directory that does not exist on a drive that does: the log cannot be created there.
    UseLog("C:\\NOWHERE\\ENGINE.LOG");
    EXPECT_EQ(StartEngineLog(), 0u);
    EngineLog("lost");
    // Class 7 has no user text either, so this failure could be seen in the log alone, and that
    // log cannot be opened.
    ReportEngineFailure(7, "lost too");
    EXPECT_FALSE(HostFileExists("C", "NOWHERE/ENGINE.LOG"));
    EXPECT_FALSE(HostFileExists("C", "NOWHERE")) << "nothing is made to hold the log";
    EXPECT_TRUE(boxes.shown.empty()) << "a lost log line is no user message";
    EXPECT_EQ(g_nQueuedMessages, 0u);
}

TEST_F(EngineLogTest, LogLinesAreBoundedByTheSharedBuffer)
{
    UseLog("C:\\ENGINE.LOG");
    std::string longName(800, 'n');
    // The full line would have 28 + 800 + 1 = 829 characters. The text is cut to fit the buffer,
    // but the newline is still added, so the next line starts on its own.
    EngineLog("Failed to open the DIB file %s.", longName.c_str());
    std::string log = ReadLog();
    EXPECT_EQ(log.size(), kEngineMessageSize - 1 + 1);  // 503 characters and the newline
}

}  // namespace
