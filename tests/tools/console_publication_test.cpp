// The console's publication as the console reads it: every page, group, image ornament and
// hotspot its code looks up, where it looks, the fit of every page an action opens, the
// palette's colours, the cursors and the sounds; and the writer's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/media/wave_file.h"
#include "engine/pages/page_file.h"
#include "engine/pages/page_table.h"
#include "platform/files/paths.h"
#include "platform/settings/settings.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/console_book.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

namespace con = sample::console;

// For this verb and for the panel verb, p[0] holds the target's page number, counted from 1. A
// panel also carries its left edge in p[1] and its top edge in p[2].
constexpr uint32_t kVerbPageJump = 18;
// Here p[0] is a bit mask of the groups to show and p[3] one of the groups to hide: group 30 is
// the bit 1u << 30, so group numbers run from 0 to 31.
constexpr uint32_t kVerbSetGroups = 23;
constexpr uint32_t kVerbExit = 24;
// Here p[0] is the direction, 1 to 4, and the zoom test wants p[1] above 0, since a scroll by
// nothing would be no way to move.
constexpr uint32_t kVerbScroll = 25;
constexpr uint32_t kVerbPanel = 26;
// The index that fills the window of the zoom pages; the page lying beneath shows wherever it
// stands.
constexpr uint8_t kTransparentIndex = 3;

std::string Lower(std::string s)
{
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can become.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One page of the file, read back through the engine's block checks.
struct ReadPage {
    // The page's place in the table, counted from 1 as the actions count it; the same page sits at
    // index number - 1 of ConsoleFile::read.
    uint32_t number = 0;
    TCPageBlock block;

    std::string Name() const { return block.Header().szName; }
    // A zero in the header counts as the full screen, so a page stored with 0 by 0 reads as 640 by
    // 480. Compare sizes through Width and Height and not through the raw header fields.
    uint32_t Width() const { return block.Header().width == 0 ? 640 : block.Header().width; }
    uint32_t Height() const { return block.Header().height == 0 ? 480 : block.Header().height; }

    // Copies the records out in the order of the file. That order matters to a caller that wants
    // the first hotspot of a group. Each call builds a new vector, so take begin and end from one
    // stored result.
    std::vector<HotspotRecord> Hotspots() const
    {
        std::vector<HotspotRecord> out(block.Header().hotspotCount);
        for (uint32_t i = 0; i < out.size(); ++i) block.GetHotspot(i, out[i]);
        return out;
    }
    std::vector<OrnamentRecord> Ornaments() const
    {
        std::vector<OrnamentRecord> out(block.Header().ornamentCount);
        for (uint32_t i = 0; i < out.size(); ++i) block.GetOrnament(i, out[i]);
        return out;
    }
    // The console finds images without regard to case, and hotspots by their exact name
    // where it asks for their rectangle.
    bool HasImage(const std::string& name) const { return block.FindOrnament(name) >= 0; }
    // Finds the first hotspot whose name matches letter for letter, or gives nullptr. The result
    // points at one slot per thread that every page shares, because the searched vector is a
    // temporary. It therefore holds only until the next successful search; copy the record to keep
    // it longer.
    const HotspotRecord* Hotspot(const std::string& exactName) const
    {
        static thread_local HotspotRecord found;
        for (const HotspotRecord& h : Hotspots()) {
            if (exactName == h.szName) {
                found = h;
                return &found;
            }
        }
        return nullptr;
    }
    // The image must exist on the page. FindOrnament answers a missing name with a negative
    // number, which the cast would turn into a huge index, so ask HasImage first where the name is
    // in doubt.
    OrnamentRecord Image(const std::string& name) const
    {
        OrnamentRecord o;
        block.GetOrnament(static_cast<uint32_t>(block.FindOrnament(name)), o);
        return o;
    }
    // Items of group n: names beginning with the number and an underscore, exactly.
    bool HasGroup(uint32_t n) const
    {
        // The underscore keeps the numbers apart: group 1 looks for "1_", which 1_vents1 matches
        // and 14_cfans1 does not. Names such as 0to9 or 02bar begin with digits but belong to no
        // group.
        const std::string prefix = std::to_string(n) + "_";
        for (const HotspotRecord& h : Hotspots())
            if (std::strncmp(h.szName, prefix.c_str(), prefix.size()) == 0) return true;
        // Ornaments count for a group only when their type is 1, whereas a hotspot counts whatever
        // its action or flags are, even when it is disabled.
        for (const OrnamentRecord& o : Ornaments())
            if (o.type == 1 && std::strncmp(o.szName, prefix.c_str(), prefix.size()) == 0)
                return true;
        return false;
    }
    // The backdrop's pixels, top row first.
    std::vector<uint8_t> Backdrop() const
    {
        // Gives an empty vector when the image cannot be read or is stored uncompressed. The size
        // comes from the image record, so a caller must check it before indexing the pixels as a
        // 640 by 480 picture.
        const OrnamentRecord o = Image("backdrop");
        ImageRecord image;
        std::vector<uint8_t> storage, pixels;
        std::span<const uint8_t> data;
        if (!block.GetImage(o.imageNumber, image) ||
            !block.GetImageData(o.imageNumber, storage, data) || image.compression == 0)
            return {};
        pixels.resize(image.PixelSize());
        uint32_t made = static_cast<uint32_t>(pixels.size());
        UncompressData(pixels.data(), &made, data.data(), static_cast<uint32_t>(data.size()));
        return pixels;
    }
};

// Builds the console's pages, writes them as one file into a scratch directory and loads every
// page back through the engine's table and blocks. The tests thus look at what a reader gets from
// the file, while the writer's own pages stay at hand for the layout check.
class ConsoleFile {
public:
    ConsoleFile()
    {
        pages = con::ConsolePages(sample::DefaultFontFile());
        const std::vector<uint8_t> bytes = pubwriter::BuildPageFile(pages);
        const std::string path = dir.file("VIVARN4.DAT");
        dir.write("VIVARN4.DAT", std::string(bytes.begin(), bytes.end()));
        // The open file goes to the table, which hands it out again through File() for loading the
        // blocks. Nothing in this class closes it, so the table has to be alive for as long as
        // blocks are loaded from it.
        readOk = table.ReadFrom(std::fopen(path.c_str(), "rb"), path.c_str());
        // Page numbers start at 1. The test of readOk keeps the loop from running over a table
        // that was not read, which leaves the list of pages empty.
        for (uint32_t n = 1; readOk && n <= table.Count(); ++n) {
            auto page = std::make_unique<ReadPage>();
            uint32_t offset = 0, length = 0;
            page->number = n;
            // Once one page fails, blocksOk stays false and the short circuit skips the loading of
            // all later pages. They are still appended, so that page n remains at index n - 1, but
            // their blocks are not filled.
            blocksOk = blocksOk && table.GetLocation(n, &offset, &length) &&
                       page->block.Load(table.File(), offset, length, n, 1);
            byName.emplace(Lower(table.GetName(n)), page.get());
            read.push_back(std::move(page));
        }
    }

    // The first page of that name, without regard to case, as the console finds it.
    const ReadPage* Page(const std::string& name) const
    {
        // The table answers 0 for an unknown name, which cannot be a page since numbers start at
        // 1. It has to be caught before the subtraction, as 0 - 1 would wrap to a huge index.
        const uint32_t n = table.FindByName(name.c_str());
        return n == 0 ? nullptr : read[n - 1].get();
    }

    // Declared first and so destroyed last: the directory is removed only after the table, which
    // was given the open file inside it, is gone.
    vivtest::TempDir dir;
    // The pages as the writer was given them, kept because CheckConsolePages works on these and
    // not on the file.
    std::vector<pubwriter::Page> pages;
    TCPageTable table;
    // A constructor cannot use the fatal assertions, so the outcome is left in this flag and the
    // next one, and the first test of the suite turns them into failures.
    bool readOk = false;
    bool blocksOk = true;
    // Each page is held by pointer, so its address stays the same while the vector grows during
    // loading.
    std::vector<std::unique_ptr<ReadPage>> read;
    std::map<std::string, const ReadPage*> byName;
};

// Shares one ConsoleFile among all tests of the suite, since building and reading the publication
// is the costly part. The tests must treat it as read-only: a change made by one would be seen by
// those that run after it.
class ConsolePublicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file = new ConsoleFile(); }
    static void TearDownTestSuite()
    {
        delete file;
        file = nullptr;
    }

    // Looks a page up without regard to case, so the tables below may write InZ or inZ for the
    // same page. A missing page is recorded as a failure, but the test goes on with an empty page
    // and can still report its other findings.
    const ReadPage& Page(const std::string& name)
    {
        const ReadPage* page = file->Page(name);
        if (page == nullptr) {
            ADD_FAILURE() << "no page " << name;
            // Static, because the function returns a reference and the empty page must outlive the
            // call.
            static ReadPage none;
            return none;
        }
        return *page;
    }

    static ConsoleFile* file;
};
ConsoleFile* ConsolePublicationTest::file = nullptr;

