// TCConsolePage: the panel pages of the engine's own making: the power terminals (the summed
// power usage of a biome's machines, kind by kind) and the paged lists of the features in alarm
// and of the broken ones.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/media/sprite_animations.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

// One row of a list page. The page needs an image ornament and a hotspot under the same name,
// because ShowList shows, enables and moves the two together.
struct ConsoleListRow {
    const char* image;  // also the row's hotspot
    const char* feature;
    uint8_t flagged;  // set while the feature is in alarm or broken
};

namespace {

// The terminals' rows: each the sum of its features' usage.
struct TerminalRow {
    // Places not filled in the table are null, and BuildPowerTerminal skips them.
    const char* features[3];
};
// The summing and the drawing loop both run to rows, so it must equal the number of filled entries
// in row, at most 10. Entry i has its sum in stored gauge i + 1.
struct Terminal {
    const char* page;
    const char* highlight;
    uint32_t rows;
    TerminalRow row[10];
};
const Terminal kTerminals[] = {
    {"termsav",
     "hiterms1",
     9,
     {{{"fs9mixer", "fs3mixer", "fs7mixer"}},
      {{"fbs2lung"}},
      {{"fbs4revos"}},
      {{"fbs4UV"}},
      {{"fbs5scrub", "fbs3scrub", "fbs2scrub"}},
      {{"fbs3watpmp"}},
      {{"fs2rain", "fs5rain", "fs8rain"}},
      {{"fs1fan", "fs4fan", "fs7fan"}},
      {{"fsheater"}}}},
    {"termoc",
     "hitermo1",
     10,
     {{{"fomixer1", "fomixer2", "fomixer3"}},
      {{"fbo1lung"}},
      {{"fbo4revos"}},
      {{"fbo3UV"}},
      {{"fbo3algae"}},
      {{"fbo2watpmp"}},
      {{"fo1rain"}},
      {{"fbo1tide"}},
      {{"foheater"}},
      {{"fbo1wave"}}}},
    {"termevo",
     "hiterme1",
     9,
     {{{"fdbmixer1", "fdbmixer2", "fdbmixer3"}},
      {{"fbd5lung"}},
      {{"fbd3revos"}},
      {{"fbd2UV"}},
      {{"fbd1scrub", "fbd4scrub", "fbd5scrub"}},
      {{"fbd3watpmp"}},
      {{"fdbrain1", "fdbrain2", "fdbrain3"}},
      {{"fdb6fan", "fdb3fan", "fdbfan3"}},
      {{"fdbheater"}}}},
    {"termrf",
     "hitermr1",
     10,
     {{{"fr9mixer", "fr5mixer", "fr2mixer"}},
      {{"fbr2lung"}},
      {{"fbr4revos"}},
      {{"fbr3UV"}},
      {{"fbr5scrub", "fbr2scrub", "fbr1scrub"}},
      {{"fbr3watpmp"}},
      {{"fr9rain", "fr6rain", "fr1rain"}},
      {{"fr8fan", "fr3fan", "fr10fan"}},
      {{"frfheater"}},
      {{"fr9mist", "fr5mist", "fr1mist"}}}},
    {"termhouse", "hitermh1", 2, {{{"fphheater"}}, {{"fbp1UV"}}}},
};

// The flags live in the tables: every load of a list page shares them.
ConsoleListRow g_aAlarmRows[] = {
    {"alsumps1", "fbsdrain1", 0}, {"alsumps2", "fbsdrain2", 0}, {"alsumps3", "fbsdrain3", 0},
    {"alsumpe1", "fbddrain1", 0}, {"alsumpe2", "fbddrain2", 0}, {"alsumpe3", "fbddrain3", 0},
    {"alsumpr1", "fbrdrain1", 0}, {"alsumpr2", "fbrdrain2", 0}, {"alsumpr3", "fbrdrain3", 0},
    {"alutils1", "fbs3tank", 0},  {"alutilo1", "fbo2tank", 0},  {"alutile1", "fbd3tank", 0},
    {"alutilr1", "fbr3tank", 0},  {"alconds1", "fbs4cond", 0},  {"alcondo1", "fbo3cond", 0},
    {"alconde1", "fbd3cond", 0},  {"alcondr1", "fbr3cond", 0},  {"aluvs1", "fbs4UV", 0},
    {"aluvo1", "fbo3UV", 0},      {"aluve1", "fbd2UV", 0},      {"aluvr1", "fbr3UV", 0},
    {"aluvh1", "fbp1UV", 0},      {"alosms1", "fbs4revos", 0},  {"alosmo1", "fbo4revos", 0},
    {"alosme1", "fbd3revos", 0},  {"alosmr1", "fbr4revos", 0},  {"alairs1", "fbs2lung", 0},
    {"alairo1", "fbo1lung", 0},   {"alaire1", "fbd5lung", 0},   {"alairr1", "fbr2lung", 0},
    {"alsrain1", "fr1probe", 0},  {"alsrain2", "fr2probe", 0},  {"alsrain3", "fr3probe", 0},
    {"alsrain4", "fr4probe", 0},  {"alsrain5", "fr5probe", 0},  {"alsrain6", "fr6probe", 0},
    {"alsrain7", "fr7probe", 0},  {"alsrain8", "fr8probe", 0},  {"alsrain9", "fr9probe", 0},
    {"alsoc1", "fo2probe", 0},    {"alsevo1", "fdb3prob", 0},   {"alssav1", "fs1probe", 0},
    {"alssav2", "fs2probe", 0},   {"alssav3", "fs3probe", 0},   {"alssav4", "fs4probe", 0},
    {"alssav5", "fs5probe", 0},   {"alssav6", "fs6probe", 0},   {"alssav7", "fs7probe", 0},
    {"alssav8", "fs8probe", 0},   {"alssav9", "fs9probe", 0},   {"aluw", "fuwprobe", 0},
};
// Flagged rows appear on the page in table order. Some features, such as fbs4UV, stand in the
// alarm table too, but with another image name and a flag of their own, so one list does not
// disturb the other.
ConsoleListRow g_aMalfunctionRows[] = {
    {"brfils1", "fbs5scrub", 0},  {"brfils2", "fbs3scrub", 0},  {"brfils3", "fbs2scrub", 0},
    {"brfile1", "fbd1scrub", 0},  {"brfile2", "fbd4scrub", 0},  {"brfile3", "fbd5scrub", 0},
    {"brfilr1", "fbr5scrub", 0},  {"brfilr2", "fbr2scrub", 0},  {"brfilr3", "fbr1scrub", 0},
    {"bruvs1", "fbs4UV", 0},      {"bruvo1", "fbo3UV", 0},      {"bruve1", "fbd2UV", 0},
    {"bruvr1", "fbr3UV", 0},      {"bruvh1", "fbp1UV", 0},      {"brosms1", "fbs4revos", 0},
    {"brosmo1", "fbo4revos", 0},  {"brosme1", "fbd3revos", 0},  {"brosmr1", "fbr4revos", 0},
    {"brrains1", "fs2rain", 0},   {"brrains2", "fs5rain", 0},   {"brrains3", "fs8rain", 0},
    {"brraino1", "fo1rain", 0},   {"brraine1", "fdbrain1", 0},  {"brraine2", "fdbrain2", 0},
    {"brraine3", "fdbrain3", 0},  {"brrainr1", "fr9rain", 0},   {"brrainr2", "fr6rain", 0},
    {"brrainr3", "fr1rain", 0},   {"brsprs1", "fbs5sprink", 0}, {"brspro1", "fbo2sprink", 0},
    {"brspre1", "fbd2sprink", 0}, {"brsprr1", "fbr3sprink", 0}, {"brsprh1", "fbp1sprink", 0},
    {"brmistr1", "fr9mist", 0},   {"brmistr2", "fr5mist", 0},   {"brmistr3", "fr1mist", 0},
    {"bralg", "fbo3algae", 0},    {"brtide", "fbo1tide", 0},    {"brwave", "fbo1wave", 0},
    {"brsoils1", "fs1fan", 0},    {"brsoils2", "fs4fan", 0},    {"brsoils3", "fs7fan", 0},
    {"brsoile1", "fdb6fan", 0},   {"brsoile2", "fdb3fan", 0},   {"brsoile3", "fdbfan3", 0},
    {"brsoilr1", "fr8fan", 0},    {"brsoilr2", "fr3fan", 0},    {"brsoilr3", "fr10fan", 0},
    {"brheats1", "fsheater", 0},  {"brheato1", "foheater", 0},  {"brheate1", "fdbheater", 0},
    {"brheatr1", "frfheater", 0}, {"brbub", "fw3bubl", 0},      {"brcfans1", "fs9mixer", 0},
    {"brcfans2", "fs3mixer", 0},  {"brcfans3", "fs7mixer", 0},  {"brcfano1", "fomixer1", 0},
    {"brcfano2", "fomixer2", 0},  {"brcfano3", "fomixer3", 0},  {"brcfane1", "fdbmixer1", 0},
    {"brcfane2", "fdbmixer2", 0}, {"brcfane3", "fdbmixer3", 0}, {"brcfanr1", "fr9mixer", 0},
    {"brcfanr2", "fr5mixer", 0},  {"brcfanr3", "fr2mixer", 0},  {"brsrain1", "fr1probe", 0},
    {"brsrain2", "fr2probe", 0},  {"brsrain3", "fr3probe", 0},  {"brsrain4", "fr4probe", 0},
    {"brsrain5", "fr5probe", 0},  {"brsrain6", "fr6probe", 0},  {"brsrain7", "fr7probe", 0},
    {"brsrain8", "fr8probe", 0},  {"brsrain9", "fr9probe", 0},  {"brsoc1", "fo2probe", 0},
    {"brsevo1", "fdb3prob", 0},   {"brssav1", "fs1probe", 0},   {"brssav2", "fs2probe", 0},
    {"brssav3", "fs3probe", 0},   {"brssav4", "fs4probe", 0},   {"brssav5", "fs5probe", 0},
    {"brssav6", "fs6probe", 0},   {"brssav7", "fs7probe", 0},   {"brssav8", "fs8probe", 0},
    {"brssav9", "fs9probe", 0},
};

constexpr uint32_t kRowsPerPage = 19;
// Nineteen rows from 88 in steps of 12 put the last row of a full page at 304.
constexpr int32_t kListX = 14, kListTop = 88, kListStep = 12;
constexpr plat::Rect kPageTextRect{57, 63, 148, 81};
constexpr plat::ColorRef kListTextColour = plat::PaletteRgb(76, 74, 74);
constexpr uint32_t kCentredLine =
    plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix;
// The limit is for one feature, not for a row: three features at the limit make 30.0.
constexpr double kMaxPowerUsage = 10.0;

// Returns null for a page that is no terminal, and both callers check for that.
const Terminal* FindTerminal(std::string_view page)
{
    for (const Terminal& t : kTerminals)
        if (plat::EqualsNoCase(page, t.page)) return &t;
    return nullptr;
}

}  // namespace

