#include "tools/make_game/object_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#include "tools/make_game/label_fit.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

struct Inks {
    uint8_t body, detail, text;
};

// The kind's own colours, darkened for a burnt object and browned for cooked or rotten food.
Inks InksOf(ObjectKind kind, const std::string& variation)
{
    Inks inks{sample::kLightGrey, sample::kDarkGrey, sample::kBlack};
    switch (kind) {
        case ObjectKind::kFuse:
            inks = {sample::kWhite, sample::kGreyRamp + 20, sample::kBlack};
            break;
        case ObjectKind::kFruit:
            inks = {sample::kOrange, sample::kGreen, sample::kBlack};
            break;
        case ObjectKind::kKey:
            inks = {sample::kYellow, sample::kBrown, sample::kBlack};
            break;
        case ObjectKind::kTape:
            inks = {sample::kInk, sample::kWhite, sample::kWhite};
            break;
        case ObjectKind::kWaterExtinguisher:
            inks = {sample::kRed, sample::kBlue, sample::kWhite};
            break;
        case ObjectKind::kCO2Extinguisher:
            inks = {sample::kBlack, sample::kRed, sample::kWhite};
            break;
        case ObjectKind::kPaper:
            inks = {sample::kWhite, sample::kSkyRamp + 20, sample::kBlack};
            break;
        case ObjectKind::kDose:
            inks = {sample::kSkyRamp + 50, sample::kWhite, sample::kBlack};
            break;
        case ObjectKind::kBottle:
            inks = {sample::kGrassRamp + 10, sample::kYellow, sample::kWhite};
            break;
        case ObjectKind::kWearable:
            inks = {sample::kPurple, sample::kBlack, sample::kWhite};
            break;
        case ObjectKind::kTool:
            inks = {sample::kGreyRamp + 30, sample::kBrown, sample::kBlack};
            break;
        case ObjectKind::kCylinder:
            inks = {sample::kBlue, sample::kWhite, sample::kWhite};
            break;
        case ObjectKind::kCard:
            inks = {sample::kPink, sample::kInk, sample::kBlack};
            break;
        case ObjectKind::kApple:
            inks = {sample::kGreyRamp + 26, sample::kBrown, sample::kBlack};
            break;
        case ObjectKind::kStatue:
            inks = {sample::kGreyRamp + 14, sample::kBrown, sample::kWhite};
            break;
        case ObjectKind::kThing:
            break;
    }
    if (variation == "burnt") return {sample::kDarkGrey, sample::kBlack, sample::kWhite};
    if (variation == "cooked" || variation == "rotten")
        return {sample::kBrown, inks.detail, sample::kWhite};
    return inks;
}