// Pages the console's code names itself.
const char* const kNamedPages[] = {
    "initial",   "menuscreen", "tech",      "email1",    "emailpw",   "synth1",    "synthpw",
    "emailin",   "health",     "pod",       "species",   "specpod",   "alarmlev",  "alarmbrk",
    "termsav",   "termoc",     "termevo",   "termrf",    "termhouse", "panelcfan", "panelsfan",
    "panelah",   "panelvent",  "panelheat", "panelsub",  "panelcond", "panelfilt", "panelsump",
    "paneluv",   "panelosm",   "panelrain", "panelsprk", "panelmist", "panelsav",  "panelrf",
    "panellock", "panelbubl",  "paneloxy",  "panelalgs", "paneltide", "panelwave", "panelpod",
    "panelsol",  "panelwind",  "panelres",  "paneloc",   "panelevo",  "paneluw",   "panelweth",
    "hsav",      "hoc",        "hrf",       "hevo",      "panelwsav", "panelwoc",  "panelwevo",
    "panelwrf",  "panelasav",  "panelaoc",  "panelaevo", "panelarf"};

// Checks the ground the other tests stand on: the file was read, every block loaded, and names
// lead back to their pages.
TEST_F(ConsolePublicationTest, ReadsBackThroughThePageTableAndTheBlockChecks)
{
    // Fatal, because the checks that follow read the table and would say nothing useful about one
    // that failed to load.
    ASSERT_TRUE(file->readOk);
    EXPECT_TRUE(file->blocksOk);
    EXPECT_EQ(file->table.Count(), file->pages.size());
    // Page 1 is where the console starts when a page it asks for is missing.
    EXPECT_STREQ(file->table.GetName(1), "initial");
    for (uint32_t n = 1; n <= file->table.Count(); ++n) {
        const std::string name = file->table.GetName(n);
        EXPECT_LE(name.size(), 10u) << name;
        // A lookup gives one number for a name, so of two pages sharing one, at least one gets the
        // other's number back. Case is ignored here, which makes names differing only in case
        // count as the same.
        EXPECT_EQ(file->table.FindByName(name.c_str()), n) << "two pages named " << name;
    }
    std::string error;
    EXPECT_TRUE(con::CheckConsolePages(file->pages, &error)) << error;
    for (const char* name : kNamedPages) EXPECT_NE(file->Page(name), nullptr) << name;
}

// Walks every hotspot of every page, checks its action's numbers, and collects the targets of all
// jumps on the way. The second loop then holds those pages to the rules for main pages: full size
// and a way out.
TEST_F(ConsolePublicationTest, EveryActionOpensAPageThatFitsWhereItIsPut)
{
    // Seeded with the two pages checked whether or not a jump leads to them. Jump targets are
    // appended without a search for duplicates, so a page reached by several jumps is simply
    // checked several times.
    std::vector<uint32_t> mainPages = {file->table.FindByName("initial"),
                                       file->table.FindByName("menuscreen")};
    for (const auto& page : file->read) {
        for (const HotspotRecord& h : page->Hotspots()) {
            const std::string where = page->Name() + ":" + h.szName;
            EXPECT_GE(h.action.verb, 17u) << where;
            EXPECT_LE(h.action.verb, 27u) << where;
            // 14 is the highest accepted value; the writer's refusal test uses 15 as its first bad
            // one.
            EXPECT_LE(h.button, 14u) << where;
            const uint32_t verb = h.action.verb;
            // For the other verbs p[0] is no page number but, for instance, a mask or a direction,
            // so the range checks below must not see them.
            if (verb != kVerbPageJump && verb != kVerbPanel) continue;
            const uint32_t target = h.action.p[0];
            // Fatal, because target - 1 is used as an index right below and again in the loop over
            // the main pages.
            ASSERT_GE(target, 1u) << where;
            ASSERT_LE(target, file->table.Count()) << where;
            if (verb == kVerbPageJump) mainPages.push_back(target);
            if (verb == kVerbPanel) {
                const ReadPage& panel = *file->read[target - 1];
                // Widened to 64 bits, so that a huge position cannot wrap round and pass. A panel
                // 198 wide at x 442 ends at 640 and just fits; at 443 it would end at 641 and
                // fail.
                EXPECT_LE(uint64_t(h.action.p[1]) + panel.Width(), 640u) << where;
                EXPECT_LE(uint64_t(h.action.p[2]) + panel.Height(), 480u) << where;
                EXPECT_LE(std::strlen(h.szName), 10u) << where << ": unit names keep 10";
            }
        }
    }
    for (uint32_t n : mainPages) {
        const ReadPage& page = *file->read[n - 1];
        EXPECT_EQ(page.Width(), 640u) << page.Name();
        EXPECT_EQ(page.Height(), 480u) << page.Name();
        // Kept in a variable because both iterators have to come from the same vector; two calls
        // would give iterators into two different ones.
        const auto hotspots = page.Hotspots();
        EXPECT_TRUE(std::any_of(hotspots.begin(), hotspots.end(),
                                [](const HotspotRecord& h) { return h.action.verb == kVerbExit; }))
            << page.Name() << " has no way out";
    }
}

// Each case ties three pages together: the parent, whose four biome actions lead to the Z page,
// the Z page with its window, and the zoom page seen through that window. The test follows this
// chain and checks sizes, links, the window's pixels and the scroll hotspots.
TEST_F(ConsolePublicationTest, ZoomPagesFitTheirWindowAndEveryInitialScroll)
{
    struct Zoom {
        // In order: the page with the window, the large page shown in it, and the page whose
        // actions enter the first one.
        const char *z, *zoom, *parent;
    };
    const Zoom zooms[] = {{"techZ", "techzoom", "tech"}, {"powZ", "powzoom", "techpow"},
                          {"atmZ", "atmzoom", "techat"}, {"hydZ", "hydzoom", "techhyd"},
                          {"terrZ", "terrzoom", "terr"}, {"baseZ", "basezoom", "base"},
                          {"monZ", "monzoom", "mon"},    {"mterrZ", "mterrzoom", "mterr"},
                          {"muwZ", "muwzoom", "muw"},    {"mwethZ", "mwethzoom", "mweth"},
                          {"inZ", "inzoom", "in"},       {"outZ", "outzoom", "out"}};
    // The place in the zoom page, x then y, at which each biome's action starts. Every zoom page
    // is checked against all four, so they share one minimum size.
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> scrolls[] = {
        {"rainforest", {1115, 241}},
        {"savannah", {91, 10}},
        {"ocean", {394, 379}},
        {"evolution", {823, 580}}};
    for (const Zoom& z : zooms) {
        const ReadPage& main = Page(z.z);
        const ReadPage& zoom = Page(z.zoom);
        const ReadPage& parent = Page(z.parent);
        // Upper bounds for the zoom page; the scroll places below give the lower ones.
        EXPECT_LE(zoom.Width(), 2560u) << z.zoom;
        EXPECT_LE(zoom.Height(), 1024u) << z.zoom;
        for (const auto& [action, scroll] : scrolls) {
            // The window is 374 wide and 352 high. The furthest starts are 1115 across and 580
            // down, so a zoom page needs at least 1115 + 374 = 1489 by 580 + 352 = 932 for the
            // window to stay inside it.
            EXPECT_LE(scroll.first + 374, zoom.Width()) << z.zoom << " " << action;
            EXPECT_LE(scroll.second + 352, zoom.Height()) << z.zoom << " " << action;
            // The parent's action of that name enters the Z page.
            const HotspotRecord* h = parent.Hotspot(action);
            // Fatal, since the next two lines follow the pointer. It points into the shared slot
            // of Hotspot, so it is used up before the next round searches again.
            ASSERT_NE(h, nullptr) << z.parent << " " << action;
            EXPECT_EQ(h->action.verb, kVerbPageJump);
            EXPECT_EQ(h->action.p[0], main.number) << z.parent << " " << action;
        }
        // The window (56, 73)-(430, 425) shows the embedded page: the transparent colour.
        const std::vector<uint8_t> pixels = main.Backdrop();
        // Fatal, and needed before any indexing: it also catches the empty vector that Backdrop
        // gives on failure. The pixel (56, 73) is then found at 73 * 640 + 56 = 46776.
        ASSERT_EQ(pixels.size(), 640u * 480u) << z.z;
        // Two opposite corners and a point within. Right and bottom edges are exclusive, so the
        // last pixel inside is (429, 424).
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{56, 73}, {429, 424}, {240, 250}})
            EXPECT_EQ(pixels[size_t(y) * 640 + size_t(x)], kTransparentIndex) << z.z;
        // One step beyond the left, right and bottom edges, where the page's own picture must be.
        // Together with the corners above, this pins the window to the exact pixel on those three
        // sides.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{55, 73}, {430, 424}, {56, 425}})
            EXPECT_NE(pixels[size_t(y) * 640 + size_t(x)], kTransparentIndex) << z.z;
        const auto hotspots = main.Hotspots();
        // Each of the four directions needs a scroll hotspot of its own, or part of the zoom page
        // could not be reached from some starting place.
        for (uint32_t direction = 1; direction <= 4; ++direction) {
            EXPECT_TRUE(std::any_of(hotspots.begin(), hotspots.end(),
                                    [&](const HotspotRecord& h) {
                                        return h.action.verb == kVerbScroll &&
                                               h.action.p[0] == direction && h.action.p[1] > 0;
                                    }))
                << z.z << " scrolls no way " << direction;
        }
    }
}

