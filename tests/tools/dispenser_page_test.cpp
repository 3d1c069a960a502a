// The house dispenser's page as make_game draws it: each kind's stock counted in a row of its
// own, level with the kind's Drop and Take buttons, rather than its pictures crowding the page
// with every other kind's.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/features/drug_dispenser.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_writer.h"

namespace {

constexpr const char* kPage = "fph12medbo";

// Each kind as the library spells its buttons, its stock's pictures and its tray's picture.
struct Stock {
    const char* kind;
    const char* stock;
    const char* tray;
    int doses;
};
constexpr Stock kStocks[] = {{"Adren", "adren", "adren", 5},
                             {"Chlor", "chlor", "Chlor", 5},
                             {"Inhal", "inhal", "Inhal", 4},
                             {"Sleep", "sleep", "Sleep", 4},
                             {"Vit", "vit", "Vit", 5}};

// The dispenser's page as the library names it, with a dose lying in each of the tray's places.
gamepub::PageNames DispenserPage()
{
    CDrugDispenser dispenser(kPage, 0, 0x10000000);
    PageControls controls;
    dispenser.DeclareControls(controls);
    gamepub::PageNames page;
    page.featurePage = true;
    for (const Stock& stock : kStocks) {
        for (int n = 1; n <= stock.doses; ++n) {
            const std::string number = std::to_string(n);
            page.images.insert(std::string(stock.stock) + "_" + number);
            controls.push_back({kPage, "d" + std::string(stock.kind) + number,
                                ControlKind::kDropZone, "", stock.tray, "Tray", ""});
        }
        page.images.insert(stock.tray);
    }
    page.images.insert({"locked", "medbox", "night"});
    for (const PageControl& control : controls) {
        page.hotspots.insert(control.hotspot);
        page.controls[control.hotspot] = control;
    }
    return page;
}

// The dispenser's page as make_game draws it from the names.
std::optional<pubwriter::Page> Drawn(const gamepub::GameNames& names)
{
    for (pubwriter::Page& page : gamepub::GamePages(names, sample::DefaultFontFile()))
        if (page.name == kPage) return std::move(page);
    return std::nullopt;
}

struct Rows {
    int32_t top, bottom;
};

bool Level(const Rows& a, const Rows& b)
{
    return std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

}  // namespace

// Read row by row as a player counts: a kind's pips lie level with its own Drop and Take
// buttons and with no other kind's, one row, in number order left to right, inside the view.
TEST(DispenserPageTest, EachKindsStockCountsInOneRowBesideItsButtons)
{
    gamepub::GameNames names;
    names.pages[kPage] = DispenserPage();
    const std::optional<pubwriter::Page> drawn = Drawn(names);
    ASSERT_TRUE(drawn);
    const auto button = [&](const std::string& name) -> Rows {
        for (const pubwriter::Hotspot& h : drawn->hotspots)
            if (h.name == name) return {h.top, h.bottom + 1};
        ADD_FAILURE() << name << " not on the page";
        return {};
    };
    for (const Stock& stock : kStocks) {
        SCOPED_TRACE(stock.kind);
        const std::string kind = stock.kind;
        const Rows drop = button("bDis" + kind), take = button("b" + kind);
        EXPECT_TRUE(Level(drop, take));
        int32_t top = -1, right = 0;
        for (int n = 1; n <= stock.doses; ++n) {
            const std::string image = std::string(stock.stock) + "_" + std::to_string(n);
            const auto o =
                std::find_if(drawn->ornaments.begin(), drawn->ornaments.end(),
                             [&](const pubwriter::Ornament& x) { return x.name == image; });
            ASSERT_NE(o, drawn->ornaments.end()) << image;
            const pubwriter::PageImage& picture = drawn->images.at(o->image);
            const Rows pip{o->y, o->y + static_cast<int32_t>(picture.height)};
            EXPECT_TRUE(Level(pip, drop) && Level(pip, take)) << image << " away from its buttons";
            for (const Stock& other : kStocks) {
                if (other.kind == stock.kind) continue;
                EXPECT_FALSE(Level(pip, button("bDis" + std::string(other.kind))))
                    << image << " level with " << other.kind << "'s buttons";
            }
            if (top < 0) top = o->y;
            EXPECT_EQ(o->y, top) << image << " in another row than its kind's first";
            EXPECT_GE(o->x, right) << image << " before the dose before it";
            right = o->x + static_cast<int32_t>(picture.width);
            EXPECT_LE(right, gamepub::kViewWidth) << image;
            EXPECT_LE(pip.bottom, gamepub::kViewHeight) << image;
        }
    }
}

// The words each frame of the page writes, as the page fits them: no word is broken over two
// lines ("Tr / ay"), and the kinds' tray pictures after the tray's places still lie inside the
// view.
TEST(DispenserPageTest, EveryFrameWritesWholeWordsAndEveryPictureLiesInTheView)
{
    gamepub::GameNames names;
    names.pages[kPage] = DispenserPage();
    const std::optional<pubwriter::Page> drawn = Drawn(names);
    ASSERT_TRUE(drawn);
    const auto words = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            for (std::string word; in >> word;) out.push_back(word);
        }
        return out;
    };
    for (const pubwriter::Hotspot& h : drawn->hotspots) {
        const std::vector<std::string> label = gamepub::HotspotLabel(names.pages[kPage], h.name);
        const gamepub::FittedLabel fitted = gamepub::FitLabel(
            label, gamepub::RoomInFrame(h.right - h.left + 1, h.bottom - h.top + 1));
        EXPECT_EQ(words(fitted.lines), words(label)) << h.name << " breaks a word";
    }
    for (const pubwriter::Ornament& o : drawn->ornaments) {
        if (o.image >= drawn->images.size()) continue;
        EXPECT_LE(o.x + static_cast<int32_t>(drawn->images[o.image].width), gamepub::kViewWidth)
            << o.name;
    }
}
