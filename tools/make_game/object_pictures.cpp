#include "tools/make_game/object_pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

// Where a shape is drawn: the picture's side in tenths, its middle column and row, and the
// rows above the name, which takes the bottom rows. Every shape crosses the middle row at the
// middle column.
struct ShapeGrid {
    int32_t side, u, mid, top, bottom, cy;
    explicit ShapeGrid(int32_t s)
        : side(s), u(s / 10), mid(s / 2), top(s / 10), bottom(s - 3 * (s / 10)), cy(s / 2)
    {
    }
};

// A cartridge lying across: glass body, metal caps.
void DrawFuse(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{2 * u, g.top + 2 * u, g.side - 2 * u, g.bottom - u}, inks.body);
    c.Fill(Box{u, g.top + u, 3 * u, g.bottom}, inks.detail);
    c.Fill(Box{g.side - 3 * u, g.top + u, g.side - u, g.bottom}, inks.detail);
    c.Fill(Box{3 * u, g.cy, g.side - 3 * u, g.cy + 1}, inks.detail);
}

// A ring, its shaft and two teeth.
void DrawKey(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Disc(3 * u, g.cy, 2 * u, inks.body);
    c.Disc(3 * u, g.cy, u / 2 + 1, sample::kKeyCyan);
    c.Fill(Box{5 * u, g.cy - u / 2, g.side - u, g.cy + u / 2 + 1}, inks.body);
    c.Fill(Box{g.side - 3 * u, g.cy, g.side - 2 * u, g.cy + 2 * u}, inks.body);
    c.Fill(Box{g.side - 2 * u, g.cy, g.side - u, g.cy + u + u / 2}, inks.body);
}

void DrawTape(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{u, g.top, g.side - u, g.bottom}, inks.body);
    c.Disc(3 * u + u / 2, g.cy, u + 1, inks.detail);
    c.Disc(g.side - 3 * u - u / 2, g.cy, u + 1, inks.detail);
}

// An extinguisher's cylinder with its band and the neck its outlet leaves by.
void DrawExtinguisherBody(Canvas& c, const Inks& inks, const ShapeGrid& g, uint8_t neck)
{
    const int32_t u = g.u, mid = g.mid;
    c.Fill(Box{mid - 2 * u, g.top + 2 * u, mid + 2 * u, g.bottom}, inks.body);
    c.Fill(Box{mid - 2 * u, g.top + 3 * u, mid + 2 * u, g.top + 4 * u}, inks.detail);
    c.Fill(Box{mid - u / 2, g.top, mid + u / 2 + 1, g.top + 2 * u}, neck);
    c.Fill(Box{mid + u / 2, g.top, mid + 3 * u, g.top + u / 2 + 1}, neck);
}

// A red cylinder with a blue band, its thin hose hanging down its side.
void DrawWaterExtinguisher(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    DrawExtinguisherBody(c, inks, g, sample::kBlack);
    c.Fill(Box{g.mid + 3 * g.u - 1, g.top, g.mid + 3 * g.u, g.bottom - g.u}, sample::kBlack);
}

// A black cylinder with a red band and the wide horn carbon dioxide leaves by. Its rim, neck and
// horn are grey metal, so that it shows on a black ground (the objects bar's) as well as a light
// one.
void DrawCO2Extinguisher(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u, mid = g.mid, top = g.top;
    DrawExtinguisherBody(c, inks, g, sample::kLightGrey);
    c.Frame(Box{mid - 2 * u, top + 2 * u, mid + 2 * u, g.bottom}, sample::kLightGrey, 1);
    for (int32_t k = 0; k <= u; ++k)
        c.Fill(Box{mid + 3 * u - k, top + u + k, mid + 3 * u + k + 1, top + u + k + 1},
               sample::kLightGrey);
}