// The kind's shape in the picture's upper part (above the name), scaled to its side.
void DrawShape(Canvas& c, ObjectKind kind, const Inks& inks, int32_t side)
{
    const int32_t u = side / 10;  // a tenth of the side
    const int32_t mid = side / 2;
    const int32_t top = u, bottom = side - 3 * u;  // the name takes the bottom rows
    // The middle row, which every shape crosses at the middle column.
    const int32_t cy = mid;
    switch (kind) {
        case ObjectKind::kFuse:
            // A cartridge lying across: glass body, metal caps.
            c.Fill(Box{2 * u, top + 2 * u, side - 2 * u, bottom - u}, inks.body);
            c.Fill(Box{u, top + u, 3 * u, bottom}, inks.detail);
            c.Fill(Box{side - 3 * u, top + u, side - u, bottom}, inks.detail);
            c.Fill(Box{3 * u, cy, side - 3 * u, cy + 1}, inks.detail);
            break;
        case ObjectKind::kFruit:
            c.Disc(mid, cy + u / 2, 3 * u, inks.body);
            c.Fill(Box{mid, top, mid + 2 * u, top + u}, inks.detail);
            break;
        case ObjectKind::kKey:
            // A ring, its shaft and two teeth.
            c.Disc(3 * u, cy, 2 * u, inks.body);
            c.Disc(3 * u, cy, u / 2 + 1, sample::kKeyCyan);
            c.Fill(Box{5 * u, cy - u / 2, side - u, cy + u / 2 + 1}, inks.body);
            c.Fill(Box{side - 3 * u, cy, side - 2 * u, cy + 2 * u}, inks.body);
            c.Fill(Box{side - 2 * u, cy, side - u, cy + u + u / 2}, inks.body);
            break;
        case ObjectKind::kTape:
            c.Fill(Box{u, top, side - u, bottom}, inks.body);
            c.Disc(3 * u + u / 2, cy, u + 1, inks.detail);
            c.Disc(side - 3 * u - u / 2, cy, u + 1, inks.detail);
            break;
        case ObjectKind::kWaterExtinguisher:
            // A red cylinder with a blue band, its thin hose hanging down its side.
            c.Fill(Box{mid - 2 * u, top + 2 * u, mid + 2 * u, bottom}, inks.body);
            c.Fill(Box{mid - 2 * u, top + 3 * u, mid + 2 * u, top + 4 * u}, inks.detail);
            c.Fill(Box{mid - u / 2, top, mid + u / 2 + 1, top + 2 * u}, sample::kBlack);
            c.Fill(Box{mid + u / 2, top, mid + 3 * u, top + u / 2 + 1}, sample::kBlack);
            c.Fill(Box{mid + 3 * u - 1, top, mid + 3 * u, bottom - u}, sample::kBlack);
            break;
        case ObjectKind::kCO2Extinguisher:
            // A black cylinder with a red band and the wide horn carbon dioxide leaves by.
            c.Fill(Box{mid - 2 * u, top + 2 * u, mid + 2 * u, bottom}, inks.body);
            c.Fill(Box{mid - 2 * u, top + 3 * u, mid + 2 * u, top + 4 * u}, inks.detail);
            c.Fill(Box{mid - u / 2, top, mid + u / 2 + 1, top + 2 * u}, inks.body);
            c.Fill(Box{mid + u / 2, top, mid + 3 * u, top + u / 2 + 1}, inks.body);
            for (int32_t k = 0; k <= u; ++k)
                c.Fill(Box{mid + 3 * u - k, top + u + k, mid + 3 * u + k + 1, top + u + k + 1},
                       inks.body);
            break;
        case ObjectKind::kCylinder:
            // Standing upright, its valve on top.
            c.Fill(Box{mid - 2 * u, top + 2 * u, mid + 2 * u, bottom}, inks.body);
            c.Fill(Box{mid - u / 2, top, mid + u / 2 + 1, top + 2 * u}, inks.detail);
            c.Fill(Box{mid, top, mid + 3 * u, top + u / 2 + 1}, inks.detail);
            break;
        case ObjectKind::kPaper:
            c.Fill(Box{2 * u, top, side - 2 * u, bottom}, inks.body);
            for (int32_t y = top + u; y + 1 < bottom; y += u + 1)
                c.Fill(Box{3 * u, y, side - 3 * u, y + 1}, inks.detail);
            break;
        case ObjectKind::kDose:
        case ObjectKind::kBottle:
            // A bottle: its neck, its cap and its body.
            c.Fill(Box{mid - u, top, mid + u, top + u}, inks.detail);
            c.Fill(Box{mid - u / 2 - 1, top + u, mid + u / 2 + 1, top + 3 * u}, inks.body);
            c.Fill(Box{mid - 2 * u - u / 2, top + 3 * u, mid + 2 * u + u / 2, bottom}, inks.body);
            break;
        case ObjectKind::kWearable:
            // Two lenses and their band.
            c.Fill(Box{u, cy - 1, side - u, cy + 1}, inks.detail);
            c.Disc(3 * u + 1, cy, 2 * u, inks.body);
            c.Disc(side - 3 * u - 1, cy, 2 * u, inks.body);
            break;
        case ObjectKind::kTool:
            // A handle and its head, across.
            c.Fill(Box{u, cy - u / 2, side - 3 * u, cy + u / 2 + 1}, inks.detail);
            c.Fill(Box{side - 4 * u, top + u, side - u, bottom - u}, inks.body);
            break;
        case ObjectKind::kCard:
            c.Fill(Box{u, top + u, side - u, bottom}, inks.body);
            c.Fill(Box{2 * u, top + 2 * u, mid, top + 3 * u}, inks.detail);
            break;
        case ObjectKind::kApple:
            // A round apple with its stalk and a shine.
            c.Disc(mid, cy + u / 2, 3 * u, inks.body);
            c.Fill(Box{mid, top, mid + u / 2 + 1, top + 2 * u}, inks.detail);
            c.Disc(mid - u, cy - u / 2, u / 2 + 1, sample::kWhite);
            break;
        case ObjectKind::kStatue:
            // A figure, head and body, standing on its plinth.
            c.Disc(mid, top + u, u, inks.body);
            c.Fill(Box{mid - u, top + 2 * u, mid + u + 1, bottom - u}, inks.body);
            c.Fill(Box{mid - 3 * u, bottom - u, mid + 3 * u, bottom}, inks.detail);
            break;
        case ObjectKind::kThing:
            c.Fill(Box{2 * u, top, side - 2 * u, bottom}, inks.body);
            c.Frame(Box{2 * u, top, side - 2 * u, bottom}, inks.detail, 1);
            break;
    }
}

}  // namespace

