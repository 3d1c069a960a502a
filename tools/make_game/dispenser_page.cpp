#include "tools/make_game/dispenser_page.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/other_row.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

constexpr int32_t kMargin = 10;
// Under the page's name, written small at its top left.
constexpr TitlePlace kTitle{kMargin, 4, 16};
constexpr int32_t kFirstRow = 32;
constexpr int32_t kRowHeight = 40;
constexpr int32_t kRowGap = 8;
constexpr int32_t kButtonWidth = 88;
constexpr int32_t kGap = 4;
// Between a row's parts: the buttons, the pips, the tray.
constexpr int32_t kPartGap = 8;
constexpr int32_t kPipSide = 22;
// The row the page's sky meets its ground, drawn as a light line.
constexpr int32_t kHorizon = kViewHeight / 2;
// Wide enough for "Tray" on one line; the kind's tray picture after five of them still ends
// inside the page's margin.
constexpr int32_t kTrayPlaceWidth = 34;
// The most doses of a kind the page is searched for.
constexpr int kMostUnits = 9;
// Each kind's pips a colour of its own, so that two kinds' doses never look alike.
constexpr uint8_t kPipFills[] = {sample::kGreen, sample::kYellow, sample::kOrange,
                                 sample::kPink,  sample::kWhite,  sample::kBrown};

constexpr const char kDropPrefix[] = "bDis";

struct Kind {
    std::string name;  // as the Drop button spells it
    std::string drop, take;
    std::vector<std::string> stock, tray;
};

// The name as the page spells it.
const std::string& Spelt(const NameSet& names, const std::string& name)
{
    return *names.find(name);
}

bool IsButton(const PageNames& page, const std::string& hotspot)
{
    const auto control = page.controls.find(hotspot);
    return control != page.controls.end() && control->second.kind == ControlKind::kButton;
}

// The kinds, each with the stock pictures and tray places the page holds, in number order.
std::vector<Kind> KindsOf(const PageNames& page)
{
    const size_t prefix = sizeof kDropPrefix - 1;
    std::vector<Kind> kinds;
    for (const std::string& hotspot : page.hotspots) {
        if (hotspot.size() <= prefix || strncasecmp(hotspot.c_str(), kDropPrefix, prefix) != 0)
            continue;
        // The name kept before "b" is put to it: gcc's optimiser misreads a prefix put before a
        // temporary string as an overlapping copy and stops the build.
        const std::string name = hotspot.substr(prefix);
        const std::string take = "b" + name;
        if (!IsButton(page, hotspot) || !IsButton(page, take)) continue;
        Kind kind{name, hotspot, Spelt(page.hotspots, take), {}, {}};
        for (int n = 1; n <= kMostUnits; ++n) {
            const std::string stock = kind.name + "_" + std::to_string(n);
            const std::string tray = "d" + kind.name + std::to_string(n);
            if (page.images.count(stock)) kind.stock.push_back(Spelt(page.images, stock));
            if (page.hotspots.count(tray)) kind.tray.push_back(Spelt(page.hotspots, tray));
        }
        if (!kind.stock.empty()) kinds.push_back(kind);
    }
    return kinds;
}

}  // namespace

bool IsDispenserPage(const PageNames& page)
{
    return !KindsOf(page).empty();
}

PageLayout LayOutDispenserPage(const PageNames& page)
{
    PageLayout layout;
    layout.title = kTitle;
    const std::vector<Kind> kinds = KindsOf(page);
    size_t mostStock = 0, mostTray = 0;
    for (const Kind& kind : kinds) {
        mostStock = std::max(mostStock, kind.stock.size());
        mostTray = std::max(mostTray, kind.tray.size());
    }
    // The same columns in every row: the pips after both buttons, the tray after the most pips.
    const int32_t pipsLeft = kMargin + 2 * kButtonWidth + kGap + kPartGap;
    const int32_t trayLeft =
        pipsLeft + static_cast<int32_t>(mostStock) * (kPipSide + kGap) + kPartGap;
    const int32_t trayPictureLeft =
        trayLeft + static_cast<int32_t>(mostTray) * (kTrayPlaceWidth + kGap) + kPartGap;
    NameSet placed;
    int32_t top = kFirstRow;
    for (size_t k = 0; k < kinds.size(); ++k, top += kRowHeight + kRowGap) {
        const Kind& kind = kinds[k];
        // No row across the page's horizon line, which would run through its words.
        if (top < kHorizon + kHorizonHalf && top + kRowHeight > kHorizon - kHorizonHalf)
            top = kHorizon + kHorizonHalf + kRowGap / 2;
        const int32_t bottom = top + kRowHeight;
        layout.hotspots.push_back({kind.drop, {kMargin, top, kMargin + kButtonWidth, bottom}});
        const int32_t takeLeft = kMargin + kButtonWidth + kGap;
        layout.hotspots.push_back({kind.take, {takeLeft, top, takeLeft + kButtonWidth, bottom}});
        const int32_t pipTop = top + (kRowHeight - kPipSide) / 2;
        for (size_t n = 0; n < kind.stock.size(); ++n) {
            const int32_t left = pipsLeft + static_cast<int32_t>(n) * (kPipSide + kGap);
            layout.namedPictures[kind.stock[n]] = {left, pipTop, left + kPipSide,
                                                   pipTop + kPipSide};
            layout.pips[kind.stock[n]] = {std::to_string(n + 1),
                                          kPipFills[k % std::size(kPipFills)]};
            placed.insert(kind.stock[n]);
        }
        for (size_t n = 0; n < kind.tray.size(); ++n) {
            const int32_t left = trayLeft + static_cast<int32_t>(n) * (kTrayPlaceWidth + kGap);
            layout.hotspots.push_back({kind.tray[n], {left, top, left + kTrayPlaceWidth, bottom}});
        }
        if (page.images.count(kind.name)) {
            layout.namedPictures[Spelt(page.images, kind.name)] = {
                trayPictureLeft, top, trayPictureLeft + kPictureWidth, top + kPictureHeight};
            placed.insert(kind.name);
        }
        placed.insert({kind.drop, kind.take});
        placed.insert(kind.tray.begin(), kind.tray.end());
    }
    // The rest in a row below the kinds.
    OtherRow others(top + kRowGap, {kPartGap, kRowHeight, kRowHeight + kRowGap});
    for (const std::string& hotspot : page.hotspots) {
        if (!placed.count(hotspot))
            layout.hotspots.push_back({hotspot, others.Hotspot(page, hotspot)});
    }
    for (const std::string& image : page.images) {
        if (!placed.count(image)) layout.namedPictures[image] = others.Picture();
    }
    return layout;
}

}  // namespace gamepub