// Standing upright, its valve on top.
void DrawCylinder(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u, mid = g.mid;
    c.Fill(Box{mid - 2 * u, g.top + 2 * u, mid + 2 * u, g.bottom}, inks.body);
    c.Fill(Box{mid - u / 2, g.top, mid + u / 2 + 1, g.top + 2 * u}, inks.detail);
    c.Fill(Box{mid, g.top, mid + 3 * u, g.top + u / 2 + 1}, inks.detail);
}

void DrawPaper(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{2 * u, g.top, g.side - 2 * u, g.bottom}, inks.body);
    for (int32_t y = g.top + u; y + 1 < g.bottom; y += u + 1)
        c.Fill(Box{3 * u, y, g.side - 3 * u, y + 1}, inks.detail);
}

// A bottle: its neck, its cap and its body.
void DrawBottle(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u, mid = g.mid;
    c.Fill(Box{mid - u, g.top, mid + u, g.top + u}, inks.detail);
    c.Fill(Box{mid - u / 2 - 1, g.top + u, mid + u / 2 + 1, g.top + 3 * u}, inks.body);
    c.Fill(Box{mid - 2 * u - u / 2, g.top + 3 * u, mid + 2 * u + u / 2, g.bottom}, inks.body);
}

// Two lenses and their band.
void DrawWearable(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{u, g.cy - 1, g.side - u, g.cy + 1}, inks.detail);
    c.Disc(3 * u + 1, g.cy, 2 * u, inks.body);
    c.Disc(g.side - 3 * u - 1, g.cy, 2 * u, inks.body);
}

// A handle and its head, across.
void DrawTool(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{u, g.cy - u / 2, g.side - 3 * u, g.cy + u / 2 + 1}, inks.detail);
    c.Fill(Box{g.side - 4 * u, g.top + u, g.side - u, g.bottom - u}, inks.body);
}

void DrawCard(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u;
    c.Fill(Box{u, g.top + u, g.side - u, g.bottom}, inks.body);
    c.Fill(Box{2 * u, g.top + 2 * u, g.mid, g.top + 3 * u}, inks.detail);
}

// A round fruit with its stalk; an apple's shines too.
void DrawFruit(Canvas& c, const Inks& inks, const ShapeGrid& g, bool apple)
{
    const int32_t u = g.u, mid = g.mid;
    c.Disc(mid, g.cy + u / 2, 3 * u, inks.body);
    if (!apple) {
        c.Fill(Box{mid, g.top, mid + 2 * u, g.top + u}, inks.detail);
        return;
    }
    c.Fill(Box{mid, g.top, mid + u / 2 + 1, g.top + 2 * u}, inks.detail);
    c.Disc(mid - u, g.cy - u / 2, u / 2 + 1, sample::kWhite);
}

// A figure, head and body, standing on its plinth.
void DrawStatue(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const int32_t u = g.u, mid = g.mid;
    c.Disc(mid, g.top + u, u, inks.body);
    c.Fill(Box{mid - u, g.top + 2 * u, mid + u + 1, g.bottom - u}, inks.body);
    c.Fill(Box{mid - 3 * u, g.bottom - u, mid + 3 * u, g.bottom}, inks.detail);
}

void DrawThing(Canvas& c, const Inks& inks, const ShapeGrid& g)
{
    const Box box{2 * g.u, g.top, g.side - 2 * g.u, g.bottom};
    c.Fill(box, inks.body);
    c.Frame(box, inks.detail, 1);
}

