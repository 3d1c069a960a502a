// The pages make_game draws: the intro's screens, the cursors, the jumps a hotspot makes, the
// popups, the status window's panels, the menu's slots and the final movie's last page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/content/world_build.h"
#include "game/story/game_progress.h"
#include "game/story/special_page_hotspots.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/tools/small_game_names.h"
#include "tools/make_game/panel_labels.h"
#include "tools/make_game/status_page.h"

namespace {

using gamepub::GameNames;

// The intro's title, information and controls screens fill the view with words on them; the
// backdrop the opening movies play over is black.
TEST(GameIntroPageTest, TheIntroScreensAreDrawnAndTheirButtonsLieOnThem)
{
    const std::vector<pubwriter::Page> pages =
        gamepub::GamePages(SmallNames(), sample::DefaultFontFile());
    const auto intro = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == gamepub::kFirstPage;
    });
    ASSERT_NE(intro, pages.end());
    for (const pubwriter::Ornament& ornament : intro->ornaments) {
        const pubwriter::PageImage& image = intro->images.at(ornament.image);
        const size_t lit =
            static_cast<size_t>(std::count_if(image.pixels.begin(), image.pixels.end(),
                                              [](uint8_t p) { return p != sample::kBlack; }));
        if (ornament.name.empty()) {
            EXPECT_EQ(lit, 0u);
            continue;
        }
        EXPECT_EQ(image.width, 640u) << ornament.name;
        EXPECT_EQ(image.height, 368u) << ornament.name;
        EXPECT_GT(lit * 10, image.pixels.size()) << ornament.name;
    }
    std::vector<std::string> hotspots;
    for (const pubwriter::Hotspot& h : intro->hotspots) {
        hotspots.push_back(h.name);
        EXPECT_LT(h.right, 640) << h.name;
        EXPECT_LT(h.bottom, 368) << h.name;
    }
    EXPECT_EQ(hotspots, (std::vector<std::string>{"controls", "intro", "startgame"}));
}

// The cursor pictures: one size, transparent round the picture, each kind its own.
TEST(SampleCursorsTest, EveryCursorKindsPictureIsItsOwn)
{
    std::set<std::vector<uint8_t>> pictures;
    for (uint32_t i = 0; i < 16; ++i) {
        const pubwriter::Bmp8 cursor = sample::SampleCursor(i);
        EXPECT_EQ(cursor.width, static_cast<uint32_t>(sample::kCursorSide));
        EXPECT_EQ(cursor.height, static_cast<uint32_t>(sample::kCursorSide));
        EXPECT_EQ(cursor.pixels.front(), sample::kKeyCyan) << i;
        EXPECT_EQ(cursor.pixels.back(), sample::kKeyCyan) << i;
        EXPECT_TRUE(pictures.insert(cursor.pixels).second) << i;
    }
}

TEST(GamePagesTest, AFeaturesHotspotZoomsIntoTheFeaturesPageAndAPathsJumpsToItsLinkPage)
{
    const GameNames names = SmallNames();
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto number = [&pages](const std::string& name) {
        for (uint32_t p = 0; p < pages.size(); ++p) {
            if (pages[p].name == name) return p + 1;
        }
        return 0u;
    };
    ASSERT_NE(number("R1"), 0u);
    ASSERT_NE(number("fr1probe"), 0u);
    for (const pubwriter::Hotspot& h : pages[number("R1") - 1].hotspots) {
        if (h.name == "fr1probe") {
            EXPECT_EQ(h.action.verb, 2u);  // jump
            EXPECT_EQ(h.action.p[0], number("fr1probe"));
            EXPECT_EQ(h.action.p[1], 9u);  // zooming into the hotspot
        } else if (h.name == "L_R1R2") {
            // The journey: its link page shows, no zoom holds the view.
            EXPECT_EQ(h.action.verb, 2u);
            EXPECT_EQ(h.action.p[0], number("L_R1R2"));
            EXPECT_EQ(h.action.p[1], 0u);
        } else {
            EXPECT_EQ(h.action.verb, 0u) << h.name;
        }
    }
}

