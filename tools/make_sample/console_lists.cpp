// The detail panels the technical actions open, the power terminals and the two lists of
// features: those in alarm ("alarmlev") and those broken ("alarmbrk").
#include <string>

#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// Opened at kPanelX, 442, a panel this wide ends exactly at the main page's right edge, 640; a
// wider one would be refused there.
constexpr int32_t kSpecWidth = 198;
// Opened at kUnitPanelY, 40, a list ends at 380, clear of the footer at 436.
constexpr int32_t kListHeight = 340;

// The common ground of the panels here: a white page with a navy frame, a title bar and a close
// button. The caller adds its own content and hands the draft to the book.
Draft PanelDraft(Book& book, const std::string& name, const std::string& title, int32_t height)
{
    Draft d(book.Font(), name, kSpecWidth, height, kWhite);
    d.Backdrop().Frame(Box{0, 0, kSpecWidth, height}, kNavy, 2);
    // The bar must be painted before the title and the button, which lie on top of it. The white
    // title would not show on the white page.
    d.Backdrop().Fill(Box{0, 0, kSpecWidth, 20}, kNavy);
    d.Label(6, 2, title, 13, kWhite);
    // Spans 174 to 194 across and 2 to 18 down, so it stays inside the bar of 20 rows.
    d.Button("close", "X", Box{kSpecWidth - 24, 2, kSpecWidth - 4, 18}, ClosePanel());
    return d;
}

void AppendSpecPages(Book& book)
{
    // The bound must match the entries: a larger one would leave null pointers at the end, which
    // cannot be turned into the strings PanelDraft takes. Names are limited to kMaxPageName
    // characters.
    const char* details[27][2] = {{"specah", "Air hatches"},     {"speclock", "Seals"},
                                  {"specair", "Lungs"},          {"specvent", "Vents"},
                                  {"specalg", "Algae scrubber"}, {"specbub", "Bubbler"},
                                  {"speccfan", "Mixer fans"},    {"speccond", "Condensers"},
                                  {"specsump", "Sumps"},         {"specfilt", "Scrubbers"},
                                  {"specheat", "Heaters"},       {"specmist", "Misters"},
                                  {"specoxy", "Oxygen store"},   {"specpod", "Pod"},
                                  {"specres", "Power reserve"},  {"specrain", "Rain machines"},
                                  {"specosm", "Osmosis"},        {"specsfan", "Soil fans"},
                                  {"specsol", "Solar"},          {"specsprk", "Sprinklers"},
                                  {"specsub", "Sub tanks"},      {"specterm", "Terminals"},
                                  {"spectide", "Tide machine"},  {"specutil", "Utilities"},
                                  {"specuv", "UV purifiers"},    {"specwave", "Wave machine"},
                                  {"specwind", "Windmill"}};
    for (const auto& detail : details) {
        Draft d = PanelDraft(book, detail[0], detail[1], 240);
        d.Label(8, 30, "Technical data", 12, kNavy);
        // Six bars of differing length, the same on each page. k * 5 % 7 gives 0, 5, 3, 1, 6, 4,
        // so the widths are 40, 155, 109, 63, 178 and 132; the longest ends at 186, inside the
        // panel's 198.
        for (int32_t k = 0; k < 6; ++k)
            d.Backdrop().Fill(Box{8, 56 + 22 * k, 8 + 40 + 23 * ((k * 5) % 7), 66 + 22 * k},
                              kSlateRamp + 20);
        book.Add(d);
    }
}

void AppendTerminals(Book& book)
{
    // Page name, title and number of rows; the last is text because the array holds strings, and
    // std::stoi throws if it is not a number.
    const char* terminals[5][3] = {{"termsav", "Savannah power", "9"},
                                   {"termoc", "Ocean power", "10"},
                                   {"termevo", "Dead biome power", "9"},
                                   {"termrf", "Rainforest power", "10"},
                                   {"termhouse", "House power", "2"}};
    for (const auto& t : terminals) {
        // Tall enough for ten rows: the tenth frame ends at 85 + 16 * 9 + 16 = 245, while an
        // eleventh would end at 261, past the panel's 260.
        Draft d = PanelDraft(book, t[0], t[1], 260);
        // The console writes row i's usage into (2, 86 + 16 i, 48, 100 + 16 i).
        const int32_t rows = std::stoi(t[2]);
        for (int32_t i = 0; i < rows; ++i) {
            // One pixel outside the area the console writes, so that its text does not overwrite
            // the frame.
            d.Backdrop().Frame(Box{1, 85 + 16 * i, 49, 101 + 16 * i}, kNavy, 1);
            d.Label(54, 86 + 16 * i, "machines " + std::to_string(i + 1), 11, kGaugeInk);
        }
        book.Add(d);
    }
}