// Derives each panel's name from its action's name and checks that the panel fits at the fixed
// place (442, 72).
TEST_F(ConsolePublicationTest, TechActionsHaveTheirSpecPanelsWhichFitAt442And72AboveTheFooter)
{
    const char* actions[] = {"techah",   "techlock", "techair",  "techvent", "techalg",  "techbub",
                             "techcfan", "techcond", "techsump", "techfilt", "techheat", "techmist",
                             "techoxy",  "techpod",  "techres",  "techrain", "techosm",  "techsfan",
                             "techsol",  "techsprk", "techsub",  "techterm", "techtide", "techutil",
                             "techuv",   "techwave", "techwind"};
    const ReadPage& tech = Page("tech");
    for (const char* action : actions) {
        const HotspotRecord* h = tech.Hotspot(action);
        ASSERT_NE(h, nullptr) << action;
        // These hotspots do not name their panel in the action, so the link rests on the names
        // alone. Renaming either side would break it without any page number changing.
        EXPECT_EQ(h->action.verb, 17u) << action << ": the after-action step opens the panel";
        // Skips the four letters of "tech" and puts "spec" in their place: techcfan asks for
        // speccfan, techah for specah.
        const std::string detail = "spec" + std::string(action + 4);
        const ReadPage& panel = Page(detail);
        // 198 is what remains of the 640 pixels to the right of x 442.
        EXPECT_LE(panel.Width(), 198u) << detail;
        // Ending exactly at the footer is allowed. The layout test accepts a panel 364 high at
        // this y and refuses one of 365.
        EXPECT_LE(72 + panel.Height(), uint32_t(con::kFooterTop)) << detail;
    }
}

// The location images by map page and hovered hotspot.
const char* const kLocationTable[][3] = {
    {"atmZ", "0_air", "airloc"},        {"atmZ", "7_air", "airloc"},
    {"atmZ", "1_vent", "ventloc"},      {"atmZ", "8_vent", "ventloc"},
    {"atmZ", "2_fan", "fanloc"},        {"atmZ", "9_fan", "fanloc"},
    {"atmZ", "3_oxy", "oxyloc"},        {"atmZ", "10_oxy", "oxyloc"},
    {"atmZ", "4_sun", "sunloc"},        {"atmZ", "11_sun", "sunloc"},
    {"atmZ", "5_esc", "escloc"},        {"atmZ", "12_esc", "escloc"},
    {"atmZ", "6_bub", "bubloc"},        {"atmZ", "13_bub", "bubloc"},
    {"atmZ", "14_cfan", "cfanloc"},     {"atmZ", "15_cfan", "cfanloc"},
    {"atmZ", "16_airtank", "tankloc"},  {"atmZ", "17_airtank", "tankloc"},
    {"atmZ", "18_airlock", "sealloc"},  {"hydZ", "4_sub", "sumploc"},
    {"hydZ", "20_sub", "sumploc"},      {"hydZ", "13_cond", "condloc"},
    {"hydZ", "29_cond", "condloc"},     {"hydZ", "14_util", "utilloc"},
    {"hydZ", "30_util", "utilloc"},     {"InZ", "4_sub", "sumploc"},
    {"InZ", "20_sub", "sumploc"},       {"InZ", "0_sump", "sumploc"},
    {"InZ", "16_sump", "sumploc"},      {"InZ", "13_cond", "condloc"},
    {"InZ", "29_cond", "condloc"},      {"InZ", "14_util", "utilloc"},
    {"InZ", "30_util", "utilloc"},      {"InZ", "2_osm", "osmloc"},
    {"InZ", "18_osm", "osmloc"},        {"InZ", "5_water", "waterloc"},
    {"InZ", "21_water", "waterloc"},    {"InZ", "9_filter", "filterloc"},
    {"InZ", "25_filter", "filterloc"},  {"InZ", "10_tide", "tideloc"},
    {"InZ", "26_tide", "tideloc"},      {"OutZ", "1_mist", "mistloc"},
    {"OutZ", "17_mist", "mistloc"},     {"OutZ", "2_osm", "osmloc"},
    {"OutZ", "18_osm", "osmloc"},       {"OutZ", "3_uv", "uvloc"},
    {"OutZ", "19_uv", "uvloc"},         {"OutZ", "6_rain", "rainloc"},
    {"OutZ", "22_rain", "rainloc"},     {"OutZ", "7_alg", "algloc"},
    {"OutZ", "23_alg", "algloc"},       {"OutZ", "8_sprink", "sprinkloc"},
    {"OutZ", "24_sprink", "sprinkloc"}, {"OutZ", "11_wave", "wavloc"},
    {"OutZ", "27_wave", "wavloc"},      {"OutZ", "13_cond", "condloc"},
    {"OutZ", "29_cond", "condloc"},     {"OutZ", "14_util", "utilloc"},
    {"OutZ", "30_util", "utilloc"},     {"powZ", "0_cfan", "cfanloc"},
    {"powZ", "16_cfan", "cfanloc"},     {"powZ", "1_wave", "waveloc"},
    {"powZ", "17_wave", "waveloc"},     {"powZ", "2_pod", "podloc"},
    {"powZ", "18_pod", "podloc"},       {"powZ", "3_air", "airloc"},
    {"powZ", "19_air", "airloc"},       {"powZ", "4_mist", "mistloc"},
    {"powZ", "20_mist", "mistloc"},     {"powZ", "5_osm", "osmloc"},
    {"powZ", "21_osm", "osmloc"},       {"powZ", "6_uv", "uvloc"},
    {"powZ", "22_uv", "uvloc"},         {"powZ", "7_fil", "filloc"},
    {"powZ", "23_fil", "filloc"},       {"powZ", "8_wind", "windloc"},
    {"powZ", "24_wind", "windloc"},     {"powZ", "9_water", "waterloc"},
    {"powZ", "25_water", "waterloc"},   {"powZ", "10_rain", "rainloc"},
    {"powZ", "26_rain", "rainloc"},     {"powZ", "11_fan", "fanloc"},
    {"powZ", "27_fan", "fanloc"},       {"powZ", "12_sol", "solarloc"},
    {"powZ", "28_sol", "solarloc"},     {"powZ", "13_alg", "algaeloc"},
    {"powZ", "29_alg", "algaeloc"},     {"powZ", "14_heat", "heatloc"},
    {"powZ", "30_heat", "heatloc"},     {"powZ", "15_tide", "tideloc"},
    {"powZ", "31_tide", "tideloc"},     {"powZ", "16_term", "termloc"},
    {"powZ", "20_reserve", "resloc"}};

// Checks each row of the location table against its page, then the two groups of the five map
// pages: group 31 with the location map, which stays on view, and group 30 with the cover, which
// starts hidden and can be switched on.
TEST_F(ConsolePublicationTest, MapPagesCarryTheLocationTableTheLocationMapAndItsCover)
{
    for (const auto& row : kLocationTable) {
        const ReadPage& page = Page(row[0]);
        // The outline takes the rectangle of the hovered hotspot by its exact name.
        EXPECT_NE(page.Hotspot(row[1]), nullptr) << row[0] << " " << row[1];
        EXPECT_TRUE(page.HasImage(row[2])) << row[0] << " " << row[2];
    }
    for (const char* map : {"atmZ", "hydZ", "InZ", "OutZ", "powZ"}) {
        const ReadPage& page = Page(map);
        // The prefix puts this image into group 31, the group whose bit is tested in the hide
        // masks further down.
        EXPECT_TRUE(page.HasImage("31_locmap")) << map;
        EXPECT_TRUE(page.HasGroup(30)) << map;
        // The cover starts hidden (its group's first hotspot disabled) and a switch shows it.
        const auto hotspots = page.Hotspots();
        // The first in file order, because the state of a group is read from that hotspot. Putting
        // another hotspot of the group before it would change what the page shows at first.
        const auto first30 = std::find_if(hotspots.begin(), hotspots.end(), [](const auto& h) {
            return std::strncmp(h.szName, "30_", 3) == 0;
        });
        // Fatal, because the next line reads through the iterator.
        ASSERT_NE(first30, hotspots.end()) << map;
        // Bit 0 of the flags marks a disabled hotspot, and the cover is hidden when its first
        // hotspot has it set.
        EXPECT_NE(first30->flags & 1u, 0u) << map << ": the cover shows at first";
        EXPECT_TRUE(std::any_of(hotspots.begin(), hotspots.end(), [](const HotspotRecord& h) {
            return h.action.verb == kVerbSetGroups && (h.action.p[0] & (1u << 30)) != 0;
        })) << map;
        // Nothing on the page hides the location map's group.
        for (const HotspotRecord& h : hotspots) {
            // The mask is read only for this verb; with other verbs p[3] need not be a set of
            // groups, and bit 31 would prove nothing.
            if (h.action.verb == kVerbSetGroups) {
                EXPECT_EQ(h.action.p[3] & (1u << 31), 0u) << map;
            }
        }
    }
}

