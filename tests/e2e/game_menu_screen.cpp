/*
 * Reads the game menu back from the headless host's pixels. A label is recognised by drawing
 * candidate words off screen and comparing ink masks, and a picture by turning its palette indexes
 * into colours and comparing those with the screen. Both checks need the menu mode and the host,
 * and both move the pointer before reading. The saved-game reader stands apart: it works on the
 * file's bytes alone.
 */
#include "tests/e2e/game_menu_screen.h"

#include <algorithm>
#include <memory>

#include "engine/base/engine_globals.h"
#include "engine/display/display_manager.h"
#include "engine/session/menu_mode.h"
#include "platform/base/reader.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_session.h"

namespace {

// Where the engine's part of a saved game keeps the offset of the library's block, and the
// description's place and size in that block.
constexpr size_t kBlockOffsetField = 8;
constexpr size_t kDescriptionAt = 13;
constexpr size_t kDescriptionSize = 100;
// The label colour the game gives the menu: black.
constexpr uint32_t kLabelRgb = 0x000000;

// The text as the menu writes a slot's label into a rectangle of this size: the engine's run-time
// text font, one line from the left, centred from top to bottom; true where it inks.
std::vector<bool> LabelDrawn(const std::string& text, int32_t width, int32_t height)
{
    // Stays empty when no surface can be made, so it cannot equal a mask read from a hotspot with
    // text in it.
    std::vector<bool> ink;
    std::unique_ptr<plat::Surface> words = plat::Surface::Create(width, height);
    if (!words) return ink;
    words->ColorFill(nullptr, 0);
    const plat::DcHandle dc = plat::CreateSurfaceDC(words.get());
    if (g_hRunTimeTextFont != 0) plat::SelectObject(dc, g_hRunTimeTextFont);
    // Index 1 on a ground filled with 0, so that any non-zero pixel counts as ink below.
    plat::SetTextColor(dc, plat::PaletteIndex(1));
    plat::SetBkMode(dc, plat::kTransparent);
    plat::Rect rect{0, 0, width, height};
    plat::DrawText(dc, text, &rect,
                   plat::kDtLeft | plat::kDtSingleLine | plat::kDtVCenter | plat::kDtNoPrefix);
    plat::DeleteDC(dc);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) ink.push_back(words->PixelAt(x, y) != 0);
    return ink;
}

}  // namespace

std::string SlotLabelAsShown(uint32_t slot, const std::vector<std::string>& candidates)
{
    TCMenuMode* menu = GetMenuMode();
    const plat::HeadlessHost* host = Host();
    if (menu == nullptr || host == nullptr) return "(no menu shows)";
    const bool save = menu->CurrentPage() == menu->SavePage();
    if (!save && menu->CurrentPage() != menu->LoadPage()) return "(no save or load page shows)";
    // Slot 1 is looked up as "savegame1" on the save page and as "loadgame1" on the load page.
    const std::string name = (save ? "savegame" : "loadgame") + std::to_string(slot);
    const int32_t index = menu->Page().FindHotspot(name.c_str());
    if (index < 0) return "(the page has no " + name + ")";
    GameSession::MoveTo({kScreenWidth - 2, kScreenHeight - 2});
    const HotspotRecord& h = menu->Page().Hotspots()[static_cast<size_t>(index)];
    // The menu writes into the hotspot's rectangle, its right and bottom inclusive.
    const int32_t width = h.right + 1 - h.left;
    const int32_t height = h.bottom + 1 - h.top;
    // Gathered row by row from the top left, the order LabelDrawn uses, so the two masks compare
    // element by element.
    std::vector<bool> shown;
    for (int32_t y = h.top; y <= h.bottom; ++y)
        for (int32_t x = h.left; x <= h.right; ++x)
            shown.push_back((host->PixelAt(x, y) & 0xFFFFFF) == kLabelRgb);
    // A blank label is reported here, before the candidates, so an empty candidate cannot match
    // it.
    if (std::find(shown.begin(), shown.end(), true) == shown.end())
        return "(nothing written on " + name + ")";
    for (const std::string& text : candidates)
        if (LabelDrawn(text, width, height) == shown) return text;
    return "(" + name + " reads none of the words expected)";
}

bool MenuPictureShown(const pubwriter::Page& page, const std::string& picture)
{
    TCMenuMode* menu = GetMenuMode();
    const plat::HeadlessHost* host = Host();
    if (menu == nullptr || host == nullptr) return false;
    GameSession::MoveTo({kScreenWidth - 2, kScreenHeight - 2});
    for (const pubwriter::Ornament& o : page.ornaments) {
        // The first ornament with this name and a valid image index decides the result; later ones
        // of the same name are not tried.
        if (o.name != picture || o.image >= page.images.size()) continue;
        const pubwriter::PageImage& image = page.images[o.image];
        for (uint32_t y = 0; y < image.height; ++y) {
            for (uint32_t x = 0; x < image.width; ++x) {
                const plat::PaletteEntry& e = menu->Palette()[image.pixels[y * image.width + x]];
                // Packed as the host's pixels are compared: r 0x12, g 0x34, b 0x56 give 0x123456,
                // with the top byte masked off the screen's value.
                const uint32_t rgb = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
                const uint32_t at =
                    host->PixelAt(o.x + static_cast<int32_t>(x), o.y + static_cast<int32_t>(y));
                if ((at & 0xFFFFFF) != rgb) return false;
            }
        }
        return true;
    }
    return false;
}

std::string SavedDescription(const std::string& file)
{
    if (file.size() < kBlockOffsetField + 4) return {};
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(file.data()) + kBlockOffsetField, 4);
    uint32_t block = 0;
    in.ReadU32(block);
    // Summed in 64 bits so that an offset near the 32-bit limit cannot wrap and pass. With the
    // block at 200 the field spans bytes 213 to 312, so the file needs at least 313 bytes.
    if (uint64_t{block} + kDescriptionAt + kDescriptionSize > file.size()) return {};
    const std::string field = file.substr(block + kDescriptionAt, kDescriptionSize);
    // Cut at the first NUL; with none, find gives npos and all 100 bytes are returned.
    return field.substr(0, field.find('\0'));
}
