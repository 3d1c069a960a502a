/*
 * Gives the panel pages of the world's sensors their pictures, tells a panel's face from the
 * pictures over it, and draws that face. Adding pictures reads the built world, while the two
 * checks go by page and image names alone, ignoring case.
 */
#include "tools/make_game/panel_faces.h"

#include <strings.h>

#include "game/simulation/sensor.h"
#include "game/world/world.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

constexpr char kFaceImage[] = "background";

// At least one character must stand between the two letters: "uo" fails, "uXo" passes.
bool IsProbePanelPage(const std::string& page)
{
    // The library's naming: "u" + the probe's name + "o".
    return page.size() > 2 && (page.front() == 'u' || page.front() == 'U') &&
           (page.back() == 'o' || page.back() == 'O');
}

}  // namespace

void AddSensorPanelImages(GameNames& names)
{
    for (const CFeature* feature : g_World.m_features) {
        // The cast also yields null for an empty slot, so no separate null check is needed.
        if (!dynamic_cast<const CSensor*>(feature)) continue;
        const auto page = names.pages.find(SensorPanelPage(feature->m_szName));
        if (page == names.pages.end()) continue;
        for (const std::string& image : SensorPanelImages()) page->second.images.insert(image);
    }
}

bool IsPanelFace(const std::string& page, const std::string& image)
{
    return IsProbePanelPage(page) && strcasecmp(image.c_str(), kFaceImage) == 0;
}

bool IsOnPanelFace(const std::string& page, const std::string& image)
{
    // Ruling the face out first keeps any image from counting as both.
    if (!IsProbePanelPage(page) || IsPanelFace(page, image)) return false;
    for (const std::string& painted : SensorPanelImages())
        if (strcasecmp(painted.c_str(), image.c_str()) == 0) return true;
    return false;
}

sample::Canvas PanelFace(const std::string& page, const std::string& fontFile, int32_t width,
                         int32_t height)
{
    sample::Canvas c(width, height, sample::kInk);
    // At 640 by 480 the frame's box runs from (4, 4) to (636, 476).
    c.Frame(sample::Box{4, 4, width - 4, height - 4}, sample::kDarkGrey, 2);
    c.Text(fontFile, sample::kFontFace, 28, 24, 16, page, sample::kLightGrey);
    return c;
}

}  // namespace gamepub