// Panel unit groups: the unit names and the one group the panel shows for each.
const std::pair<const char*, std::vector<std::pair<const char*, uint32_t>>> kUnitGroups[] = {
    {"panelcfan",
     {{"14_cfans1", 3},
      {"14_cfans2", 4},
      {"14_cfans3", 5},
      {"14_cfano1", 6},
      {"14_cfano2", 7},
      {"14_cfano3", 8},
      {"14_cfane1", 9},
      {"14_cfane2", 10},
      {"14_cfane3", 11},
      {"14_cfanr1", 12},
      {"14_cfanr2", 13},
      {"14_cfanr3", 14}}},
    {"panelsfan",
     {{"2_soils1", 3},
      {"2_soils2", 4},
      {"2_soils3", 5},
      {"2_soile1", 9},
      {"2_soile2", 10},
      {"2_soile3", 11},
      {"2_soilr1", 12},
      {"2_soilr2", 13},
      {"2_soilr3", 14}}},
    {"panelah", {{"5_ahs2", 3}, {"5_aho1", 6}, {"5_ahe2", 9}, {"5_ahr2", 12}}},
    {"panelvent",
     {{"1_vents1", 3},
      {"1_vents2", 4},
      {"1_vento1", 6},
      {"1_vente1", 9},
      {"1_vente2", 10},
      {"1_ventr1", 12},
      {"1_ventr2", 13}}},
    {"panelheat", {{"4_heats1", 3}, {"4_heato1", 6}, {"4_heate1", 9}, {"4_heatr1", 12}}},
    {"panelsub",
     {{"4_subs1", 3},
      {"4_subs2", 4},
      {"4_subs3", 5},
      {"4_sube1", 9},
      {"4_sube2", 10},
      {"4_sube3", 11},
      {"4_subr1", 12},
      {"4_subr2", 13},
      {"4_subr3", 14}}},
    {"panelcond", {{"13_conds1", 3}, {"13_condo1", 6}, {"13_conde1", 9}, {"13_condr1", 12}}},
    {"panelfilt",
     {{"9_fils1", 3},
      {"9_fils2", 4},
      {"9_fils3", 5},
      {"9_file1", 9},
      {"9_file2", 10},
      {"9_file3", 11},
      {"9_filr1", 12},
      {"9_filr2", 13},
      {"9_filr3", 14}}},
    {"panelsump",
     {{"0_sumps1", 3},
      {"0_sumps2", 4},
      {"0_sumps3", 5},
      {"0_sumpe1", 9},
      {"0_sumpe2", 10},
      {"0_sumpe3", 11},
      {"0_sumpr1", 12},
      {"0_sumpr2", 13},
      {"0_sumpr3", 14}}},
    {"paneluv", {{"3_uvs1", 3}, {"3_uvo1", 6}, {"3_uve1", 9}, {"3_uvr1", 12}, {"3_uvho1", 24}}},
    {"panelosm", {{"2_oss1", 3}, {"2_oso1", 6}, {"2_ose1", 9}, {"2_osr1", 12}}},
    {"panelrain",
     {{"6_rains1", 3},
      {"6_rains2", 4},
      {"6_rains3", 5},
      {"6_raino1", 6},
      {"6_raine1", 9},
      {"6_raine2", 10},
      {"6_raine3", 11},
      {"6_rainr1", 12},
      {"6_rainr2", 13},
      {"6_rainr3", 14}}},
    {"panelsprk",
     {{"8_sprs1", 3}, {"8_spro1", 6}, {"8_spre1", 9}, {"8_sprr1", 12}, {"8_sprho1", 24}}},
    {"panelmist", {{"1_mistr1", 12}, {"1_mistr2", 13}, {"1_mistr3", 14}}},
    {"panelsav",
     {{"senss1", 3},
      {"senss2", 4},
      {"senss3", 5},
      {"senss4", 6},
      {"senss5", 7},
      {"senss6", 8},
      {"senss7", 9},
      {"senss8", 10},
      {"senss9", 11}}},
    {"panelrf",
     {{"sensr1", 3},
      {"sensr2", 4},
      {"sensr3", 5},
      {"sensr4", 6},
      {"sensr5", 7},
      {"sensr6", 8},
      {"sensr7", 9},
      {"sensr8", 10},
      {"sensr9", 11}}},
    {"panellock",
     {{"18_locks1", 3},
      {"18_locks2", 4},
      {"18_locko1", 6},
      {"18_locke1", 9},
      {"18_locke2", 10},
      {"18_lockr1", 12}}},
};

// Checks both ends of the link between a unit and its panel: some page has a hotspot named after
// the unit that opens the panel, and the panel has the group that is shown for the unit.
TEST_F(ConsolePublicationTest, EveryUnitOpensItsPanelOnAZoomPageAndThePanelHasItsGroup)
{
    // In panelcfan the groups follow the unit names: s1 to s3 take 3 to 5, o 6 to 8, e 9 to 11 and
    // r 12 to 14, so 14_cfano2 has group 7. The sensor panels differ and simply count from 3 to
    // 11.
    for (const auto& [panel, units] : kUnitGroups) {
        const ReadPage& page = Page(panel);
        for (const auto& [unit, group] : units) {
            EXPECT_TRUE(page.HasGroup(group)) << panel << " group " << group;
            // Somewhere a hotspot of exactly that name opens the panel with the unit's name.
            bool opened = false;
            for (const auto& other : file->read) {
                // A hotspot of this name may stand on several pages, with other actions on some of
                // them. One page on which it opens the right panel is enough, so the result is
                // gathered over the whole file before it is judged.
                const HotspotRecord* h = other->Hotspot(unit);
                opened = opened || (h != nullptr && h->action.verb == kVerbPanel &&
                                    h->action.p[0] == page.number);
            }
            EXPECT_TRUE(opened) << unit << " opens no " << panel;
        }
    }
}

// Lists what must be present on each panel and, at the end, what must be absent: the panels
// without units may not carry any group that would pass for a unit's.
TEST_F(ConsolePublicationTest, PanelsCarryTheImagesAndGroupsTheirBuildersLookFor)
{
    // An empty list of images or groups asks for nothing of that kind; it does not demand that the
    // page has none.
    struct Needs {
        const char* page;
        std::vector<const char*> images;
        std::vector<uint32_t> groups;
    };
    // Shared by the four probe panels. The names c02bar and 02bar are spelled with the digit zero,
    // not the letter O, and must be matched as such.
    const std::vector<const char*> probeBars = {"tempbar",  "stempbar", "c02bar", "02bar",
                                                "humidbar", "lightbar", "phbar",  "soilwatbar",
                                                "windbar",  "polbar",   "broken", "dangerlev"};
    const Needs needs[] = {
        {"panelcfan", {"broken", "markon", "markof"}, {1, 2, 15, 25}},
        {"panelsfan", {"broken", "markon", "airbar"}, {1, 2, 31}},
        {"panelheat", {"broken", "markon", "markof"}, {1, 2, 15, 25}},
        {"panelmist", {"broken", "markon", "markof"}, {1, 2, 15, 17, 18, 25}},
        {"panelrain", {"broken", "markon", "markof"}, {1, 2, 15, 17, 18, 25}},
        {"panelvent", {"broken", "airbar"}, {}},
        {"panelah", {}, {17, 18}},
        {"panelsump",
         {"broken", "waterbar", "siltbar", "dangerlev", "0to9", "10to20", "21to40", "41to60",
          "61to80", "81plus"},
         {}},
        {"panelosm", {"broken", "osmbar", "waterbar", "dangerlev"}, {1, 2}},
        {"paneluv", {"broken", "uvpbar", "waterbar", "dangerlev"}, {1, 2}},
        {"panelsprk", {"broken"}, {1, 2}},
        {"panelfilt", {"broken", "markon", "markof"}, {1, 2, 15, 25}},
        {"panelcond", {"broken", "waterbar", "tempbar", "puritybar", "dangerlev"}, {}},
        {"panelsub", {"broken", "waterbar", "tempbar", "puritybar"}, {}},
        {"panellock", {}, {1, 2}},
        {"panelbubl", {"broken", "markon", "markof", "oxybar"}, {1, 2, 15, 17, 18, 25}},
        {"paneloxy", {"oceanbar", "oxybar"}, {1, 2}},
        {"panelalgs", {"broken", "markon", "markof"}, {1, 2, 15, 25}},
        {"paneltide", {"broken", "waterbar"}, {1, 2}},
        {"panelwave", {"broken"}, {1, 2}},
        {"panelpod", {"powerbar"}, {1, 2}},
        {"panelsol", {"solbar"}, {}},
        {"panelwind", {"windbar"}, {}},
        {"panelres", {"genbar", "usedbar"}, {}},
        {"panelsav", probeBars, {}},
        {"panelrf", probeBars, {}},
        {"paneloc", probeBars, {}},
        {"panelevo", probeBars, {}},
        {"paneluw",
         {"claritybar", "02bar", "waterphbar", "salinbar", "tempbar", "waterbar", "dangerlev"},
         {}},
        {"panelweth", {"windbar", "cloudbar", "tempbar"}, {}},
        {"hsav", {"savbar"}, {}},
        {"hoc", {"ocbar"}, {}},
        {"hevo", {"evobar"}, {}},
        {"hrf", {"rfbar"}, {}},
    };
    for (const Needs& n : needs) {
        const ReadPage& page = Page(n.page);
        for (const char* image : n.images)
            EXPECT_TRUE(page.HasImage(image)) << n.page << " " << image;
        for (uint32_t g : n.groups) EXPECT_TRUE(page.HasGroup(g)) << n.page << " group " << g;
    }
    const std::vector<uint32_t> water = {1, 2, 15, 16, 17, 18, 19, 20, 21, 22};
    std::vector<uint32_t> air = water;
    // The air panels need every group of the water panels and four more, so an addition to the
    // water list applies to both families.
    air.insert(air.end(), {23, 27, 28, 29});
    for (const char* page : {"panelwsav", "panelwoc", "panelwevo", "panelwrf"}) {
        for (const char* image :
             {"levelbar", "puritybar", "tempbar", "dlevelbar", "overlay", "broken", "dangerlev"})
            EXPECT_TRUE(Page(page).HasImage(image)) << page << " " << image;
        for (uint32_t g : water) EXPECT_TRUE(Page(page).HasGroup(g)) << page << " group " << g;
    }
    for (const char* page : {"panelasav", "panelaoc", "panelaevo", "panelarf"}) {
        for (const char* image :
             {"tempbar", "02bar", "c02bar", "polbar", "airvolbar", "dlevelbar", "overlay"})
            EXPECT_TRUE(Page(page).HasImage(image)) << page << " " << image;
        for (uint32_t g : air) EXPECT_TRUE(Page(page).HasGroup(g)) << page << " group " << g;
    }
    // Single and utility panels show no unit group: their builders are chosen when none is.
    for (const char* page : {"panelbubl", "paneloxy", "panelalgs", "paneltide", "panelwave",
                             "panelpod", "panelsol", "panelwind", "panelres", "paneloc", "panelevo",
                             "paneluw", "panelweth", "hsav", "panelwsav", "panelasav"}) {
        // Groups 3 to 14 and 24 are the ones that stand for units in the table of unit groups. A
        // single item named, say, 5_something on one of these pages would make the group exist and
        // fail here.
        for (uint32_t g = 3; g <= 14; ++g) EXPECT_FALSE(Page(page).HasGroup(g)) << page << " " << g;
        EXPECT_FALSE(Page(page).HasGroup(24)) << page;
    }
}

