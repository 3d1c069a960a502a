#include "tools/make_game/panel_labels.h"

#include <strings.h>

#include <cstring>

#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;

// A generous advance per character and the line's height at the labels' size.
constexpr int32_t kLabelCharWidth = 8;
constexpr int32_t kLabelBoxHeight = 16;

// A label's top-left corner, each clear of what the library draws: on the body panel beside
// the vitals' gauges and numbers, the headings over the last sleep's and the last walk's rows
// (which the library writes whole, words and all); on the information panel the site's words on
// the right (from x 518, the labels before them) and the plant's gauges on the left.
struct LabelAt {
    const char* text;
    int32_t x, y;
};

constexpr LabelAt kBodyLabels[] = {
    {"Energy", 37, 62},
    {"Weight carried", 37, 110},
    {"Health", 402, 86},
    {"Symptoms", 407, 115},
    {"Temperature", 296, 186},
    {"Water", 390, 236},
    {"Food", 506, 236},
    {"Protein", 584, 236},
    // The hours since the last drink and meal are written under these, once there was one: a
    // new game's blank reads as none yet.
    {"Hours since", 410, 301},
    {"a drink", 410, 317},
    {"Hours since", 524, 301},
    {"a meal", 524, 317},
    // The last sleep's and the last walk's headings: the library writes each row under them
    // with its own words, or "none yet".
    {"Last sleep", 8, 144},
    {"Last walk", 8, 258},
};

constexpr LabelAt kSiteLabels[] = {
    {"Biome health", 518, 22}, {"Site health", 518, 200}, {"Air", 440, 230},
    {"Soil", 440, 248},        {"Wind", 440, 266},        {"Pollution", 440, 284},
    {"Humidity", 440, 302},
};

constexpr LabelAt kPlantLabels[] = {
    {"Health", 170, 70},       {"Leaf temperature", 50, 201}, {"days since rain", 136, 263},
    {"Water uptake", 50, 288}, {"Transpiration", 187, 288},   {"Photosynthesis", 187, 341},
};

template <size_t N>
void Add(std::vector<PanelLabel>& labels, const LabelAt (&from)[N])
{
    for (const LabelAt& l : from) {
        const auto width = static_cast<int32_t>(std::strlen(l.text)) * kLabelCharWidth;
        labels.push_back({l.text, Box{l.x, l.y, l.x + width, l.y + kLabelBoxHeight}});
    }
}

}  // namespace

uint8_t PanelLabelIndex()
{
    // A mid grey: the library's own words and gauges stay the brighter.
    return sample::kGreyRamp + 24;
}

std::vector<PanelLabel> PanelLabels(const std::string& image)
{
    std::vector<PanelLabel> labels;
    if (strcasecmp(image.c_str(), kBodyPanelImage) == 0) Add(labels, kBodyLabels);
    // The plant's background is drawn over the site's: it repeats the site's words.
    const bool plant = strcasecmp(image.c_str(), "plant_bk") == 0;
    if (plant || strcasecmp(image.c_str(), "site_bk") == 0) Add(labels, kSiteLabels);
    if (plant) Add(labels, kPlantLabels);
    return labels;
}

}  // namespace gamepub