std::string ShortNameOf(const std::string& displayName)
{
    std::string name = displayName;
    const size_t dash = name.find(" - ");
    if (dash != std::string::npos) name.erase(0, dash + 3);
    const size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) return "";
    size_t gap = name.find_last_of(' ', end);
    const auto letterless = [&name, &gap, end] {
        const size_t from = gap == std::string::npos ? 0 : gap + 1;
        return std::none_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                            name.begin() + static_cast<std::ptrdiff_t>(end + 1),
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    // A number alone says nothing: the word it numbers goes with it.
    if (gap != std::string::npos && letterless()) {
        const size_t before = name.find_last_not_of(' ', gap);
        gap = before == std::string::npos ? std::string::npos : name.find_last_of(' ', before);
    }
    const size_t start = gap == std::string::npos ? 0 : gap + 1;
    return name.substr(start, end + 1 - start);
}

Canvas DrawObject(const ObjectLook& look, const std::string& variation, int32_t side,
                  const std::string& fontFile)
{
    Canvas c(side, side, sample::kKeyCyan);
    const Inks inks = InksOf(look.kind, variation);
    DrawShape(c, look.kind, inks, side);
    // Any other variation: its name along the top, so that two of one object (a valve open or
    // shut, a torch on or off) tell apart; the band as high as its words.
    if (!variation.empty() && variation != "burnt" && variation != "cooked" &&
        variation != "rotten") {
        const FittedLabel state = FitLabel({variation}, LabelRoom{side - 2, side / 4, side / 5, 0});
        const int32_t band = std::max(side / 4, state.height * 5 / 4 + 1);
        c.Fill(Box{0, 0, side, band}, sample::kBlack);
        if (!state.lines.empty())
            c.Text(fontFile, sample::kFontFace, state.height, 1, 0, state.lines.front(),
                   sample::kWhite);
    }
    // The name on a plate of the kind's colour along the bottom, readable on any ground: whole
    // on one line, smaller where it is long, or split over two when one cannot hold it.
    int32_t plate = side * 3 / 10;
    FittedLabel name = FitLabel({look.shortName}, LabelRoom{side - 2, plate - 2, plate - 3, 0});
    if (!name.whole) {
        const size_t half = (look.shortName.size() + 1) / 2;
        const std::vector<std::string> halves{look.shortName.substr(0, half) + "-",
                                              look.shortName.substr(half)};
        plate = 2 * kSmallestTextHeight + 4;
        name = FitLabel(halves, LabelRoom{side - 2, plate - 2, plate - 3, 0});
    }
    const uint8_t ground = inks.body == sample::kWhite ? uint8_t{sample::kLightGrey} : inks.body;
    c.Fill(Box{0, side - plate, side, side}, ground);
    c.Frame(Box{0, side - plate, side, side}, sample::kBlack, 1);
    const uint8_t ink = inks.text == ground ? uint8_t{sample::kBlack} : inks.text;
    int32_t y = side - plate + 1;
    for (const std::string& line : name.lines) {
        const int32_t width = static_cast<int32_t>(line.size()) * name.height * 6 / 10;
        c.Text(fontFile, sample::kFontFace, name.height, std::max(1, (side - width) / 2), y, line,
               ink);
        y += name.height;
    }
    return c;
}

}  // namespace gamepub