// --- Power terminals ---------------------------------------------------------------------------

bool TCConsolePage::AddPowerUsage(const char* feature, double* row)
{
    // A failed read is the one case that returns false, and *row is then left as it was.
    double usage = 0.0;
    if (!ReadConsoleParameter(feature, FEATURE_POWER_USAGE, nullptr, &usage)) {
        ReportEngineFailure(7,
                            "VN4: Failed to get the value of parameter FEATURE_POWER_USAGE for "
                            "SylvaNox feature '%s'.",
                            feature);
        return false;
    }
    if (usage < 0.0 || usage > kMaxPowerUsage) {
        ReportEngineFailure(7,
                            "VN4: Value of parameter FEATURE_POWER_USAGE for SylvaNox feature '%s' "
                            "is outside its valid range.  (Value = %f).",
                            feature, usage);
        // A value out of range is reported but still counted at the nearer bound, so 12.5 adds
        // 10.0 and -1 adds nothing, and the caller does not see a failure.
        usage = usage < 0.0 ? 0.0 : kMaxPowerUsage;
    }
    *row += usage;
    return true;
}

// With refresh 0 the panel is built, and with 1 its sums are only taken again, as
// OnPowerTerminalPanel asks in phase 2. The text boxes, the repaint of the main page and the
// sprites belong to the first case. The sums go into the stored gauges; drawing them is left to
// the callback.
void TCConsolePage::BuildPowerTerminal(uint32_t refresh)
{
    // 1.
    if (refresh == 0) {
        // Cleared before the terminal is looked up, so that a page with an unknown name ends with
        // no highlight rather than the previous one.
        if (m_pContext != nullptr) m_pContext->szHighlight[0] = '\0';
        // Gauges count from 1. Each text box is 14 high with a gap of 2: gauge 1 spans 86 to 100
        // and gauge 2 spans 102 to 116.
        for (int32_t i = 0; i < static_cast<int32_t>(kStoredGaugeCount); ++i)
            StoredGauge(static_cast<uint32_t>(i) + 1).text =
                plat::Rect{2, 86 + 16 * i, 48, 100 + 16 * i};
    }
    // 2.
    const std::string_view page = plat::FieldText(m_Block.Header().szName, kPageNameSize);
    const Terminal* terminal = FindTerminal(page);
    if (terminal == nullptr) {
        // A view need not end in a terminator, so %s is given a std::string copy.
        ReportEngineFailure(7, "VN4: Unrecognised name of terminals panel page: '%s'.",
                            std::string(page).c_str());
        return;
    }
    if (m_pContext != nullptr)
        std::snprintf(m_pContext->szHighlight, sizeof m_pContext->szHighlight, "%s",
                      terminal->highlight);
    // 3. A row whose feature failed is finished, then the terminal stops.
    for (uint32_t i = 0; i < terminal->rows; ++i) {
        double& value = StoredGauge(i + 1).value;
        // Each refresh sums from 0; otherwise new readings would pile up on the old ones.
        value = 0.0;
        bool failed = false;
        for (const char* feature : terminal->row[i].features)
            if (feature != nullptr && !AddPowerUsage(feature, &value)) failed = true;
        // Steps 4 and 5 are skipped as well. The rows further down keep their earlier values, and
        // a first build does not set the callback.
        if (failed) return;
    }
    // 4. The main page shows the terminal's highlight while its group 0 is visible.
    if (refresh == 0) {
        if (m_pContext != nullptr) {
            m_pContext->highlightGroup = 0;
            if (m_pContext->mainPage != nullptr) m_pContext->mainPage->PaintOrnaments();
        }
        DrawSpriteAnimationsOfWindow(0);
        RequestRecompose();
    }
    // 5.
    m_PanelCallback = [this](uint32_t phase) { OnPowerTerminalPanel(phase); };
}

