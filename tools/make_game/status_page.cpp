#include "tools/make_game/status_page.h"

#include <strings.h>

#include "tools/make_game/game_publication.h"
#include "tools/make_game/panel_labels.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

constexpr uint32_t kInvisible = 0x01;
constexpr int32_t kButtonLeft = 436;
constexpr int32_t kButtonWidth = 90;
constexpr int32_t kButtonHeight = 26;
constexpr Box kTimeOfDayPlate{522, 0, 640, 82};

// The library writes its buttons' words at these rows (x 443 and 446): the hotspots lie over
// them. A hotspot of another name goes below them.
int32_t ButtonTop(const std::string& hotspot, int32_t& others)
{
    if (strcasecmp(hotspot.c_str(), "sleep") == 0) return 0;
    if (strcasecmp(hotspot.c_str(), "rest") == 0) return kButtonHeight;
    return kButtonHeight * (2 + others++);
}

}  // namespace

pubwriter::Page StatusPage(const std::string& name, const PageNames& names,
                           const std::string& fontFile)
{
    const int32_t width = sample::kSimStatusWidth, height = sample::kSimStatusHeight;
    pubwriter::Page page;
    page.name = name;
    page.width = width;
    page.height = height;
    Canvas backdrop(width, height, sample::kInk);
    // The body panel's picture frames its buttons; the library writes their words inside.
    // The time-of-day words and the clock lie on a mid-grey plate, on which the unlit words
    // (dark) and the lit one (light) both read.
    Canvas buttons = backdrop;
    buttons.Fill(kTimeOfDayPlate, kTimeOfDayPlateIndex);
    // The temperature's scale, so that its dot reads as a value.
    const TemperatureScale& scale = kTemperatureScale;
    buttons.Fill(Box{scale.x - 1, scale.top, scale.x + 1, scale.bottom + 1}, PanelLabelIndex());
    for (int32_t y = scale.top; y <= scale.bottom; y += scale.tickStep) {
        const int32_t half = y == scale.normal ? 8 : 4;
        buttons.Fill(Box{scale.x - half, y, scale.x + half + 1, y + 1}, PanelLabelIndex());
    }
    int32_t others = 0;
    for (const std::string& hotspot : names.hotspots) {
        const int32_t top = ButtonTop(hotspot, others);
        const Box box{kButtonLeft, top, kButtonLeft + kButtonWidth, top + kButtonHeight};
        buttons.Frame(box, sample::kLightGrey, 1);
        pubwriter::Hotspot h = sample::BoxHotspot(hotspot.c_str(), box);
        // Clicked on release, with the cursor of the console's and this window's buttons.
        h.button = ButtonOfKind(kCursorConsole);
        page.hotspots.push_back(h);
    }
    sample::AddPictureOrnament(page, "backdrop", backdrop, 0, 0, 0);
    for (const std::string& image : names.images) {
        Canvas picture = strcasecmp(image.c_str(), kBodyPanelImage) == 0 ? buttons : backdrop;
        for (const PanelLabel& label : PanelLabels(image)) {
            picture.Text(fontFile, sample::kFontFace, kPanelLabelHeight, label.box.left,
                         label.box.top, label.text, PanelLabelIndex());
        }
        sample::AddPictureOrnament(page, image.c_str(), picture, 0, 0, kInvisible);
    }
    return page;
}

}  // namespace gamepub