// Finds the gauges by their names rather than from a list, so a new panel's bars are covered
// without a change here; the fixed text rectangles need their table below.
TEST_F(ConsolePublicationTest, GaugesAndTextRectanglesLieInsideTheirPanels)
{
    // Every bar is 151 wide and leaves 19 pixels to its left for the alarm lamp.
    for (const auto& page : file->read) {
        // Full-size pages are left out, since the rule about the lamp's margin is meant for
        // panels.
        if (page->Width() == 640 && page->Height() == 480) continue;
        for (const OrnamentRecord& o : page->Ornaments()) {
            const std::string name = Lower(o.szName);
            // Requiring four letters keeps size() - 3 from wrapping on short names and asks for at
            // least one letter before "bar".
            if (name.size() < 4 || name.compare(name.size() - 3, 3, "bar") != 0) continue;
            EXPECT_GE(o.x, 19) << page->Name() << " " << name;
            // On a panel 198 wide this leaves a bar's x between 19 and 198 - 151 = 47.
            EXPECT_LE(o.x + 151, int32_t(page->Width())) << page->Name() << " " << name;
            EXPECT_LE(o.y + 4, int32_t(page->Height())) << page->Name() << " " << name;
        }
    }
    // The text rectangles the Parts fix, by page: the rightmost and the lowest.
    const std::pair<const char*, std::pair<int32_t, int32_t>> extents[] = {
        {"panelcfan", {122, 143}}, {"panelsfan", {141, 166}}, {"panelheat", {101, 230}},
        {"panelmist", {101, 143}}, {"panelbubl", {128, 267}}, {"panelsav", {173, 329}},
        {"paneluw", {173, 225}},   {"panelweth", {173, 147}}, {"panelasav", {173, 293}},
        {"panelwsav", {173, 199}}, {"hsav", {210, 84}},       {"panelres", {67, 132}},
        {"termhouse", {48, 116}},  {"termoc", {48, 244}},     {"alarmlev", {148, 81}},
        {"alarmbrk", {148, 81}},
    };
    // Each pair holds the rightmost x and the lowest y of a page's text; both may equal the
    // panel's size but not exceed it.
    for (const auto& [name, extent] : extents) {
        EXPECT_LE(extent.first, int32_t(Page(name).Width())) << name;
        EXPECT_LE(extent.second, int32_t(Page(name).Height())) << name;
    }
    // Alarm lists lay 19 rows out from y 88, 12 apart.
    EXPECT_LE(88 + 19 * 12, int32_t(Page("alarmlev").Height()));
}

// Follows a highlight from the unit on the zoom page to the picture on the map page. Sample rows
// stand for the naming rule and for names that depart from it, so the image name cannot be derived
// from the unit name in every case.
TEST_F(ConsolePublicationTest, HighlightsShowOnTheMapPagesWhoseZoomPagesHoldTheUnits)
{
    // The family's main group and the highlight of a few units of the rule and its exceptions.
    const char* const cases[][5] = {
        {"atmZ", "atmzoom", "14_cfano2", "hicfano2", "14"},
        {"atmZ", "atmzoom", "5_ahs2", "hiahs1", "5"},
        {"atmZ", "atmzoom", "1_ventr2", "hiventr2", "1"},
        {"OutZ", "outzoom", "3_uvho1", "hiuvh1", "3"},
        {"OutZ", "outzoom", "8_sprho1", "hisprh1", "8"},
        {"OutZ", "outzoom", "1_mistr2", "himistr2", "1"},
        {"InZ", "inzoom", "4_subr1", "hisubr1", "4"},
        {"hydZ", "hydzoom", "13_condr1", "hicondr1", "13"},
        {"powZ", "powzoom", "16_terms", "hiterms1", "0"},
        {"atmZ", "atmzoom", "0_airs", "hiairts1", "0"},
        {"hydZ", "hydzoom", "14_utils", "hiutils1", "14"},
        {"atmZ", "atmzoom", "6_bub", "hibub", "6"},
        {"health", "health", "0_hsav", "healthsav", "0"},
    };
    // Each row holds the map page, the zoom page, the unit's hotspot, the highlight image and the
    // group. By the rule the number is cut off and "hi" put in front, so 14_cfano2 has hicfano2,
    // while 5_ahs2 has hiahs1.
    for (const auto& c : cases) {
        const ReadPage& page = Page(c[0]);
        EXPECT_TRUE(page.HasImage(c[3])) << c[0] << " " << c[3];
        // The highlight shows while the family's main group is: the page must have that group.
        EXPECT_TRUE(page.HasGroup(static_cast<uint32_t>(std::stoul(c[4])))) << c[0] << " " << c[4];
        // The unit is looked for on the zoom page and the image on the map page. For health both
        // are the same page.
        EXPECT_NE(Page(c[1]).Hotspot(c[2]), nullptr) << c[1] << " " << c[2];
    }
}

