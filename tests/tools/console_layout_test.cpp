// The console's pages as a player reads and clicks them: every word inside its button or tile
// and readable on it, no two live hotspots of a page in one place, and no panel over the
// footer with its Menu and Exit; and the checks that refuse pages laid out otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/make_sample/console_book.h"
#include "tools/make_sample/console_pages.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

namespace con = sample::console;

TEST(ConsoleLayoutTest, EveryWordFitsItsButtonOrTileAndReadsOnIt)
{
    std::vector<std::string> faults;
    const std::vector<pubwriter::Page> pages =
        con::ConsolePages(sample::DefaultFontFile(), &faults);
    ASSERT_FALSE(pages.empty());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    std::string error;
    EXPECT_TRUE(con::CheckConsolePages(pages, &error)) << error;
}

// A main page and a panel, laid out by the case, checked as the console publication is.
struct LayoutCase {
    const char* what;
    sample::Box first, second;
    bool secondDisabled;
    int32_t panelY, panelHeight;
    const char* refusal;  // empty: accepted
};

TEST(ConsoleLayoutTest, TheChecksRefuseOverlappingHotspotsAndPanelsOverTheFooter)
{
    const LayoutCase cases[] = {
        {"apart", {10, 50, 60, 70}, {10, 70, 60, 90}, false, 40, 394, ""},
        {"overlapping", {10, 50, 60, 70}, {10, 69, 60, 90}, false, 40, 394, "overlap"},
        {"one of them not taking clicks", {10, 50, 60, 70}, {10, 60, 60, 90}, true, 40, 394, ""},
        {"panel ending at the footer", {10, 50, 60, 70}, {10, 70, 60, 90}, false, 72, 364, ""},
        {"panel over the footer", {10, 50, 60, 70}, {10, 70, 60, 90}, false, 72, 365, "footer"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        con::Book book("");
        con::Draft main = con::MainPage(book, "initial", "Test", false);
        main.Hotspot("first", c.first, con::Named(), 0);
        main.Hotspot("second", c.second, con::Named(), 0, c.secondDisabled);
        main.Hotspot("open", sample::Box{300, 50, 360, 70}, con::OpenPanel("panel", 442, c.panelY),
                     0);
        book.Add(main);
        con::Draft panel(book.Font(), "panel", 198, c.panelHeight, con::kWhite);
        book.Add(panel);
        std::string error;
        const bool accepted = con::CheckConsolePages(book.Finish(), &error);
        if (*c.refusal == '\0') {
            EXPECT_TRUE(accepted) << error;
        } else {
            EXPECT_FALSE(accepted);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
}

}  // namespace