// A lift's hotspot at a stop zooms into that stop's call panel, not into the lift's own page.
TEST(GamePagesTest, ALiftsHotspotZoomsIntoTheCallPanelOfItsStop)
{
    GameNames names;
    gamepub::PageNames& view = names.Page("R3");
    view.panorama = true;
    view.hotspots = {"frlift"};
    view.features = {"frlift"};
    view.zoomTargets["frlift"] = "frlift_002";
    names.Page("frlift").featurePage = true;
    names.Page("frlift_002").featurePage = true;
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    uint32_t panel = 0;
    const pubwriter::Page* r3 = nullptr;
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (pages[p].name == "frlift_002") panel = p + 1;
        if (pages[p].name == "R3") r3 = &pages[p];
    }
    ASSERT_NE(r3, nullptr);
    ASSERT_EQ(r3->hotspots.size(), 1u);
    EXPECT_EQ(r3->hotspots[0].action.verb, 2u);
    EXPECT_EQ(r3->hotspots[0].action.p[0], panel);
    EXPECT_EQ(r3->hotspots[0].action.p[1], 9u);
}

// A jump into a site's view from a machine's page (the gate's Back) or from another view (the
// climb under the lifted rock) starts where a walk's arrival leaves the player looking: its
// pitch, level where a walk arrives level, facing the hotspot that leads back to the page left,
// else as the walk faces. A walk's own link and a zoom keep their jumps.
TEST(GamePagesTest, AJumpIntoAViewStartsAtThePitchAWalksArrivalGivesIt)
{
    GameNames names;
    const auto view = [&names](const char* site, std::set<int32_t> opening, int32_t arrivalX) {
        gamepub::PageNames& page = names.Page(site);
        page.panorama = true;
        page.openingScrollY = std::move(opening);
        page.arrivalScrollX = arrivalX;
        return &page;
    };
    const auto link = [&names](const char* from, const char* hotspot, const char* to) {
        gamepub::PageNames& page = names.Page(from);
        page.hotspots.insert(hotspot);
        page.controls[hotspot] = PageControl{from, hotspot, ControlKind::kPageLink, "", to, ""};
    };
    gamepub::PageNames* db9 = view("DB9", {328}, 1095);
    db9->hotspots = {"fdb9gate"};
    db9->features = {"fdb9gate"};
    names.Page("fdb9gate").featurePage = true;
    link("fdb9gate", "fCrossfade", "DB9");
    view("BROCK", {0, 328}, 938);
    names.Page("fce10ded").featurePage = true;
    link("fce10ded", "b_open", "BROCK");
    // A view whose walks all arrive looking up, entered from another view.
    view("Q1", {128}, 469);
    view("Q2", {}, 0);
    link("Q2", "fq2hatch_o", "Q1");
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto hotspot = [&pages](const std::string& page, const std::string& name) {
        for (const pubwriter::Page& p : pages)
            for (const pubwriter::Hotspot& h : p.hotspots)
                if (p.name == page && h.name == name) return h;
        ADD_FAILURE() << page << " has no " << name;
        return pubwriter::Hotspot{};
    };
    const pubwriter::Hotspot gate = hotspot("DB9", "fdb9gate");
    struct Case {
        const char* page;
        const char* hotspot;
        int32_t x, y;
    };
    const Case cases[] = {
        {"fdb9gate", "fCrossfade", gamepub::ScrollXFacing((gate.left + gate.right) / 2), 328},
        {"fce10ded", "b_open", 938, 328},
        {"Q2", "fq2hatch_o", 469, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.hotspot);
        const pubwriter::Hotspot jump = hotspot(c.page, c.hotspot);
        EXPECT_EQ(jump.action.verb, 2u);
        EXPECT_EQ(jump.action.p[1], 0u);
        EXPECT_EQ(jump.action.p[2], static_cast<uint32_t>(c.x));
        EXPECT_EQ(jump.action.p[3], static_cast<uint32_t>(c.y));
    }
    // The zoom into the gate's page keeps the view it zooms from.
    EXPECT_EQ(gate.action.p[1], 9u);
    EXPECT_EQ(gate.action.p[2], 0u);
    EXPECT_EQ(gate.action.p[3], 0u);
}