// Checks the sensor pages in three passes that share the tables at the top: alarm images, probes
// with their readout bars, and the lights of the equipment with the switches that show them.
TEST_F(ConsolePublicationTest, SensorPagesCarryProbesReadoutsAlarmsAndLights)
{
    // Each row holds the probe's hotspot, its alarm image and its highlight image. The position of
    // a row matters, because the alarm pages below refer to rows by index; insert new rows with
    // care.
    const char* probes[22][3] = {
        {"16_senss1", "alsav1", "hiprobs1"}, {"16_senss2", "alsav2", "hiprobs2"},
        {"16_senss3", "alsav3", "hiprobs3"}, {"16_senss4", "alsav4", "hiprobs4"},
        {"16_senss5", "alsav5", "hiprobs5"}, {"16_senss6", "alsav6", "hiprobs6"},
        {"16_senss7", "alsav7", "hiprobs7"}, {"16_senss8", "alsav8", "hiprobs8"},
        {"16_senss9", "alsav9", "hiprobs9"}, {"16_senso1", "aloc", "hiprobo1"},
        {"16_sense1", "alevo1", "hiprobe1"}, {"16_sense2", "alevo2", "hiprobe2"},
        {"16_sensr1", "alrf1", "hiprobr1"},  {"16_sensr2", "alrf2", "hiprobr2"},
        {"16_sensr3", "alrf3", "hiprobr3"},  {"16_sensr4", "alrf4", "hiprobr4"},
        {"16_sensr5", "alrf5", "hiprobr5"},  {"16_sensr6", "alrf6", "hiprobr6"},
        {"16_sensr7", "alrf7", "hiprobr7"},  {"16_sensr8", "alrf8", "hiprobr8"},
        {"16_sensr9", "alrf9", "hiprobr9"},  {"16_sensor", "aluw", "hiuw"}};
    // Alarm pages with their probe rows.
    const std::pair<const char*, std::pair<int, int>> alarmPages[] = {
        {"co2", {0, 20}},    {"humid", {0, 20}},  {"press", {0, 20}},    {"airtmp", {0, 20}},
        {"pollut", {0, 20}}, {"oxyair", {0, 20}}, {"swc", {0, 20}},      {"soiltm", {0, 20}},
        {"level", {21, 21}}, {"ocalg", {21, 21}}, {"ohealth", {21, 21}}, {"octemp", {21, 21}},
        {"ocoxy", {21, 21}}, {"ph", {21, 21}}};
    // The bounds are both included. Rows 0 to 20 are all the probes but the last, and the pages
    // about the ocean's water ask for row 21, that last probe, alone.
    for (const auto& [name, rows] : alarmPages) {
        const ReadPage& page = Page(name);
        EXPECT_TRUE(page.HasImage("warn")) << name;
        for (int r = rows.first; r <= rows.second; ++r)
            EXPECT_TRUE(page.HasImage(probes[r][1])) << name << " " << probes[r][1];
    }
    // Readouts: bar picture (the console copies it into a 3-wide surface) and text rectangle.
    struct Readout {
        const char* page;
        const char* bar;
        uint32_t height;
        int32_t right, bottom;
    };
    const Readout readouts[] = {
        {"ph", "phbar", 46, 427, 458},       {"co2", "co2bar", 46, 172, 388},
        {"humid", "humbar", 51, 244, 437},   {"press", "presbar", 51, 284, 455},
        {"airtmp", "airbar", 51, 316, 462},  {"pollut", "pollbar", 51, 426, 380},
        {"oxyair", "oxybar", 46, 400, 462},  {"swc", "swcbar", 51, 271, 457},
        {"soiltm", "soilbar", 51, 316, 462}, {"level", "levbar", 46, 181, 388},
        {"ocalg", "clarbar", 51, 219, 456},  {"ohealth", "salbar", 51, 285, 455},
        {"octemp", "octbar", 51, 308, 462},  {"ocoxy", "ocoxbar", 46, 381, 364},
        {"xtemp", "", 0, 139, 441},          {"xwind", "", 0, 274, 470},
        {"xsun", "", 0, 377, 441},           {"rain", "", 0, 139, 441},
        {"wind", "", 0, 294, 418},           {"light", "", 0, 377, 441}};
    for (const Readout& r : readouts) {
        const ReadPage& page = Page(r.page);
        EXPECT_TRUE(page.HasGroup(17)) << r.page;
        // Every readout page carries all 22 probes, whatever it measures, unlike the alarm images,
        // which depend on the page.
        for (const auto& probe : probes) {
            EXPECT_NE(page.Hotspot(probe[0]), nullptr) << r.page << " " << probe[0];
            EXPECT_TRUE(page.HasImage(probe[2])) << r.page << " " << probe[2];
        }
        // An empty name marks a page that shows its value as text without a bar. Asking for an
        // image of that name would fail for no reason.
        if (*r.bar != '\0') {
            ASSERT_TRUE(page.HasImage(r.bar)) << r.page;
            ImageRecord image;
            // An ornament holds only the number of its image, so the size has to be fetched from
            // the image record. The assertion before it makes sure that the ornament exists.
            page.block.GetImage(page.Image(r.bar).imageNumber, image);
            EXPECT_EQ(image.height, r.height) << r.page;
            // The copy takes three columns, so a narrower picture would not fill it; a wider one
            // is fine.
            EXPECT_GE(image.width, 3u) << r.page;
        }
    }
    for (const char* range : {"rangea", "rangeb", "rangec"})
        EXPECT_TRUE(Page("co2").HasImage(range));
    for (const char* weather : {"xtemp", "xwind", "xsun"}) {
        // Each weather page numbers its images after its own name: xtemp1, xtemp2 and xtemp3.
        for (int k = 1; k <= 3; ++k)
            EXPECT_TRUE(Page(weather).HasImage(weather + std::to_string(k))) << weather << k;
    }
    // Light groups: the lights of the rows, the group's items and a switch that shows it.
    const char* lights[103] = {
        "hiahs1on",   "hiaho1on",   "hiahe1on",   "hiahr1on",   "hiseals1on", "hiseals2on",
        "hisealo1on", "hiseale1on", "hiseale2on", "hisealr1on", "hivents1on", "hivents2on",
        "hivento1on", "hivente1on", "hivente2on", "hiventr1on", "hiventr2on", "hialgon",
        "hibubon",    "hicfans1on", "hicfans2on", "hicfans3on", "hicfano1on", "hicfano2on",
        "hicfano3on", "hicfane1on", "hicfane2on", "hicfane3on", "hicfanr1on", "hicfanr2on",
        "hicfanr3on", "hifilts1on", "hifilts2on", "hifilts3on", "hifilte1on", "hifilte2on",
        "hifilte3on", "hifiltr1on", "hifiltr2on", "hifiltr3on", "hiheats1on", "hiheato1on",
        "hiheate1on", "hiheatr1on", "himistr1on", "himistr2on", "himistr3on", "hioxyon",
        "hirains1on", "hirains2on", "hirains3on", "hiraino1on", "hiraine1on", "hiraine2on",
        "hiraine3on", "hirainr1on", "hirainr2on", "hirainr3on", "hisprs1on",  "hispro1on",
        "hispre1on",  "hisprr1on",  "hisprh1on",  "hitideon",   "hiuvs1on",   "hiuvo1on",
        "hiuve1on",   "hiuvr1on",   "hiuvh1on",   "hiwaveon",   "hisoils1on", "hisoils2on",
        "hisoils3on", "hisoile1on", "hisoile2on", "hisoile3on", "hisoilr1on", "hisoilr2on",
        "hisoilr3on", "hiairsoon",  "hiairseon",  "hiairsron",  "hiairoson",  "hiairoeon",
        "hiairoron",  "hiaireson",  "hiaireoon",  "hiaireron",  "hiairrson",  "hiairroon",
        "hiairreon",  "hiutilsoon", "hiutilseon", "hiutilsron", "hiutiloson", "hiutiloeon",
        "hiutiloron", "hiutileson", "hiutileoon", "hiutileron", "hiutilrson", "hiutilroon",
        "hiutilreon"};
    // A run of rows in the lights array, first and last included, that one page shows as one
    // group. The same run may appear for several pages.
    struct LightGroup {
        const char* page;
        int first, last;
        uint32_t group;
    };
    // For example, {"pollut", 4, 9, 18} asks the page pollut for the six images hiseals1on to
    // hisealr1on, for an item of group 18 and for a switch to that group. The indices depend on
    // the order of the lights array.
    const LightGroup groups[] = {
        {"pollut", 0, 3, 5},     {"air", 0, 3, 5},      {"pollut", 4, 9, 18},
        {"air", 4, 9, 18},       {"air", 10, 16, 1},    {"watpur", 17, 17, 7},
        {"ocalg", 17, 17, 7},    {"ocoxy", 18, 18, 6},  {"air", 18, 18, 6},
        {"wind", 19, 30, 14},    {"air", 19, 30, 14},   {"watpur", 31, 39, 9},
        {"swc", 31, 39, 9},      {"rain", 31, 39, 9},   {"airtmp", 40, 43, 4},
        {"soiltm", 40, 43, 4},   {"air", 40, 43, 4},    {"octemp", 40, 43, 4},
        {"watpur", 44, 46, 1},   {"humid", 44, 46, 1},  {"oxyair", 47, 47, 3},
        {"air", 47, 47, 3},      {"watpur", 48, 57, 6}, {"swc", 48, 57, 6},
        {"humid", 48, 57, 6},    {"airtmp", 48, 57, 6}, {"pollut", 48, 57, 6},
        {"rain", 48, 57, 6},     {"watpur", 58, 62, 8}, {"watpur", 63, 63, 10},
        {"ohealth", 63, 63, 10}, {"watpur", 64, 68, 3}, {"watpur", 69, 69, 11},
        {"ohealth", 69, 69, 11}, {"ocoxy", 69, 69, 11}, {"wind", 70, 78, 2},
        {"airtmp", 70, 78, 2},   {"pollut", 70, 78, 2}, {"soiltm", 70, 78, 2},
        {"air", 70, 78, 2},      {"pollut", 79, 90, 0}, {"air", 79, 90, 0},
        {"oxyair", 79, 90, 0},   {"airtmp", 79, 90, 0}, {"watpur", 91, 102, 14}};
    for (const LightGroup& g : groups) {
        const ReadPage& page = Page(g.page);
        for (int k = g.first; k <= g.last; ++k)
            EXPECT_TRUE(page.HasImage(lights[k])) << g.page << " " << lights[k];
        EXPECT_TRUE(page.HasGroup(g.group)) << g.page << " group " << g.group;
        const auto hotspots = page.Hotspots();
        EXPECT_TRUE(std::any_of(hotspots.begin(), hotspots.end(),
                                [&](const HotspotRecord& h) {
                                    // The switch may show other groups as well; only the bit of
                                    // this one is tested. Without such a hotspot the lights would
                                    // be on the page but could not be turned on.
                                    return h.action.verb == kVerbSetGroups &&
                                           (h.action.p[0] & (1u << g.group)) != 0;
                                }))
            << g.page << " cannot show group " << g.group;
    }
}

