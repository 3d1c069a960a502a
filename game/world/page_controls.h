// What a player works on a machine's or an object's own page. Each class declares every
// hotspot it handles; its own click handling and the publication's writer read the same
// declaration, so a control the class answers cannot be missing from its page.
#pragma once

#include <string>
#include <vector>

enum class ControlKind {
    kButton,     // clicked: the class's button handling answers it
    kDropZone,   // a place where an object lies, to be taken or put down
    kUseTarget,  // a held object used here: `fits` says which objects
    kPageLink,   // its own action jumps to `target`, or opens it when `popup`
};

struct PageControl {
    std::string page;  // the page that carries it
    std::string hotspot;
    ControlKind kind = ControlKind::kButton;
    // kUseTarget: an object's name, a trailing '*' matching every name it begins.
    std::string fits;
    // kPageLink: the page its action jumps to. kDropZone: the page image by which the class
    // shows what lies there, the object's own picture then unseen; empty: its own picture.
    std::string target;
    // What the page says of it for a player; empty: its name.
    std::string label;
    // kDropZone: the object that lies there when a game begins; empty: none. Initialised here
    // so that a declaration may leave it out.
    std::string holds{};
    // kPageLink: `target` is a popup page, shown in the band above the view, as wide as it.
    bool popup{};
    // A page image the control is drawn on rather than on the page: it shows while the image
    // does, and the class enables it only then. Empty: drawn on the page.
    std::string shownWith{};
    // kUseTarget: an animation the page plays, at its place (top left, page pixels), shows
    // what the control acts on: the control lies over it, and the animation alone shows it.
    // Empty: laid out and drawn as the page's other controls are.
    std::string over{};
    int overX{};
    int overY{};
    // kUseTarget whose `fits` lets every object reach it, so that it refuses the others in
    // words: the objects it takes, as its page names them. Empty: those `fits` names.
    std::vector<std::string> takes{};
};
using PageControls = std::vector<PageControl>;

// What a picture shows of the thing it belongs to.
enum class PictureOf {
    kItself,       // a picture in its own right
    kWay,          // how the way of the control `at` stands (a door open or shut, vines across it)
    kWorkedThing,  // how the thing the control `at` works stands now (a hatch open, a purifier
                   // running)
};

// A picture a class shows by name on a page: an image ornament there, hidden until shown.
struct PageImage {
    std::string page;
    std::string image;
    // Where the player is to see it: over the place of this control of the page (a charge on its
    // switch), or kAllRound; empty: wherever the page has room.
    std::string at{};
    PictureOf of{PictureOf::kItself};
    // What it tells a player ("Hatch open"); empty: the publication's own words for it.
    std::string words{};
};
// A picture seen whichever way the player looks on a site's view (an alarm's lights).
inline constexpr char kAllRound[] = "*";
using PageImages = std::vector<PageImage>;

// Where a class writes words or numbers on a page, right and bottom exclusive: it clears the
// place before each writing, so a value never lands on the one before, and the publication
// lays no button, label or picture there.
struct PageReadout {
    std::string page;
    int left = 0, top = 0, right = 0, bottom = 0;
    // What the reading measures, written under its place for a player; empty: nothing.
    // Initialised here so that a declaration may leave it out.
    std::string label{};
};
using PageReadouts = std::vector<PageReadout>;

// The picture variations an object asks the engine for, the one it starts in first: the
// publication gives the object each of them, and the object asks for no other.
using ObjectVariations = std::vector<const char*>;

// The declared control of that name on that page, without regard to case; null when none.
const PageControl* FindControl(const PageControls& controls, const char* page, const char* hotspot);

class CFeature;
class CGameObj;

// The control of that name that the feature or object declares on any of its pages, copied to
// `out` when given; false when it declares none. A class's click handling answers a name only
// through this, so that what it answers is what its pages carry.
bool FindDeclaredControl(const CFeature& feature, const char* hotspot, PageControl* out = nullptr);
bool FindDeclaredControl(const CGameObj& object, const char* hotspot, PageControl* out = nullptr);