// A list page: a row image and hotspot per feature (the console moves the flagged ones into
// place and pages through them), "left" and "right", and the page text's place.
void AppendList(Book& book, const char* name, const char* title,
                const std::vector<std::string>& rows)
{
    Draft d = PanelDraft(book, name, title, kListHeight);
    // The place of the page text, between the "left" button, which ends at 50, and the "right"
    // one, which starts at 154.
    d.Backdrop().Frame(Box{56, 62, 149, 82}, kNavy, 1);
    for (const std::string& row : rows) {
        Canvas line(170, 11, kOffWhite);
        d.Label(line, 2, -2, row, 10, kRedInk);
        // Every row starts hidden at the same spot, and its image and hotspot share one name and
        // one area of 170 by 11.
        d.Image(row, line, 14, 88, true, false);
        // Disabled like its image is hidden; enabled rows stacked here would be refused by
        // CheckConsolePages as overlapping.
        d.Hotspot(row, Box{14, 88, 184, 99}, Named(), kClickSound, true);
    }
    d.ItemButton("left", "<", Box{14, 62, 50, 82}, Named(), kClickSound, true);
    d.ItemButton("right", ">", Box{154, 62, 190, 82}, Named(), kClickSound, true);
    book.Add(d);
}

// Joins each stem with each of its tails, in order: "alsump" with s123 gives "alsumps1" to
// "alsumpr3". An empty tail yields the bare stem, as for "aluw", whereas an empty list of tails
// would yield no row. Results must fit kMaxItemName, as they name ornaments and hotspots.
std::vector<std::string> Expand(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
{
    std::vector<std::string> rows;
    for (const auto& [stem, tails] : groups)
        for (const std::string& tail : tails) rows.push_back(stem + tail);
    return rows;
}

}  // namespace

void AppendListPages(Book& book)
{
    // The order of these calls fixes the page order in the book, and with it the numbers
    // Book::Finish gives out; links go by name and follow a change.
    AppendSpecPages(book);
    AppendTerminals(book);
    const std::vector<std::string> s123 = {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"};
    const std::vector<std::string> soer = {"s1", "o1", "e1", "r1"};
    const std::vector<std::string> nine = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // 51 rows in all, in the order written, which is also the order of the page's images and
    // hotspots.
    AppendList(book, "alarmlev", "Alarms",
               Expand({{"alsump", s123},
                       {"alutil", soer},
                       {"alcond", soer},
                       {"aluv", {"s1", "o1", "e1", "r1", "h1"}},
                       {"alosm", soer},
                       {"alair", soer},
                       {"alsrain", nine},
                       {"alsoc", {"1"}},
                       {"alsevo", {"1"}},
                       {"alssav", nine},
                       {"aluw", {""}}}));
    // 85 rows, built the same way; stems that take the tails in a set of their own spell them out.
    AppendList(book, "alarmbrk", "Faults",
               Expand({{"brfil", s123},
                       {"bruv", {"s1", "o1", "e1", "r1", "h1"}},
                       {"brosm", soer},
                       {"brrain", {"s1", "s2", "s3", "o1", "e1", "e2", "e3", "r1", "r2", "r3"}},
                       {"brspr", {"s1", "o1", "e1", "r1", "h1"}},
                       {"brmist", {"r1", "r2", "r3"}},
                       {"bralg", {""}},
                       {"brtide", {""}},
                       {"brwave", {""}},
                       {"brsoil", s123},
                       {"brheat", soer},
                       {"brbub", {""}},
                       {"brcfan",
                        {"s1", "s2", "s3", "o1", "o2", "o3", "e1", "e2", "e3", "r1", "r2", "r3"}},
                       {"brsrain", nine},
                       {"brsoc", {"1"}},
                       {"brsevo", {"1"}},
                       {"brssav", nine}}));
}

}  // namespace sample::console