// A page link declared to a popup opens that page above the view; the popup is the band's
// size, stays open as the view changes page, and holds the images named on it.
TEST(GamePagesTest, ALinkToAPopupOpensItAboveTheView)
{
    GameNames names = SmallNames();
    const PageControl link{
        gamepub::kFirstPage, "xTopBar", ControlKind::kPageLink, "", "topbar", "", "", true};
    names.Page(gamepub::kFirstPage).hotspots.insert(link.hotspot);
    names.Page(gamepub::kFirstPage).controls.emplace(link.hotspot, link);
    names.Page("topbar").popup = true;
    names.Page("topbar").images.insert("blackbar");
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    uint32_t number = 0;
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (pages[p].name == "topbar") number = p + 1;
    }
    ASSERT_NE(number, 0u);
    const pubwriter::Page& popup = pages[number - 1];
    EXPECT_EQ(popup.flags, 0x0Au);  // a popup, persistent
    EXPECT_EQ(popup.width, 640u);
    EXPECT_EQ(popup.height, 56u);
    EXPECT_TRUE(std::any_of(popup.ornaments.begin(), popup.ornaments.end(),
                            [](const pubwriter::Ornament& o) { return o.name == "blackbar"; }));
    const auto intro = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == gamepub::kFirstPage;
    });
    ASSERT_NE(intro, pages.end());
    const auto hotspot =
        std::find_if(intro->hotspots.begin(), intro->hotspots.end(),
                     [](const pubwriter::Hotspot& h) { return h.name == "xTopBar"; });
    ASSERT_NE(hotspot, intro->hotspots.end());
    EXPECT_EQ(hotspot->action.verb, 9u);  // open a popup
    EXPECT_EQ(hotspot->action.p[0], number);
    EXPECT_EQ(hotspot->action.p[2], 4u);  // above the view
}

// The status window's page as the library's own names make it.
pubwriter::Page GameStatusPage()
{
    GameNames names;
    gamepub::AddLiteralNames(names);
    for (pubwriter::Page& page : gamepub::GamePages(names, sample::DefaultFontFile())) {
        if (page.name == "status") return page;
    }
    return {};
}

TEST(GameStatusPageTest, TheBodyPanelsButtonsLieWhereTheLibraryWritesTheirWords)
{
    const pubwriter::Page page = GameStatusPage();
    const pubwriter::Page* status = &page;
    ASSERT_EQ(status->name, "status");
    // The window refuses a page of another size.
    EXPECT_EQ(status->width, 640u);
    EXPECT_EQ(status->height, 368u);
    const auto over = [&status](const char* hotspot, int32_t x, int32_t y) {
        for (const pubwriter::Hotspot& h : status->hotspots) {
            if (h.name == hotspot)
                return h.left <= x && x <= h.right && h.top <= y && y <= h.bottom;
        }
        return false;
    };
    // The words' top-left corners and a point inside each.
    EXPECT_TRUE(over("sleep", 443, 3) && over("sleep", 470, 15));
    EXPECT_TRUE(over("rest", 446, 29) && over("rest", 470, 40));
    EXPECT_FALSE(over("sleep", 470, 40));
    std::vector<std::string> images;
    for (const pubwriter::Ornament& o : status->ornaments) {
        if (o.flags & 0x01) images.push_back(o.name);
    }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string>{"person_bk", "plant_bk", "site_bk"}));
}

// Each panel background says what the library's gauges and numbers over it measure: every
// label drawn inside its box, apart from the others, and nothing else written on it (no image
// name).
TEST(GameStatusPageTest, ThePanelBackgroundsHoldTheirLabelsAndNoOtherWords)
{
    const pubwriter::Page page = GameStatusPage();
    const pubwriter::Page* status = &page;
    ASSERT_EQ(status->name, "status");
    const uint8_t ink = gamepub::PanelLabelIndex();
    size_t panels = 0;
    for (const pubwriter::Ornament& o : status->ornaments) {
        if (!(o.flags & 0x01)) continue;
        SCOPED_TRACE(o.name);
        ++panels;
        const pubwriter::PageImage& image = status->images.at(o.image);
        const std::vector<gamepub::PanelLabel> labels = gamepub::PanelLabels(o.name);
        ASSERT_FALSE(labels.empty());
        const auto width = static_cast<int32_t>(image.width);
        const auto at = [&image, width](int32_t x, int32_t y) {
            return image.pixels[static_cast<size_t>(y * width + x)];
        };
        for (size_t i = 0; i < labels.size(); ++i) {
            const sample::Box& b = labels[i].box;
            EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= width &&
                        b.bottom <= static_cast<int32_t>(image.height))
                << labels[i].text;
            int lit = 0;
            for (int32_t y = b.top; y < b.bottom; ++y)
                for (int32_t x = b.left; x < b.right; ++x) lit += at(x, y) == ink;
            EXPECT_GT(lit, 10) << labels[i].text;
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const sample::Box& c = labels[j].box;
                EXPECT_TRUE(b.right <= c.left || c.right <= b.left || b.bottom <= c.top ||
                            c.bottom <= b.top)
                    << labels[i].text << " and " << labels[j].text;
            }
        }
        // Besides the labels only the backdrop, the body panel's button frames and its
        // temperature scale.
        const auto onScale = [](int32_t x, int32_t y) {
            const gamepub::TemperatureScale& scale = gamepub::kTemperatureScale;
            return std::abs(x - scale.x) <= 8 && scale.top <= y && y <= scale.bottom;
        };
        size_t stray = 0;
        for (int32_t y = 0; y < static_cast<int32_t>(image.height); ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t p = at(x, y);
                if (p == sample::kInk || p == sample::kLightGrey) continue;
                if (o.name == gamepub::kBodyPanelImage &&
                    (p == gamepub::kTimeOfDayPlateIndex || (p == ink && onScale(x, y))))
                    continue;
                const bool inLabel =
                    std::any_of(labels.begin(), labels.end(), [x, y](const gamepub::PanelLabel& l) {
                        return l.box.left <= x && x < l.box.right && l.box.top <= y &&
                               y < l.box.bottom;
                    });
                stray += !inLabel;
            }
        }
        EXPECT_EQ(stray, 0u);
    }
    EXPECT_EQ(panels, 3u);
}

