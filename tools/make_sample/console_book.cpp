/*
 * Draws console pages as pictures with hotspots, joins them into a book and checks the result. A
 * Draft paints into a backdrop, gathers ornaments, images, hotspots and layout faults, and keeps
 * its links as page names. Book::Add takes over a draft's contents, and Book::Finish turns the
 * names into 1-based page numbers once the pages are all there, so CheckConsolePages belongs after
 * it. Ornaments refer to images, and links to hotspots, by position, so those two vectors may grow
 * only at their ends.
 */
#include "tools/make_sample/console_book.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>

#include "platform/gfx/font.h"
#include "tools/make_sample/console_media.h"
#include "tools/make_sample/sample_publication.h"

namespace sample::console {
namespace {

constexpr uint32_t kKeyColour = 0x0000FFFF;  // red 0, green 255, blue 255
// An ornament flag. kDisabled has the same value but belongs to the flags of a hotspot, so the two
// are not interchangeable.
constexpr uint32_t kHidden = 0x01;
constexpr uint32_t kTransparent = 0x10;
constexpr uint32_t kDisabled = 0x01;

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Copies the picture's pixels that are not the key colour onto the canvas; the box they cover
// there (empty when there are none).
Box Stamp(Canvas& canvas, const Canvas& picture, int32_t x, int32_t y)
{
    const std::vector<uint8_t>& pixels = picture.Pixels();
    // Starts inside out, so that the first inked pixel sets all four edges; if no pixel does,
    // right stays below left and the empty box is returned.
    Box ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t row = 0; row < picture.Height(); ++row) {
        for (int32_t col = 0; col < picture.Width(); ++col) {
            const uint8_t index = pixels[size_t(row) * size_t(picture.Width()) + size_t(col)];
            if (index == kKey) continue;
            canvas.Fill(Box{x + col, y + row, x + col + 1, y + row + 1}, index);
            ink = Box{std::min(ink.left, x + col), std::min(ink.top, y + row),
                      std::max(ink.right, x + col + 1), std::max(ink.bottom, y + row + 1)};
        }
    }
    return ink.right > ink.left ? ink : Box{};
}

// Whether words in the index read on the fill: dark words on a light fill, light on a dark.
uint32_t Brightness(uint8_t index)
{
    // Built on the first call and kept, since the palette is the same each time. The weights add
    // up to 1000, so the result stays within 0-255: kNavy (24, 40, 82) gives 40004 / 1000 = 40.
    static const plat::Palette palette = ConsolePalette();
    const plat::PaletteEntry& e = palette[index];
    return (299u * e.r + 587u * e.g + 114u * e.b) / 1000u;
}

// The smallest words a label shrinks to.
constexpr int32_t kSmallestLabel = 8;

// Words on a tile differ from its fill by at least this much brightness (0-255).
constexpr uint32_t kLeastContrast = 96;

// White goes on fills darker than 128, navy on the rest. Navy has brightness 40, so fills from 128
// to 135 take navy and still miss kLeastContrast; Tile reports those as faults.
uint8_t CaptionInk(uint8_t fill)
{
    return Brightness(fill) < 128 ? kWhite : kNavy;
}

// A width of 0 in a page stands for the main page's width, so the checks must read sizes through
// here and not from the field.
uint32_t PageWidth(const pubwriter::Page& page)
{
    return page.width == 0 ? uint32_t(kMainWidth) : page.width;
}

uint32_t PageHeight(const pubwriter::Page& page)
{
    return page.height == 0 ? uint32_t(kMainHeight) : page.height;
}

// Returns false so that a check can store its reason and leave in one statement; the caller may
// pass a null error.
bool Refuse(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

}  // namespace

Act Named()
{
    return Act{};
}

// Only the name is stored: p[0] stays 0 until Book::Finish writes the page's number there.
Act Jump(const std::string& page)
{
    Act a;
    a.verb = kPageJump;
    a.page = page;
    return a;
}

Act OpenPanel(const std::string& page, int32_t x, int32_t y)
{
    Act a;
    a.verb = kDisplayPanel;
    a.page = page;
    // p[0] is left for the page number. A negative position wraps to a huge unsigned value, which
    // CheckConsolePages then refuses as a panel that does not fit.
    a.p[1] = static_cast<uint32_t>(x);
    a.p[2] = static_cast<uint32_t>(y);
    return a;
}

Act Groups(uint32_t showMain, uint32_t showEmbedded, uint32_t showPanel, uint32_t hideMain,
           uint32_t hideEmbedded, uint32_t hidePanel)
{
    Act a;
    a.verb = kSetGroups;
    // Here p[0] is a mask, not a page number. It survives Book::Finish because the action names no
    // page and so gets no link.
    a.p = {showMain, showEmbedded, showPanel, hideMain, hideEmbedded, hidePanel, 0, 0};
    return a;
}

Act Scroll(uint32_t direction, uint32_t step)
{
    Act a;
    a.verb = kScrollEmbedded;
    a.p[0] = direction;
    a.p[1] = step;
    return a;
}

Act ClosePanel()
{
    Act a;
    a.verb = kClosePanel;
    return a;
}

Act Exit()
{
    Act a;
    a.verb = kExitConsole;
    return a;
}

Draft::Draft(const std::string& fontFile, std::string name, int32_t width, int32_t height,
             uint8_t fill)
    : font_(fontFile), backdrop_(width, height, fill)
{
    page_.name = std::move(name);
    page_.width = static_cast<uint32_t>(width);
    page_.height = static_cast<uint32_t>(height);
}

Box Draft::Label(Canvas& canvas, int32_t x, int32_t y, const std::string& text, int32_t height,
                 uint8_t index) const
{
    // Without a font or text nothing is drawn and no fault is recorded, so pages can still be
    // built without a font.
    if (text.empty() || font_.empty()) return Box{};
    // Drawn on a small picture of its own: the font works on a surface of the picture's size.
    Canvas words(static_cast<int32_t>(text.size()) * height + 4, height + height / 2 + 2, kKey);
    // The picture starts out in the key colour and Stamp skips that index, so only the letters
    // reach the canvas. Text drawn in kKey itself would vanish.
    if (!words.Text(font_, kFontFace, height, 0, 0, text, index)) return Box{};
    return Stamp(canvas, words, x, y);
}

void Draft::FitLabel(Canvas& canvas, Box box, int32_t border, bool centred, const std::string& name,
                     const std::string& text, int32_t height, uint8_t index)
{
    if (text.empty() || font_.empty()) return;
    // The ink starts border + 2 pixels from the left, so this width takes it just up to the right
    // frame. The Exit button, 64 by 28 with a border of 2, leaves 58 by 24.
    const int32_t room = box.right - box.left - 2 * border - 2;
    const int32_t rows = box.bottom - box.top - 2 * border;
    // The largest size up to the one asked for whose ink fits inside the frame; words too
    // long even at the smallest are a fault of the layout.
    for (int32_t h = height; h >= kSmallestLabel; --h) {
        Canvas words(static_cast<int32_t>(text.size()) * h + 4, h + h / 2 + 2, kKey);
        if (!words.Text(font_, kFontFace, h, 0, 0, text, index)) return;
        // Measures the ink on a spare picture, so that sizes which turn out too large leave no
        // marks on the real canvas.
        Canvas scratch(words.Width(), words.Height(), kKey);
        const Box ink = Stamp(scratch, words, 0, 0);
        if (ink.right <= ink.left) return;
        const int32_t wide = ink.right - ink.left, high = ink.bottom - ink.top;
        // Too large, so try one pixel smaller. At kSmallestLabel the loop goes on instead: the
        // words are drawn even if they overflow, and the fault is recorded.
        if ((wide > room || high > rows) && h > kSmallestLabel) continue;
        if (wide > room || high > rows)
            faults_.push_back("'" + text + "' does not fit inside '" + name + "'");
        const int32_t top =
            centred ? box.top + (box.bottom - box.top - high) / 2 : box.top + border + 1;
        // Taking off the ink's own offset puts the first inked column and row exactly where
        // intended, whatever blank margin the font leaves.
        Stamp(canvas, words, box.left + border + 2 - ink.left, top - ink.top);
        return;
    }
}

void Draft::Title(const std::string& text)
{
    // Goes through Label at a fixed size, so a long title is neither shrunk nor reported as a
    // fault.
    Label(232, 10, text, 20, kNavy);
}

void Draft::Image(const std::string& name, const Canvas& picture, int32_t x, int32_t y, bool hidden,
                  bool transparent)
{
    pubwriter::Ornament o;
    o.name = name;
    o.flags = (hidden ? kHidden : 0u) | (transparent ? kTransparent : 0u);
    o.x = x;
    o.y = y;
    // Must be read before the image is appended below: the current size is the position the image
    // will get.
    o.image = static_cast<uint32_t>(page_.images.size());
    o.transparentColour = kKeyColour;
    page_.ornaments.push_back(o);
    pubwriter::PageImage image = ImageFrom<pubwriter::PageImage>(picture);
    image.compressed = true;
    page_.images.push_back(std::move(image));
}

void Draft::Tile(const std::string& name, Box box, uint8_t fill, const std::string& caption,
                 bool hidden)
{
    // The tile is painted in its own coordinates from (0, 0); the box's position on the page
    // matters only when Image places it.
    Canvas tile(box.right - box.left, box.bottom - box.top, fill);
    tile.Frame(Box{0, 0, tile.Width(), tile.Height()}, kNavy, 1);
    const uint8_t words = CaptionInk(fill);
    FitLabel(tile, Box{0, 0, tile.Width(), tile.Height()}, 1, false, name, caption, 13, words);
    const uint32_t a = Brightness(words), b = Brightness(fill);
    // The larger value comes first because the difference is unsigned and would wrap. White on a
    // fill of 100 differs by 155 and passes; navy on 130 differs by 90 and is a fault.
    if (!caption.empty() && (a > b ? a - b : b - a) < kLeastContrast)
        faults_.push_back("'" + caption + "' is hard to read on '" + name + "'");
    Image(name, tile, box.left, box.top, hidden, false);
}

void Draft::Hotspot(const std::string& name, Box box, const Act& action, uint32_t sound,
                    bool disabled)
{
    pubwriter::Hotspot h = BoxHotspot(name.c_str(), box);
    h.name = name;  // kept whole: the checks refuse what does not fit its field
    h.flags = disabled ? kDisabled : 0u;
    h.button = sound;
    h.action.verb = action.verb;
    h.action.p = action.p;
    // Remembers the position this hotspot is about to take, so it has to come before the
    // push_back. Actions without a page keep their p[0] as given.
    if (!action.page.empty()) links_.emplace_back(page_.hotspots.size(), action.page);
    page_.hotspots.push_back(h);
}

void Draft::Button(const std::string& name, const std::string& label, Box box, const Act& action,
                   uint32_t sound)
{
    // The face becomes part of the backdrop, so it cannot be hidden later; ItemButton serves
    // buttons that must be.
    backdrop_.Fill(box, kLightGrey);
    backdrop_.Frame(box, kBlue, 2);
    FitLabel(backdrop_, box, 2, true, name, label, 12, kNavy);
    Hotspot(name, box, action, sound);
}

void Draft::ItemButton(const std::string& name, const std::string& label, Box box,
                       const Act& action, uint32_t sound, bool hidden)
{
    Canvas face(box.right - box.left, box.bottom - box.top, kLightGrey);
    face.Frame(Box{0, 0, face.Width(), face.Height()}, kBlue, 2);
    FitLabel(face, Box{0, 0, face.Width(), face.Height()}, 2, true, name, label, 12, kNavy);
    Image(name, face, box.left, box.top, hidden, false);
    // A hidden face goes with a disabled hotspot, which also exempts it from the overlap check.
    Hotspot(name, box, action, sound, hidden);
}

void Draft::ExitButton()
{
    Button("exit", "Exit", Box{566, 444, 630, 472}, Exit(), 1);
}

// Empties the draft: page and links are moved out, so it can be called once and the draft's name
// must be read beforehand.
pubwriter::Page Draft::Finish(std::vector<std::pair<size_t, std::string>>* links)
{
    // The backdrop goes first so that every other ornament covers it. A backdrop that shows
    // the key colour lets what lies under the page show through: its windows are painted
    // keyed, opaque otherwise.
    const bool keyed = std::find(backdrop_.Pixels().begin(), backdrop_.Pixels().end(), kKey) !=
                       backdrop_.Pixels().end();
    pubwriter::Ornament o;
    o.name = "backdrop";
    o.flags = keyed ? kTransparent : 0u;
    o.image = static_cast<uint32_t>(page_.images.size());
    o.transparentColour = kKeyColour;
    // Only the ornament goes to the front. Its image is appended at the back, so the image
    // positions held by the other ornaments stay right.
    page_.ornaments.insert(page_.ornaments.begin(), o);
    pubwriter::PageImage image = ImageFrom<pubwriter::PageImage>(backdrop_);
    image.compressed = true;
    page_.images.push_back(std::move(image));
    *links = std::move(links_);
    return std::move(page_);
}

Book::Book(std::string fontFile) : font_(std::move(fontFile))
{
    // Remembers whether the font was really added, so that the destructor removes only what this
    // book added.
    fontAdded_ = !font_.empty() && plat::AddFontResource(font_) > 0;
}

Book::~Book()
{
    if (fontAdded_) plat::RemoveFontResource(font_);
}

void Book::Add(Draft& draft)
{
    // Faults and name are read before Finish, which moves the page and its name out of the draft.
    for (const std::string& fault : draft.Faults())
        faults_.push_back("page '" + draft.Name() + "': " + fault);
    // links_ and pages_ run in parallel, one entry each per page; Book::Finish relies on the same
    // index in both.
    links_.emplace_back();
    pages_.push_back(draft.Finish(&links_.back()));
}

std::vector<pubwriter::Page> Book::Finish()
{
    // Numbers start at 1, which leaves 0 for a name that is not found. Of two pages with the same
    // name the first keeps its number; CheckConsolePages refuses such a book.
    std::map<std::string, uint32_t> numbers;
    for (size_t i = 0; i < pages_.size(); ++i)
        numbers.emplace(Lower(pages_[i].name), static_cast<uint32_t>(i + 1));
    // A separate pass after the numbering, so that a page may link to one added later. Names match
    // regardless of case.
    for (size_t i = 0; i < pages_.size(); ++i) {
        for (const auto& [hotspot, name] : links_[i]) {
            auto found = numbers.find(Lower(name));
            pages_[i].hotspots[hotspot].action.p[0] = found == numbers.end() ? 0 : found->second;
        }
    }
    // Moves the pages out, so this is called once, after the last Add.
    return std::move(pages_);
}

bool CheckConsolePages(const std::vector<pubwriter::Page>& pages, std::string* error)
{
    std::set<std::string> names;
    // Positions of the pages that must be 640 x 480: the two named below, and each target of a
    // page jump found later. The size check therefore has to come last.
    std::set<size_t> mainPages;
    for (const char* first : {"initial", "menuscreen"}) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (Lower(pages[i].name) == first) mainPages.insert(i);
    }
    for (const pubwriter::Page& page : pages) {
        if (page.name.empty() || page.name.size() > kMaxPageName)
            return Refuse(error, "page name '" + page.name + "' is not 1 to 10 characters");
        // Compared in lower case, as Book::Finish looks names up, so "Menu" and "menu" count as
        // the same page.
        if (!names.insert(Lower(page.name)).second)
            return Refuse(error, "two pages are named '" + page.name + "'");
        for (const pubwriter::Ornament& o : page.ornaments) {
            if (o.name.size() > kMaxItemName)
                return Refuse(error, "ornament name '" + o.name + "' is longer than its field");
        }
        for (const pubwriter::PageImage& image : page.images) {
            if (image.width > uint32_t(kMaxImageWidth) || image.height > uint32_t(kMaxImageHeight))
                return Refuse(error, "an image of page '" + page.name + "' is too large");
        }
    }
    for (const pubwriter::Page& page : pages) {
        for (const pubwriter::Hotspot& h : page.hotspots) {
            const std::string where = "hotspot '" + h.name + "' of page '" + page.name + "'";
            if (h.name.size() > kMaxItemName)
                return Refuse(error, where + ": its name is longer than its field");
            if (h.button > kMaxSound) return Refuse(error, where + ": sound above 14");
            const uint32_t verb = h.action.verb;
            if (verb < kNamedAction || verb > kClosePanel)
                return Refuse(error, where + ": verb outside 17-27");
            if (verb != kPageJump && verb != kEmbedPage && verb != kDisplayPanel) continue;
            const uint32_t target = h.action.p[0];
            // Has to come before the lookup, since target - 1 would wrap for 0 and run past the
            // end for a number that is too high.
            if (target == 0 || target > pages.size())
                return Refuse(error, where + ": it names a page the file does not have");
            const pubwriter::Page& to = pages[target - 1];
            // Widened to 64 bits so that position plus size cannot wrap. A panel 198 wide at 442
            // ends at exactly 640 and passes; at 443 it is refused.
            const uint64_t x = h.action.p[1];
            const uint64_t y = h.action.p[2];
            if (verb == kPageJump) mainPages.insert(target - 1);
            if (verb == kDisplayPanel && (x + PageWidth(to) > uint64_t(kMainWidth) ||
                                          y + PageHeight(to) > uint64_t(kMainHeight)))
                return Refuse(error, where + ": panel '" + to.name + "' does not fit");
            if (verb == kDisplayPanel && y + PageHeight(to) > uint64_t(kFooterTop))
                return Refuse(error, where + ": panel '" + to.name + "' covers the footer");
            // A Display Panel Page record carries the hotspot's name as the unit name, which
            // the console keeps in ten characters.
            if (verb == kDisplayPanel && h.name.size() > kMaxPageName)
                return Refuse(error, where + ": a unit name is at most 10 characters");
            if (verb == kEmbedPage) {
                // Read back as signed, so that a negative edge shows as negative, then widened so
                // that adding 80 or 60 cannot overflow. An area from (56, 73) to (430, 425) needs
                // a page of at least 374 x 352.
                const int64_t left = int32_t(h.action.p[1]), top = int32_t(h.action.p[2]);
                const int64_t right = int32_t(h.action.p[3]), bottom = int32_t(h.action.p[4]);
                if (left < 0 || top < 0 || right < left + 80 || bottom < top + 60 ||
                    right >= kMainWidth || bottom >= kMainHeight || PageWidth(to) < right - left ||
                    PageHeight(to) < bottom - top)
                    return Refuse(error, where + ": the embedded page does not fit its area");
            }
        }
    }
    for (const pubwriter::Page& page : pages) {
        const std::vector<pubwriter::Hotspot>& hs = page.hotspots;
        for (size_t a = 0; a < hs.size(); ++a) {
            for (size_t b = a + 1; b < hs.size(); ++b) {
                // Disabled hotspots may share a place: the list panels stack all their rows on one
                // spot this way.
                if ((hs[a].flags & kDisabled) != 0 || (hs[b].flags & kDisabled) != 0) continue;
                // Right and bottom edges are inclusive.
                if (hs[a].left <= hs[b].right && hs[b].left <= hs[a].right &&
                    hs[a].top <= hs[b].bottom && hs[b].top <= hs[a].bottom)
                    return Refuse(error, "hotspots '" + hs[a].name + "' and '" + hs[b].name +
                                             "' of page '" + page.name + "' overlap");
            }
        }
    }
    for (size_t i : mainPages) {
        if (PageWidth(pages[i]) != uint32_t(kMainWidth) ||
            PageHeight(pages[i]) != uint32_t(kMainHeight))
            return Refuse(error, "main page '" + pages[i].name + "' is not 640 x 480");
    }
    return true;
}

}  // namespace sample::console