// Phase 1 draws the sums already held in the gauges, while phase 2 takes them again first. Mouse
// events are ignored.
void TCConsolePage::OnPowerTerminalPanel(uint32_t phase)
{
    // 1. and 2.
    if (phase == 2) BuildPowerTerminal(1);
    if (phase == 3) return;
    // 3.
    const Terminal* terminal =
        FindTerminal(plat::FieldText(m_Block.Header().szName, kPageNameSize));
    if (terminal == nullptr) return;
    // 4. "100.0" stays as it is here.
    for (uint32_t i = 1; i <= terminal->rows; ++i) {
        const PanelGauge& g = StoredGauge(i);
        // The box is painted over first, because a new figure may be narrower than the old one, as
        // 9.5 after 10.0.
        FillRect(g.text, m_pContext != nullptr ? m_pContext->whiteIndex : 0);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", g.value);
        if (!DrawPageText(text, g.text, kListTextColour, kCentredLine)) return;
    }
    // 5.
    if (phase == 2) RequestRecompose();
}

// --- Lists -------------------------------------------------------------------------------------

void TCConsolePage::ShowAlarmList(uint32_t refresh)
{
    // The false for readAlways lets ShowList skip the reading while g_dwConsoleWorldAlarm is 0 and
    // no row is listed.
    ShowList(g_aAlarmRows, std::size(g_aAlarmRows), FEATURE_ALARMS,
             "VN4: Failed to get the value of parameter FEATURE_ALARMS for feature '%s'.", false,
             refresh, &TCConsolePage::PageAlarmList);
}