// Covers the pages whose items are found by name alone. Where a row or picture can also be
// clicked, an image and a hotspot must share the name, and both are checked.
TEST_F(ConsolePublicationTest, StatusAccessAndListPagesCarryTheirItems)
{
    const ReadPage& menu = Page("menuscreen");
    for (const char* image :
         {"evoded",    "evody",     "evorej",  "evohealth", "rfded",     "rfdy",    "rfrej",
          "rfhealth",  "savded",    "savdy",   "savrej",    "savhealth", "ocded",   "ocdy",
          "ocrej",     "ochealth",  "biogood", "biobad",    "okpower",   "nopower", "reservebar",
          "powconbar", "powgenbar", "ewait",   "ewaitoff",  "numail"})
        EXPECT_TRUE(menu.HasImage(image)) << image;
    // The same width of 151 as on the panels, here measured against the full screen.
    for (const char* bar : {"reservebar", "powconbar", "powgenbar"})
        EXPECT_LE(menu.Image(bar).x + 151, 640) << bar;

    const char* cels[28] = {"s1",    "s2",  "s3",  "s4",  "s5",  "s6",  "s7",  "s8",  "s9", "o1",
                            "ocean", "db1", "db3", "db4", "db5", "db6", "db7", "db9", "ce", "r1",
                            "r2",    "r3",  "r4",  "r5",  "r6",  "r7",  "r8",  "r9"};
    // Each of the 28 names is joined with three endings, so s1 asks for s1d, s1u and s1h, and the
    // page has to hold 84 images in all.
    for (const char* cel : cels) {
        for (const char* state : {"d", "u", "h"})
            EXPECT_TRUE(Page("health").HasImage(std::string(cel) + state)) << cel << state;
    }
    for (const char* pod : {"podrf", "podsav", "podevo", "podoc", "podhouse"}) {
        EXPECT_TRUE(Page("pod").HasImage(pod)) << pod;
        EXPECT_NE(Page("pod").Hotspot(pod), nullptr) << pod;
    }
    for (const char* image : {"almhilite", "almtext", "hoghilite", "hogtext"})
        EXPECT_TRUE(Page("species").HasImage(image)) << image;
    for (const char* action : {"hotalmond", "hothog", "hotspot"})
        EXPECT_NE(Page("species").Hotspot(action), nullptr) << action;
    for (const char* item : {"bolder", "extra"}) {
        EXPECT_TRUE(Page("emailin").HasImage(item)) << item;
        EXPECT_NE(Page("emailin").Hotspot(item), nullptr) << item;
    }
    EXPECT_TRUE(Page("emailin").HasGroup(17));

    // The alarm and fault lists: a row image and a hotspot of the same name for every row.
    std::vector<std::string> alarmRows, faultRows;
    // Joins one stem with each ending, so "alutil" with "s1" gives alutils1. An empty stem lets
    // whole names through for the rows that fit no family.
    const auto add = [](std::vector<std::string>& rows, const std::string& stem,
                        std::initializer_list<const char*> tails) {
        for (const char* tail : tails) rows.push_back(stem + tail);
    };
    add(alarmRows, "alsump", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"});
    add(alarmRows, "alutil", {"s1", "o1", "e1", "r1"});
    add(alarmRows, "alcond", {"s1", "o1", "e1", "r1"});
    add(alarmRows, "aluv", {"s1", "o1", "e1", "r1", "h1"});
    add(alarmRows, "alosm", {"s1", "o1", "e1", "r1"});
    add(alarmRows, "alair", {"s1", "o1", "e1", "r1"});
    add(alarmRows, "alsrain", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    add(alarmRows, "", {"alsoc1", "alsevo1"});
    add(alarmRows, "alssav", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    add(alarmRows, "", {"aluw"});
    add(faultRows, "brfil", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"});
    add(faultRows, "bruv", {"s1", "o1", "e1", "r1", "h1"});
    add(faultRows, "brosm", {"s1", "o1", "e1", "r1"});
    add(faultRows, "brrain", {"s1", "s2", "s3", "o1", "e1", "e2", "e3", "r1", "r2", "r3"});
    add(faultRows, "brspr", {"s1", "o1", "e1", "r1", "h1"});
    add(faultRows, "brmist", {"r1", "r2", "r3"});
    add(faultRows, "", {"bralg", "brtide", "brwave"});
    add(faultRows, "brsoil", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"});
    add(faultRows, "brheat", {"s1", "o1", "e1", "r1"});
    add(faultRows, "", {"brbub"});
    add(faultRows, "brcfan",
        {"s1", "s2", "s3", "o1", "o2", "o3", "e1", "e2", "e3", "r1", "r2", "r3"});
    add(faultRows, "brsrain", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    add(faultRows, "", {"brsoc1", "brsevo1"});
    add(faultRows, "brssav", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // The totals guard the lists themselves: a row dropped by mistake would otherwise only make
    // the test check less. Adding or removing a row means changing the number too.
    ASSERT_EQ(alarmRows.size(), 51u);
    ASSERT_EQ(faultRows.size(), 85u);
    // Both lists go through the same checks. The pairs hold copies of the rows and live until the
    // loop has ended.
    for (const auto& [list, rows] :
         {std::pair{"alarmlev", alarmRows}, std::pair{"alarmbrk", faultRows}}) {
        const ReadPage& page = Page(list);
        for (const std::string& row : rows) {
            EXPECT_TRUE(page.HasImage(row)) << list << " " << row;
            EXPECT_NE(page.Hotspot(row), nullptr) << list << " " << row;
        }
        for (const char* arrow : {"left", "right"}) {
            EXPECT_TRUE(page.HasImage(arrow)) << list;
            EXPECT_NE(page.Hotspot(arrow), nullptr) << list;
        }
    }
}

// The boxes are fixed here and not read from the page, so moving one in the pages' layout means
// moving it here too.
TEST_F(ConsolePublicationTest, TextBoxesOfTheAccessPagesLieOnTheirPages)
{
    // The typed text's boxes: inside the page, clear of every hotspot.
    const std::pair<const char*, sample::Box> boxes[] = {{"initial", {175, 293, 283, 306}},
                                                         {"emailpw", {330, 172, 439, 186}},
                                                         {"synthpw", {330, 172, 439, 186}}};
    for (const auto& [name, box] : boxes) {
        const ReadPage& page = Page(name);
        EXPECT_LE(box.right, int32_t(page.Width()));
        EXPECT_LE(box.bottom, int32_t(page.Height()));
        for (const HotspotRecord& h : page.Hotspots()) {
            // The comparisons are strict, so a mere shared edge counts as touching. For the box
            // that starts at x 175 a hotspot ending at 174 is apart and one ending at 175 is not.
            // The layout test is more lenient between two hotspots.
            const bool apart = h.right < box.left || h.left > box.right || h.bottom < box.top ||
                               h.top > box.bottom;
            EXPECT_TRUE(apart) << name << " " << h.szName;
        }
    }
}

// Counts the entries that match each listed colour. Exactly one is wanted: with none the colour
// could not be shown, and with two a search by colour could give either index.
TEST(ConsoleMediaTest, PaletteHoldsTheSevenColoursOnceEach)
{
    const plat::Palette palette = con::ConsolePalette();
    const uint8_t colours[][3] = {{255, 255, 255}, {247, 247, 247}, {0, 255, 255},
                                  {206, 206, 206}, {165, 140, 140}, {162, 190, 165},
                                  {231, 231, 231}, {0, 0, 0}};
    for (const auto& c : colours) {
        const auto count = std::count_if(palette.begin(), palette.end(), [&](const auto& e) {
            return e.r == c[0] && e.g == c[1] && e.b == c[2];
        });
        // The int casts make the message print numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(count, 1) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    }
}

// Writes the publication into an empty directory and reads its palette, cursors and sounds back,
// the cursors and waves through the engine's own readers.
TEST(ConsoleMediaTest, WritesItsFilesWhereTheConsoleLooksAndTheyRead)
{
    vivtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(con::WriteConsolePublication(dir.path(), "", &error)) << error;

    const std::string palette = dir.read("VIVDATA/VIVARN4.PAL");
    // 24 bytes of headers and 256 entries of 4 bytes make 24 + 1024 = 1048.
    ASSERT_EQ(palette.size(), 1048u);
    EXPECT_EQ(palette.substr(0, 4), "RIFF");
    // Entries start at byte 24 with red, green and blue in turn, so 24 + 4 * 3 + 1 = 37 is the
    // green of entry 3, the transparent index.
    EXPECT_EQ(static_cast<uint8_t>(palette[24 + 4 * 3 + 1]), 255);  // the key's green

    // Both cursors read as the console reads them, as 8-bit pictures, and of one size.
    plat::MapDrive('E', dir.path());
    uint32_t sizes[2][2] = {};
    const char* cursors[2] = {"E:\\VIVDATA\\CURSORS\\VN4ARROW.BMP",
                              "E:\\VIVDATA\\CURSORS\\VN4HAND.BMP"};
    for (int k = 0; k < 2; ++k) {
        void* dib = Load8BitDib(cursors[k], &sizes[k][0], &sizes[k][1]);
        EXPECT_NE(dib, nullptr) << cursors[k];
        // The picture belongs to the caller and came from the engine's memory, so it has to go
        // back through the engine's own function.
        EngineFree(dib);
    }
    // Drive mappings hold for the whole process while the directory lives only for this test, so
    // they are dropped before a later test can run into them.
    plat::UnmapAllDrives();
    EXPECT_GT(sizes[0][0], 0u);
    // Both cursors need the same width and height. The check before it rules out that they agree
    // only because neither was loaded and both sizes are still 0.
    EXPECT_EQ(sizes[0][0], sizes[1][0]);
    EXPECT_EQ(sizes[0][1], sizes[1][1]);

    // The 14 one-shots, 7 loops and the welcome: each a wave file with sound in it.
    std::vector<std::string> sounds;
    for (const char* name : con::kOneShotNames)
        sounds.push_back(std::string("vn4sound/") + name + ".wav");
    for (const char* name : con::kLoopNames)
        sounds.push_back(std::string("vn4sound/loops/") + name + ".wav");
    sounds.push_back("vn4sound/welcome.wav");
    // 14 + 7 + 1; it fails when a name is added to either list without a look at this test.
    ASSERT_EQ(sounds.size(), 22u);
    for (const std::string& sound : sounds) {
        const std::string bytes = dir.read("VIVTIME/" + sound);
        uint32_t dataSize = 0;
        plat::WaveFormat format{};
        const uint8_t* data = nullptr;
        EXPECT_TRUE(
            ParseWaveFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                          dataSize, format, data))
            << sound;
        // More than 100 bytes of samples are wanted, so a file with valid headers and next to no
        // sound does not pass.
        EXPECT_GT(dataSize, 100u) << sound;
    }
    const std::string names[] = {"Synth7",   "MousClk5", "TekBip41", "Synth10",  "Blip9",
                                 "Stab3",    "blip20",   "Synth8",   "TekBip12", "TekBip23",
                                 "TekBip77", "TekBip59", "TekBip7",  "TekBip70"};
    // Compares place by place, so the order is fixed as well as the set. Sorting the names or
    // inserting one in the middle fails here.
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(names[i], con::kOneShotNames[i]);
    const std::string loops[] = {"airhiss", "cfan", "hum", "power", "water", "wind", "rain"};
    for (size_t i = 0; i < std::size(loops); ++i) EXPECT_EQ(loops[i], con::kLoopNames[i]);
}

TEST(ConsoleMediaTest, LoopsJoinWithoutAJump)
{
    // The last sample of each loop lies close to its first: played round, no click.
    for (uint32_t n = 1; n <= 7; ++n) {
        const pubwriter::Wav loop = con::ConsoleLoop(n);
        // Fatal, because front and back are undefined on an empty vector.
        ASSERT_GT(loop.data.size(), 1000u) << n;
        // Widened to int, so the difference can be negative before abs takes it. A step of up to
        // 24 out of 255 is let through.
        EXPECT_LE(std::abs(int(loop.data.front()) - int(loop.data.back())), 24) << n;
    }
}

// Reads four bytes through memcpy, which works at odd offsets such as the BMP header's. The value
// comes out in the host's byte order, so this expects a little-endian machine, and the caller
// makes sure that at + 4 lies within the string.
uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Runs the page renderer as a separate program on a freshly written publication and inspects the
// BMP it leaves: the size from the headers and one pixel's palette index for each page.
TEST(ConsoleRenderTest, RenderPagePaintsConsolePagesAtTheirOwnSize)
{
    vivtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(con::WriteConsolePublication(dir.path(), "", &error)) << error;
    struct Shot {
        const char* page;
        uint32_t width, height;
        int32_t x, y;  // a pixel and the index it shows
        uint8_t index;
    };
    // The sizes differ on purpose: full screens, a page larger than the screen, and panels whose
    // width is no multiple of four, which brings the padding of the rows into play.
    const Shot shots[] = {
        {"initial", 640, 480, 200, 300, con::kWhite},          // the log-in box
        {"emailpw", 640, 480, 400, 180, con::kOffWhite},       // the password box
        {"ATMZ", 640, 480, 240, 250, con::kKey},               // the window, found without case
        {"atmzoom", 1489, 932, 50, 50, con::kSlateRamp + 40},  // the zoom page's own size
        {"panelasav", 198, con::kUnitPanelHeight, 100, 10, con::kNavy},  // a panel's title strip
        {"hsav", 220, con::kUnitPanelHeight, 1, 1, con::kNavy},
        {"specpod", 198, 240, 100, 10, con::kNavy},
    };
    for (const Shot& s : shots) {
        const std::string out = dir.file(std::string(s.page) + ".bmp");
        // The command goes through the shell, so the paths stand in single quotes. Only standard
        // output is thrown away; error messages still reach the test's log.
        const std::string command = std::string(RENDER_PAGE_EXE) + " '" +
                                    dir.file("VIVDATA/VIVARN4.DAT") + "' " + s.page + " '" + out +
                                    "' --palette '" + dir.file("VIVDATA/VIVARN4.PAL") +
                                    "' --console > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << s.page;
        const std::string bmp = dir.read(std::string(s.page) + ".bmp");
        // The file header of 14 bytes and the info header of 40 come first. Fatal, as the reads
        // below lie within them.
        ASSERT_GT(bmp.size(), 54u) << s.page;
        EXPECT_EQ(U32At(bmp, 18), s.width) << s.page;
        EXPECT_EQ(U32At(bmp, 22), s.height) << s.page;
        // BMP rows are padded to a multiple of four bytes: 198 becomes 200 and 1489 becomes 1492,
        // while 640 stays as it is.
        const uint32_t stride = (s.width + 3) & ~3u;
        // Bytes 10 to 13 say where the pixels start, and the rows are stored from the bottom up.
        // Pixel (200, 300) of a 640 by 480 page is in stored row 480 - 1 - 300 = 179, that is 179
        // * 640 + 200 = 114760 bytes after the start.
        const size_t at = U32At(bmp, 10) + size_t(s.height - 1 - s.y) * stride + size_t(s.x);
        EXPECT_EQ(static_cast<uint8_t>(bmp[at]), s.index) << s.page;
    }
}

// A small book of two pages the refusals are tried on.
std::vector<pubwriter::Page> TwoPages()
{
    con::Book book("");
    con::Draft first(book.Font(), "initial", 640, 480, con::kWhite);
    // Added before the panel's hotspot, so it is hotspots[0] of the first page and topanel is
    // hotspots[1]. The damage cases address both by these indices; keep the order.
    first.ExitButton();
    first.Hotspot("topanel", sample::Box{10, 10, 50, 50}, con::OpenPanel("panel"), 2);
    book.Add(first);
    con::Draft panel(book.Font(), "panel", 198, 300, con::kWhite);
    // Names its target, and the book turns the name into a page number. It is the only hotspot of
    // the second page, which the cases about bad jumps change.
    panel.Hotspot("back", sample::Box{10, 10, 50, 50}, con::Jump("initial"), 2);
    book.Add(panel);
    return book.Finish();
}

// Takes a book that is accepted, breaks one rule at a time and expects a refusal with a message
// and no file.
TEST(ConsoleWriterTest, RefusesWhatTheConsoleWouldRefuse)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*damage)(std::vector<pubwriter::Page>&);
    };
    // Each bad value lies just past its limit where there is one: page 3 in a book of two, x 443
    // for a panel 198 wide, a name of 11 letters where 10 are allowed. INITIAL shows that case
    // does not make two names different.
    const Case cases[] = {
        {"hotspot name of 12", [](auto& p) { p[0].hotspots[0].name = "twelvechars1"; }},
        {"ornament name of 12", [](auto& p) { p[0].ornaments[0].name = "twelvechars1"; }},
        {"page name of 11", [](auto& p) { p[1].name = "elevenchars"; }},
        {"sound word 15", [](auto& p) { p[0].hotspots[0].button = 15; }},
        {"jump to page 0", [](auto& p) { p[1].hotspots[0].action.p[0] = 0; }},
        {"jump past the last page", [](auto& p) { p[1].hotspots[0].action.p[0] = 3; }},
        {"verb 16", [](auto& p) { p[0].hotspots[0].action.verb = 16; }},
        {"two pages of one name", [](auto& p) { p[1].name = "INITIAL"; }},
        {"panel off the screen", [](auto& p) { p[0].hotspots[1].action.p[1] = 443; }},
        {"main page of 640 x 400", [](auto& p) { p[0].height = 400; }},
        {"unit name of 11", [](auto& p) { p[0].hotspots[1].name = "elevenchars"; }},
    };
    vivtest::TempDir dir;
    std::string error;
    // The undamaged book has to pass first; otherwise every refusal below could have some other
    // cause than the damage.
    ASSERT_TRUE(con::WriteConsolePages(dir.file("OK.DAT"), TwoPages(), &error)) << error;
    for (const Case& c : cases) {
        // Built anew for each case, so that the damage of one does not carry over into the next.
        std::vector<pubwriter::Page> pages = TwoPages();
        c.damage(pages);
        // The string is shared by all cases. Without this an old message would satisfy the check
        // that an error was given.
        error.clear();
        EXPECT_FALSE(con::WriteConsolePages(dir.file("BAD.DAT"), pages, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // All cases use the same file name, so the file must be missing after each one. The pages
        // have to be checked before anything is opened for writing.
        EXPECT_FALSE(std::ifstream(dir.file("BAD.DAT")).good()) << c.what << ": written anyway";
    }
    // A page named nowhere leaves the action's page at 0, which is refused.
    con::Book book("");
    con::Draft lone(book.Font(), "initial", 640, 480, con::kWhite);
    lone.ExitButton();
    lone.Hotspot("nowhere", sample::Box{10, 10, 50, 50}, con::Jump("missing"), 2);
    book.Add(lone);
    EXPECT_FALSE(con::WriteConsolePages(dir.file("BAD.DAT"), book.Finish(), &error));
    // The message has to name the hotspot at fault, so that the writer of a page can find it.
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

TEST(ConsoleSampleTest, HomePageOpensTheConsoleAndTheSettingsHoldTheAccessTexts)
{
    // Page numbers start at 1, hence the subtraction. The page is copied because the vector it
    // comes from is gone after this line.
    const pubwriter::Page home = sample::SamplePages()[sample::kHomePage - 1];
    const auto button = std::find_if(home.hotspots.begin(), home.hotspots.end(),
                                     [](const auto& h) { return h.name == "console"; });
    // Fatal, since the iterator is followed on the next line.
    ASSERT_NE(button, home.hotspots.end());
    EXPECT_EQ(button->action.verb, 15u);

    vivtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(sample::WriteSampleSettings(dir.file("settings"), dir.path(), &error)) << error;
    // A new store opened on the written file, so the values are read back from disk and not from
    // the writer.
    plat::SettingsStore store(dir.file("settings"));
    const std::pair<const char*, const char*> texts[] = {{"ConsoleLoginText", "GREENHOUSE"},
                                                         {"ConsoleEmailText", "LETTERS"},
                                                         {"ConsoleSynthText", "MELODY"}};
    for (const auto& [setting, text] : texts) {
        // Typed texts hold at most 16 capitals, digits and spaces.
        EXPECT_LE(std::strlen(text), 16u);
        // Checks the texts of this table against what can be typed; an access text with a small
        // letter could not be entered by a player.
        for (const char* c = text; *c != '\0'; ++c)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(*c)) || std::isdigit(*c) ||
                        *c == ' ');
        plat::SettingValue value;
        // Fatal, because a value that was not found has no text worth comparing.
        ASSERT_TRUE(store.QueryValue("Software\\Quorvane\\Vivarn\\1.0", setting, value)) << setting;
        EXPECT_EQ(value.Text(), text);
    }
}

}  // namespace
