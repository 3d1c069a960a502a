#include "tools/make_sample/sample_menu.h"

#include <filesystem>

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace sample {
namespace {

constexpr uint32_t kReleaseButton = 0xFFFFFFFF;
constexpr uint32_t kInvisible = 0x01;
constexpr uint32_t kTransparent = 0x10;
constexpr uint32_t kStyleSmall = 0;
constexpr uint32_t kStyleLarge = 1;
constexpr int32_t kMenuCursorSide = 24;
constexpr int32_t kSlotLabelInset = 8;
constexpr int32_t kMenuSlotCount = 20;
constexpr int32_t kFirstSlotTop = 72;
constexpr int32_t kSlotPitch = 19;

// The question panel of the quit and overwrite confirmations, with its yes and no boxes.
constexpr Box kPanel{170, 170, 470, 310};
constexpr Box kYes{200, 250, 300, 290};
constexpr Box kNo{340, 250, 440, 290};

Box Offset(Box b, int32_t dx, int32_t dy)
{
    return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

struct MenuDraft {
    pubwriter::Page page;
    Canvas backdrop{640, 480, kInk};

    explicit MenuDraft(const char* name, const char* title)
    {
        page.name = name;
        page.width = 640;
        page.height = 480;
        backdrop.Frame(Box{8, 8, 632, 472}, kButtonEdge, 2);
        page.textItems.push_back(pubwriter::TextItem{kStyleLarge, title, 40, 60});
    }

    void Hotspot(const char* name, Box box)
    {
        pubwriter::Hotspot h = BoxHotspot(name, box);
        h.button = kReleaseButton;
        page.hotspots.push_back(h);
    }

    // A command button with its label and a marker to its left: the normal picture, and the
    // highlighted one hidden until the mouse is over it.
    void Command(const char* name, const char* label, Box box)
    {
        backdrop.Fill(box, kButtonFace);
        backdrop.Frame(box, kButtonEdge, 2);
        page.textItems.push_back(
            pubwriter::TextItem{kStyleSmall, label, box.left + 14, box.bottom - 12});
        Hotspot(name, box);
        // The menu's naming rule: a digit appended to a name of fewer than 10 characters,
        // else put in place of its last character ("jumpcredit" -> "jumpcredi0").
        std::string base = name;
        if (base.size() >= 10) base.pop_back();
        Canvas dim(16, 16, kKeyCyan);
        dim.Disc(8, 8, 6, kDarkGrey);
        Canvas lit(16, 16, kKeyCyan);
        lit.Disc(8, 8, 7, kYellow);
        const int32_t x = box.left - 24;
        const int32_t y = (box.top + box.bottom) / 2 - 8;
        AddPictureOrnament(page, (base + "0").c_str(), dim, x, y, kTransparent);
        AddPictureOrnament(page, (base + "1").c_str(), lit, x, y, kInvisible | kTransparent);
    }

    // The yes and no hotspots of a confirmation and its hidden panel picture, which asks the
    // question.
    void Confirmation(const char* picture, const char* question)
    {
        Canvas panel(kPanel.right - kPanel.left, kPanel.bottom - kPanel.top, kDarkGrey);
        panel.Frame(Box{0, 0, panel.Width(), panel.Height()}, kWhite, 3);
        const Box yes = Offset(kYes, -kPanel.left, -kPanel.top);
        const Box no = Offset(kNo, -kPanel.left, -kPanel.top);
        panel.Fill(yes, kGreen);
        panel.Fill(no, kRed);
        // A tick and a cross, so the panel reads without words.
        for (int32_t i = 0; i < 12; ++i) {
            panel.Fill(
                Box{yes.left + 30 + i, yes.top + 18 + i, yes.left + 34 + i, yes.top + 21 + i},
                kWhite);
            panel.Fill(Box{yes.left + 42 + 2 * i, yes.top + 28 - 2 * i, yes.left + 46 + 2 * i,
                           yes.top + 31 - 2 * i},
                       kWhite);
            panel.Fill(Box{no.left + 38 + i, no.top + 12 + i, no.left + 42 + i, no.top + 15 + i},
                       kWhite);
            panel.Fill(Box{no.left + 50 - i, no.top + 12 + i, no.left + 54 - i, no.top + 15 + i},
                       kWhite);
        }
        panel.Text(DefaultFontFile(), kFontFace, 20, 30, 26, question, kWhite);
        AddPictureOrnament(page, picture, panel, kPanel.left, kPanel.top, kInvisible);
        Hotspot("yes", kYes);
        Hotspot("no", kNo);
    }

    pubwriter::Page Finish()
    {
        pubwriter::Ornament ornament;
        ornament.name = "backdrop";
        ornament.image = static_cast<uint32_t>(page.images.size());
        page.ornaments.insert(page.ornaments.begin(), ornament);
        pubwriter::PageImage image = ImageFrom<pubwriter::PageImage>(backdrop);
        image.compressed = true;
        page.images.push_back(image);
        return page;
    }
};

Box CommandBox(int32_t row)
{
    return Box{80, 100 + row * 50, 300, 136 + row * 50};
}

}  // namespace

pubwriter::Page MenuTopPage(const char* greyedSave)
{
    MenuDraft d("menutop", "Menu");
    d.Command("done", "Back to the game", CommandBox(0));
    d.Command("newgame", "New game", CommandBox(1));
    d.Command("jumpsave", "Save", CommandBox(2));
    d.Command("jumpload", "Load", CommandBox(3));
    d.Command("jumpcredit", "Credits", CommandBox(4));
    d.Command("jumphelp", "Help", CommandBox(5));
    d.Command("exitgame", "Quit", CommandBox(6));
    const Box save = CommandBox(2);
    Canvas greyed(save.right - save.left, save.bottom - save.top, kDarkGrey);
    greyed.Frame(Box{0, 0, greyed.Width(), greyed.Height()}, kLightGrey, 2);
    greyed.Text(DefaultFontFile(), kFontFace, 14, 14, 10, greyedSave, kLightGrey);
    AddPictureOrnament(d.page, "greyedsave", greyed, save.left, save.top, kInvisible);
    d.Confirmation("quit", "Quit the game?");
    return d.Finish();
}

namespace {

pubwriter::Page SlotPage(const char* name, const char* title, const char* prefix, bool save)
{
    MenuDraft d(name, title);
    // One column across the page: a slot's label (day, time, site and score) is one line of
    // the engine's 18-pixel font, and the longest site's name needs nearly the whole width.
    for (int32_t n = 1; n <= kMenuSlotCount; ++n) {
        const int32_t top = kFirstSlotTop + (n - 1) * kSlotPitch;
        const Box box{24, top, 616, top + kSlotPitch - 1};
        // The engine writes the slot's label from its hotspot's left edge in the colour the
        // game library gives (black unless it says otherwise): a light face, and the hotspot
        // starting inside the frame, keep the label readable and clear of the frame.
        d.backdrop.Fill(box, kLightGrey);
        d.backdrop.Frame(box, kButtonEdge, 1);
        d.Hotspot((prefix + std::to_string(n)).c_str(),
                  Box{box.left + kSlotLabelInset, box.top, box.right, box.bottom});
    }
    // Up beside the title, out of the slots' way.
    d.Command("main", "Menu", Box{456, 26, 616, 58});
    if (save) d.Confirmation("overwrite", "Save over this game?");
    return d.Finish();
}

pubwriter::Bmp8 MenuCursor(bool hand)
{
    Canvas c(kMenuCursorSide, kMenuCursorSide, kKeyCyan);
    if (hand) {
        c.Disc(12, 14, 8, kPink);
        c.Fill(Box{10, 2, 14, 12}, kPink);
        c.Frame(Box{10, 2, 14, 12}, kInk, 1);
    } else {
        for (int32_t row = 0; row < 16; ++row)
            c.Fill(Box{12 - row / 2, 4 + row, 12 + row / 2 + 1, 5 + row}, kWhite);
        c.Fill(Box{11, 4, 13, 20}, kInk);
    }
    pubwriter::Bmp8 bmp;
    bmp.width = kMenuCursorSide;
    bmp.height = kMenuCursorSide;
    bmp.pixels = c.Pixels();
    bmp.palette = SamplePalette();
    return bmp;
}

}  // namespace

pubwriter::Page MenuTextPage(const char* name, const char* title,
                             const std::vector<const char*>& lines)
{
    MenuDraft d(name, title);
    int32_t y = 120;
    for (const char* line : lines) {
        d.page.textItems.push_back(pubwriter::TextItem{kStyleSmall, line, 60, y});
        y += 30;
    }
    d.Command("back", "Back", Box{80, 430, 220, 462});
    d.Command("next", "Next", Box{280, 430, 420, 462});
    d.Command("main", "Menu", Box{480, 430, 600, 462});
    return d.Finish();
}

void AppendMenuPages(std::vector<pubwriter::Page>& pages)
{
    // The engine greys the save when the library asks: the library's reason is its own.
    pages.push_back(MenuTopPage("Save: not now"));
    pages.push_back(SlotPage("menusave", "Save the game", "savegame", true));
    pages.push_back(SlotPage("menuload", "Load a game", "loadgame", false));
    pages.push_back(MenuTextPage("menucred1", "Credits",
                                 {"A sample publication drawn by code.", "Pages, pictures, sounds",
                                  "and this menu: all of them made by make_sample."}));
    pages.push_back(MenuTextPage("menucred2", "Credits",
                                 {"Thanks for looking.", "Space or Next: back to the menu."}));
    pages.push_back(MenuTextPage("menuhelp1", "Help",
                                 {"Click the buttons to move between the pages.",
                                  "Escape opens this menu and closes it again."}));
    pages.push_back(MenuTextPage(
        "menuhelp2", "Help",
        {"Save and Load keep twenty games.", "Space pages on; Escape goes back to the menu."}));
}

bool WriteSampleMenuFiles(const std::string& dataDirectory, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path data(dataDirectory);
    // The menu shows in the publication's colours, which hold (0, 255, 255).
    return pubwriter::WriteRiffPaletteFile((data / "MENU.PAL").string(), SamplePalette(), error) &&
           pubwriter::WriteBmp8((data / "CURSORS" / "MNUARROW.BMP").string(), MenuCursor(false),
                                error) &&
           pubwriter::WriteBmp8((data / "CURSORS" / "MENUHAND.BMP").string(), MenuCursor(true),
                                error);
}

}  // namespace sample
