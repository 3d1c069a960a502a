// The console's page file under construction: the console palette's colour indices, pages
// drawn on the sample's Canvas with their image ornaments and hotspots, actions that name the
// page they open (numbered when the book is finished), and the checks that refuse what the
// engine's console would refuse.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"
#include "tools/pubwriter/page_writer.h"

namespace sample::console {

// The console palette: the seven colours the console looks for, the text colours its page
// code writes with, a few of our own, then four ramps.
enum : uint8_t {
    kBlack = 0,
    kWhite = 1,
    kOffWhite = 2,
    kKey = 3,  // (0, 255, 255): transparent in every console blit
    kGreyText = 4,
    kRedText = 5,
    kGreenText = 6,
    kLightGrey = 7,
    kGaugeInk = 8,
    kGreenInk = 9,
    kRedInk = 10,
    kNavy = 11,
    kBlue = 12,
    kLampRed = 13,
    kLampGreen = 14,
    kAmber = 15,
    kSeaRamp = 16,    // 64 entries
    kLeafRamp = 80,   // 64 entries
    kSandRamp = 144,  // 64 entries
    kSlateRamp = 208  // 48 entries
};

inline constexpr int32_t kMainWidth = 640;
inline constexpr int32_t kMainHeight = 480;
// Where every zoom page is embedded (right and bottom exclusive), and where the detail panels
// and the panels of the units open.
inline constexpr Box kEmbedWindow{56, 73, 430, 425};
inline constexpr int32_t kPanelX = 442;
inline constexpr int32_t kPanelY = 72;
// Every main page ends in the footer line, with the Menu and Exit buttons under it: no panel
// reaches it. The units' panels open just under the header line, as tall as the room between.
inline constexpr int32_t kFooterTop = 436;
inline constexpr int32_t kUnitPanelY = 40;
inline constexpr int32_t kUnitPanelHeight = kFooterTop - 2 - kUnitPanelY;
// The biome-score panels are wider: they open further left.
inline constexpr int32_t kScorePanelX = 420;
// The largest page image the engine takes.
inline constexpr int32_t kMaxImageWidth = 2560;
inline constexpr int32_t kMaxImageHeight = 1024;
inline constexpr size_t kMaxPageName = 10;
inline constexpr size_t kMaxItemName = 11;  // a 12-byte field, terminated
inline constexpr uint32_t kMaxSound = 14;

// Console verbs.
enum : uint32_t {
    kNamedAction = 17,
    kPageJump = 18,
    kEmbedPage = 20,
    kSetGroups = 23,
    kExitConsole = 24,
    kScrollEmbedded = 25,
    kDisplayPanel = 26,
    kClosePanel = 27,
};

// Hotspot sound words (one-shot sounds 1-14).
inline constexpr uint32_t kClickSound = 2;
inline constexpr uint32_t kBeepSound = 3;
inline constexpr uint32_t kSwitchSound = 9;

inline constexpr uint32_t Bit(uint32_t group)
{
    return 1u << group;
}

// An action whose first parameter is the number of the page named, when one is named.
struct Act {
    uint32_t verb = kNamedAction;
    std::array<uint32_t, 8> p{};
    std::string page;
};

Act Named();
Act Jump(const std::string& page);
Act OpenPanel(const std::string& page, int32_t x = kPanelX, int32_t y = kUnitPanelY);
// Verb 23: show and hide masks of the main, embedded and panel page.
Act Groups(uint32_t showMain, uint32_t showEmbedded, uint32_t showPanel, uint32_t hideMain,
           uint32_t hideEmbedded, uint32_t hidePanel);
Act Scroll(uint32_t direction, uint32_t step);
Act ClosePanel();
Act Exit();

class Draft {
public:
    Draft(const std::string& fontFile, std::string name, int32_t width, int32_t height,
          uint8_t fill);

    Canvas& Backdrop() { return backdrop_; }
    const std::string& Name() const { return page_.name; }
    int32_t Width() const { return backdrop_.Width(); }
    int32_t Height() const { return backdrop_.Height(); }

    // Text in the console font (drawn only when the font can be used); the box its ink covers
    // (empty without ink).
    Box Label(Canvas& canvas, int32_t x, int32_t y, const std::string& text, int32_t height,
              uint8_t index) const;
    Box Label(int32_t x, int32_t y, const std::string& text, int32_t height = 13,
              uint8_t index = kNavy)
    {
        return Label(backdrop_, x, y, text, height, index);
    }
    // A page title at the top right, clear of the console's clock.
    void Title(const std::string& text);

    // An image ornament, keyed on (0, 255, 255) unless opaque.
    void Image(const std::string& name, const Canvas& picture, int32_t x, int32_t y,
               bool hidden = false, bool transparent = true);
    // A plain rectangle with a caption, as an image ornament.
    void Tile(const std::string& name, Box box, uint8_t fill, const std::string& caption,
              bool hidden = false);
    void Hotspot(const std::string& name, Box box, const Act& action, uint32_t sound,
                 bool disabled = false);
    // A labelled button drawn into the backdrop with its hotspot.
    void Button(const std::string& name, const std::string& label, Box box, const Act& action,
                uint32_t sound = kClickSound);
    // A button that is also an image ornament of the same name (shown and hidden by name or
    // group together with its hotspot).
    void ItemButton(const std::string& name, const std::string& label, Box box, const Act& action,
                    uint32_t sound = kClickSound, bool hidden = false);
    // The exit hotspot every main page has, at the bottom right.
    void ExitButton();

    pubwriter::Page Finish(std::vector<std::pair<size_t, std::string>>* links);
    // The words that do not fit inside the button or tile they label.
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    // Words inside the box within its frame of `border` pixels, at the largest size up to
    // `height` that fits, centred from top to bottom or at the top; a fault when none fits.
    void FitLabel(Canvas& canvas, Box box, int32_t border, bool centred, const std::string& name,
                  const std::string& text, int32_t height, uint8_t index);

    std::string font_;
    pubwriter::Page page_;
    Canvas backdrop_;
    std::vector<std::pair<size_t, std::string>> links_;  // hotspot index, page it names
    std::vector<std::string> faults_;
};

class Book {
public:
    // The font file stays added for the book's life, so that each label does not read it again.
    explicit Book(std::string fontFile);
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    const std::string& Font() const { return font_; }
    void Add(Draft& draft);
    // The pages in order with every named page numbered (0 when the book has no such page,
    // which the checks refuse).
    std::vector<pubwriter::Page> Finish();
    // The layout faults of every page added, each with its page's name.
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    std::string font_;
    bool fontAdded_ = false;
    std::vector<std::string> faults_;
    std::vector<pubwriter::Page> pages_;
    std::vector<std::vector<std::pair<size_t, std::string>>> links_;
};

// What the engine's console would refuse of a page file: names longer than their fields, page
// names over 10 characters or twice the same, sound words above 14, verbs outside 17-27,
// actions naming a page the file does not have, a main page whose size is not 640 x 480, an
// image larger than the engine takes, and panels and embedded pages that do not fit where
// their action puts them, panels that reach the main pages' footer, and two hotspots of a
// page that both take clicks in one place. False with the first reason found.
bool CheckConsolePages(const std::vector<pubwriter::Page>& pages, std::string* error);

}  // namespace sample::console