// The menu's save and load slots are one line of the engine's run-time font (18 pixels of
// "systemfont") wide enough for the longest label the library writes: the longest site's name
// on a late day at full score.
class GameMenuSlotsTest : public GameTest {
protected:
    void TearDown() override
    {
        DestroyWorld();
        GameTest::TearDown();
    }
};

TEST_F(GameMenuSlotsTest, ASlotHoldsTheLongestLabelTheLibraryWrites)
{
    BuildWorld();
    plat::LogFont request;
    request.height = 18;
    request.weight = plat::kFwNormal;
    std::strncpy(request.faceName, "systemfont", sizeof request.faceName - 1);
    const plat::GdiObject font = plat::CreateFontIndirect(request);
    ASSERT_NE(font, 0u);
    const plat::DcHandle dc = plat::CreateMemoryDC();
    ASSERT_NE(dc, 0u);
    const plat::GdiObject old = plat::SelectObject(dc, font);
    g_Timeline.m_dwDay = 999;
    g_Timeline.m_tDate = 999 * 86400 - 60;  // 23:59
    g_GameProgress.m_dScore = 100;
    int32_t longest = 0;
    std::string label;
    for (CSite* site : g_World.m_sites) {
        g_Self.m_pSite = site;
        char text[kSavedGameDescriptionSize] = {};
        FormatSavedGameDescription(text);
        plat::TextExtent extent;
        ASSERT_TRUE(plat::GetTextExtentPoint(dc, text, &extent));
        if (extent.cx > longest) {
            longest = extent.cx;
            label = text;
        }
    }
    g_Self.m_pSite = nullptr;
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    plat::DeleteObject(font);
    EXPECT_NE(label.find("Basement"), std::string::npos) << label;

    const std::vector<pubwriter::Page> pages =
        gamepub::GamePages(SmallNames(), sample::DefaultFontFile());
    size_t slots = 0;
    for (const pubwriter::Page& page : pages) {
        if (page.name != "menusave" && page.name != "menuload") continue;
        for (const pubwriter::Hotspot& h : page.hotspots) {
            if (h.name.rfind("savegame", 0) != 0 && h.name.rfind("loadgame", 0) != 0) continue;
            ++slots;
            // A hotspot keeps its right edge inclusive.
            EXPECT_GE(h.right + 1 - h.left, longest) << page.name << " " << h.name << ": " << label;
            EXPECT_GE(h.bottom + 1 - h.top, 18) << page.name << " " << h.name;
        }
    }
    EXPECT_EQ(slots, 40u);
}

// The page the final movie ends on takes keys again: its foot says that Escape opens the menu,
// in a picture that shows whenever the page does.
TEST(GamePagesTest, ThePageAfterTheFinalMovieShowsTheWayOnAtItsFoot)
{
    GameNames names = SmallNames();
    names.Page(kPageAfterEndMovie);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto page = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == kPageAfterEndMovie;
    });
    ASSERT_NE(page, pages.end());
    const bool wayOn = std::any_of(
        page->ornaments.begin(), page->ornaments.end(), [&](const pubwriter::Ornament& o) {
            if ((o.flags & 0x01) != 0 || o.y < 300 || o.image >= page->images.size()) return false;
            const std::vector<uint8_t>& pixels = page->images[o.image].pixels;
            return std::set<uint8_t>(pixels.begin(), pixels.end()).size() > 1;
        });
    EXPECT_TRUE(wayOn) << "no words at the foot of the last ending page";
}

}  // namespace