void TCConsolePage::ShowMalfunctionList(uint32_t refresh)
{
    // The true for readAlways makes the reading independent of the world alarm.
    ShowList(g_aMalfunctionRows, std::size(g_aMalfunctionRows), FEATURE_MALFUNCTION,
             "VN4: Failed to get the value of parameter FEATURE_MALFUNCTION for feature '%s'.",
             true, refresh, &TCConsolePage::PageMalfunctionList);
}

// Reads one parameter for each row, counts the rows where it is not 0, spreads them over pages and
// places those of the current page. With refresh 0 the list starts at page 1 and its callback is
// installed; with refresh 1 the page is kept while it still exists, and the result is painted.
void TCConsolePage::ShowList(ConsoleListRow* rows, size_t count, uint32_t id,
                             const char* failedRead, bool readAlways, uint32_t refresh,
                             void (TCConsolePage::*callback)(uint32_t))
{
    // 1.
    if (refresh == 0) {
        // Flags from an earlier load are still in the table, and the early return below would
        // leave them standing.
        for (size_t i = 0; i < count; ++i) rows[i].flagged = 0;
        m_dwListRows = 0;
        // Stored before the early return, so that a page opened while there is no alarm still gets
        // its later refreshes.
        m_PanelCallback = [this, callback](uint32_t phase) { (this->*callback)(phase); };
        m_dwListPage = 1;
        m_dwListPages = 1;
        if (!readAlways && g_dwConsoleWorldAlarm == 0) return;
    } else if (!readAlways && g_dwConsoleWorldAlarm == 0 && m_dwListRows == 0) {
        // While rows are still listed the reading goes on even after the alarm has ended, so that
        // those rows are taken off. Once none is left, refreshes stop here.
        return;
    }
    // 2.
    m_dwListRows = 0;
    for (size_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!ReadConsoleParameter(rows[i].feature, id, &value, nullptr)) {
            ReportEngineFailure(7, failedRead, rows[i].feature);
            // Leaves before the layout, so the images and hotspots stay as they were.
            return;
        }
        rows[i].flagged = value != 0 ? 1 : 0;
        if (value != 0) ++m_dwListRows;
    }
    // 3.
    m_dwListPages = m_dwListRows > 0 ? (m_dwListRows - 1) / kRowsPerPage + 1 : 1;
    // Pages are rounded up: 19 rows give 18 / 19 + 1 = 1 page and 20 rows give 2, while an empty
    // list counts as one page. When the list has shrunk, the reader lands on its last page, so
    // page 3 with 25 rows left becomes page 2.
    if (m_dwListRows == 0 || m_dwListPage > m_dwListPages)
        m_dwListPage = m_dwListRows == 0 ? 1 : m_dwListPages;
    // 4.
    int32_t y = kListTop;
    uint32_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        // The && keeps k from counting rows that are not flagged, so k is the place among the
        // flagged ones. The twentieth has k = 19, and 19 / 19 + 1 puts it on page 2. The
        // coordinate y advances only for rows of this page, so each page starts at the top.
        const bool here = rows[i].flagged != 0 && k++ / kRowsPerPage + 1 == m_dwListPage;
        // Done for every row, not just those on this page, so that rows of other pages and rows no
        // longer flagged are hidden and their hotspots disabled.
        SetImageVisible(rows[i].image, here ? 1 : 0);
        SetHotspotEnabled(rows[i].image, here ? 1 : 0);
        if (!here) continue;
        MoveHotspot(rows[i].image, kListX, y, nullptr);
        MoveImage(rows[i].image, kListX, y, nullptr);
        y += kListStep;
    }
    // 5.
    const bool left = m_dwListPages >= 2 && m_dwListPage > 1;
    const bool right = m_dwListPages >= 2 && m_dwListPage < m_dwListPages;
    // An arrow is there only if it leads somewhere: page 1 of 3 has the right one, page 2 both and
    // page 3 the left one.
    SetImageVisible("left", left ? 1 : 0);
    SetHotspotEnabled("left", left ? 1 : 0);
    SetImageVisible("right", right ? 1 : 0);
    SetHotspotEnabled("right", right ? 1 : 0);
    // 6.
    if (refresh == 1) {
        PaintOrnaments();
        RequestRecompose();
        // The hovered hotspot is worked out on a mouse move, and the rows may have shifted under a
        // mouse at rest, so a move is posted.
        PostMouseMoveMessage(0);
    }
}

