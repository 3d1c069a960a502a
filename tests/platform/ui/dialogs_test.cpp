/*
 * Answers message boxes and the disc question from a script. The scripted objects are installed
 * for the whole process, and the ordinary ShowMessageBox and AskForDisc calls then reach them,
 * take the next answer and are recorded. A script that has run out falls back to OK and to no
 * disc.
 */
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"

namespace {

using namespace plat;

TEST(Dialogs, ScriptedAnswersAreGivenInOrderAndRecorded)
{
    ScriptedMessageBoxes boxes;
    boxes.answers = {IDCANCEL};
    ScriptedDiscPrompt prompt;
    prompt.answers = {std::string(), std::string("E")};
    SetMessageBoxPresenter(&boxes);
    SetDiscPrompt(&prompt);

    EXPECT_EQ(ShowMessageBox(3, "text", "Vivarn", MB_ICONEXCLAMATION), IDCANCEL);
    EXPECT_EQ(ShowMessageBox(0, "more", "", MB_OK), IDOK);  // script ran out
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].owner, 3u);
    EXPECT_EQ(boxes.shown[0].text, "text");
    EXPECT_EQ(boxes.shown[0].caption, "Vivarn");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONEXCLAMATION);

    const std::vector<std::string> drives{"C", "D", "E"};
    EXPECT_EQ(AskForDisc(drives), std::optional<std::string>(""));  // OK with no drive
    EXPECT_EQ(AskForDisc(drives), std::optional<std::string>("E"));
    EXPECT_EQ(AskForDisc(drives), std::nullopt);  // Exit once the script is empty
    EXPECT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0], drives);

    // The installed pointers refer to locals of this test, so they are taken back before those go
    // out of scope. The final count of 2 shows that later boxes no longer reach the script.
    SetMessageBoxPresenter(nullptr);
    SetDiscPrompt(nullptr);
    // Without a screen: the built-in ones answer OK and Exit.
    EXPECT_EQ(ShowMessageBox(0, "headless", "Vivarn", MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(AskForDisc(drives), std::nullopt);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

}  // namespace