// The kind's shape in the picture's upper part (above the name), scaled to its side.
void DrawShape(Canvas& c, ObjectKind kind, const Inks& inks, int32_t side)
{
    const ShapeGrid g(side);
    switch (kind) {
        case ObjectKind::kFuse:
            return DrawFuse(c, inks, g);
        case ObjectKind::kFruit:
            return DrawFruit(c, inks, g, false);
        case ObjectKind::kKey:
            return DrawKey(c, inks, g);
        case ObjectKind::kTape:
            return DrawTape(c, inks, g);
        case ObjectKind::kWaterExtinguisher:
            return DrawWaterExtinguisher(c, inks, g);
        case ObjectKind::kCO2Extinguisher:
            return DrawCO2Extinguisher(c, inks, g);
        case ObjectKind::kCylinder:
            return DrawCylinder(c, inks, g);
        case ObjectKind::kPaper:
            return DrawPaper(c, inks, g);
        case ObjectKind::kDose:
        case ObjectKind::kBottle:
            return DrawBottle(c, inks, g);
        case ObjectKind::kWearable:
            return DrawWearable(c, inks, g);
        case ObjectKind::kTool:
            return DrawTool(c, inks, g);
        case ObjectKind::kCard:
            return DrawCard(c, inks, g);
        case ObjectKind::kApple:
            return DrawFruit(c, inks, g, true);
        case ObjectKind::kStatue:
            return DrawStatue(c, inks, g);
        case ObjectKind::kThing:
            return DrawThing(c, inks, g);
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
        const int32_t width = LineWidth(line, name.height);
        c.Text(fontFile, sample::kFontFace, name.height, std::max(1, (side - width) / 2), y, line,
               ink);
        y += name.height;
    }
    return c;
}

Canvas DrawHeading(const ObjectLook& look, uint32_t heading, uint32_t headings, int32_t side,
                   const std::string& fontFile)
{
    Canvas c = DrawObject(look, "", side, fontFile);
    // The dial over the picture's upper part, clear of the name along the bottom.
    const int32_t radius = side * 3 / 10;
    const int32_t cx = side / 2, cy = radius + 1;
    c.Disc(cx, cy, radius, sample::kWhite);
    c.Frame(Box{cx - radius, cy - radius, cx + radius + 1, cy + radius + 1}, sample::kBlack, 1);
    const double turn = headings ? double(heading - 1) / double(headings) : 0.0;
    const double angle = turn * 2.0 * 3.14159265358979;
    const double dx = std::sin(angle), dy = -std::cos(angle);
    for (int32_t r = 0; r < radius - 1; ++r) {
        const int32_t x = cx + static_cast<int32_t>(std::lround(dx * r));
        const int32_t y = cy + static_cast<int32_t>(std::lround(dy * r));
        c.Disc(x, y, 1, r > radius / 3 ? uint8_t{sample::kRed} : uint8_t{sample::kBlack});
    }
    // The heading in letters where there are eight, else its number.
    static const char* const kEight[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    const std::string words = headings == 8 && heading >= 1 && heading <= 8
                                  ? kEight[heading - 1]
                                  : std::to_string(heading);
    const int32_t height = std::max(kSmallestTextHeight, side / 6);
    c.Text(fontFile, sample::kFontFace, height, 1, 1, words, sample::kBlue);
    return c;
}

bool StepOfName(const std::string& name, std::string* stem, uint32_t* step)
{
    const size_t digits = name.find_last_not_of("0123456789") + 1;
    if (digits >= name.size() || name.size() - digits > 6) return false;
    if (stem) *stem = name.substr(0, digits);
    if (step) *step = static_cast<uint32_t>(std::stoul(name.substr(digits)));
    return true;
}

Canvas DrawNamedPicture(const std::string& name, uint32_t last, const std::string& fontFile)
{
    Canvas c(kNamedPictureWidth, kNamedPictureHeight, sample::kBlack);
    uint32_t step = 0;
    if (!StepOfName(name, nullptr, &step) || last == 0) {
        c.Text(fontFile, sample::kFontFace, kNamedPictureHeight - 3, 1, 1, name, sample::kWhite);
        return c;
    }
    // One cell a step, lit from the left up to this one.
    const int32_t cell = (kNamedPictureWidth - 2) / static_cast<int32_t>(last);
    for (uint32_t n = 0; n < last; ++n) {
        const int32_t left = 1 + static_cast<int32_t>(n) * cell;
        c.Fill(Box{left + 1, 2, left + cell - 1, kNamedPictureHeight - 2},
               n < step ? uint8_t{sample::kGreen} : uint8_t{sample::kDarkGrey});
    }
    return c;
}

}  // namespace gamepub