// The box is cleared even for a single page, so that "page 2 of 2" does not stay behind when the
// list shrinks.
void TCConsolePage::DrawListPageText()
{
    FillRect(kPageTextRect, m_pContext != nullptr ? m_pContext->whiteIndex : 0);
    if (m_dwListPages <= 1) return;
    char text[64];
    std::snprintf(text, sizeof text, "page %lu of %lu", static_cast<unsigned long>(m_dwListPage),
                  static_cast<unsigned long>(m_dwListPages));
    DrawPageText(text, kPageTextRect, kListTextColour, kCentredLine);
}

// Changes the page number and nothing else; the caller has to run the list again to place the
// rows. True is returned only for a release over an arrow that has a page to go to.
bool TCConsolePage::TurnListPage()
{
    if (m_MouseEvent.kind != kPanelMouseUp) return false;
    // One character more than a name field, because GetHotHotspotName adds a terminator to a name
    // that may fill it.
    char hot[kPageNameSize + 1] = {};
    if (GetHotHotspotName(hot) == 0) return false;
    if (plat::EqualsNoCase(hot, "left") && m_dwListPage > 1) {
        --m_dwListPage;
        return true;
    }
    if (plat::EqualsNoCase(hot, "right") && m_dwListPage < m_dwListPages) {
        ++m_dwListPage;
        return true;
    }
    return false;
}

// The alarm list is read on every tick; the malfunction list only when loaded or paged.
void TCConsolePage::PageAlarmList(uint32_t phase)
{
    if (phase == 3) {
        // Turning the page takes the refresh path, so the alarms are read anew and the page text
        // is drawn again with the rows.
        if (TurnListPage()) PageAlarmList(2);
        return;
    }
    // This comes before the page text, because it may change both numbers the text shows.
    if (phase == 2) ShowAlarmList(1);
    DrawListPageText();
    if (phase == 2) RequestRecompose();
}

void TCConsolePage::PageMalfunctionList(uint32_t phase)
{
    if (phase == 1) DrawListPageText();
    // The features are read again on a page turn, so one that broke since the last reading can
    // appear now and shift the rows after it.
    if (phase == 3 && TurnListPage()) ShowMalfunctionList(1);
}
