// The console's action verbs: a record's sound, then its verb on the three console pages.
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/console/console.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/media/sprite_animations.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"
#include "platform/gfx/surface.h"

namespace {

// Copies a record's name field, which need not hold its terminator, cut to fit.
template <size_t N, size_t M>
void CopyNameField(char (&to)[N], const char (&from)[M])
{
    // strnlen stops at the end of the source field as well as at N - 1, so an unterminated field
    // is never read past its end and one byte stays free for the terminator. A full 8-byte field
    // copied into char[6], for example, gives 5 characters and a zero.
    const size_t n = strnlen(from, std::min(N - 1, M));
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// The numbers are the values a record carries in its verb field, so they must not be renumbered.
// Verbs 17 and 19 do nothing in the switch of DispatchAction but still reach AfterAction; 22 and
// 24 return before it.
enum ConsoleVerb : uint32_t {
    kNamedAction = 17,
    kConsolePageJump = 18,
    kNamedAction2 = 19,
    kEmbedPage = 20,
    kCloseEmbeddedPage = 21,
    kFailAction = 22,
    kSetOrnamentGroups = 23,
    kExitConsole = 24,
    kScrollEmbeddedPage = 25,
    kDisplayPanelPage = 26,
    kClosePanelPage = 27,
};

// The tech actions whose detail page opens as the panel.
constexpr const char* kTechNames[] = {
    "techah",   "techlock", "techair",  "techvent", "techalg",  "techbub",  "techcfan",
    "techcond", "techsump", "techfilt", "techheat", "techmist", "techoxy",  "techpod",
    "techres",  "techrain", "techosm",  "techsfan", "techsol",  "techsprk", "techsub",
    "techterm", "techtide", "techutil", "techuv",   "techwave", "techwind"};
// Where a detail panel is shown.
constexpr uint32_t kSpecPanelX = 442, kSpecPanelY = 72;
// Main page group 30 covers the location map of group 31.
constexpr uint32_t kCoverGroup = 30, kLocationMapGroup = 31;

// The map pages that embed a zoom page, and the page they are entered from.
struct ZoomPage {
    // The page being entered; compared without regard to case.
    const char* page;
    // Looked up by name in the page table to get the number to embed.
    const char* zoom;
    // When the page before was this one, the zoom page starts at a fresh position instead of
    // keeping the current scroll.
    const char* parent;
};
constexpr ZoomPage kZoomPages[] = {
    {"techZ", "techzoom", "tech"}, {"powZ", "powzoom", "techpow"},
    {"atmZ", "atmzoom", "techat"}, {"hydZ", "hydzoom", "techhyd"},
    {"terrZ", "terrzoom", "terr"}, {"baseZ", "basezoom", "base"},
    {"monZ", "monzoom", "mon"},    {"mterrZ", "mterrzoom", "mterr"},
    {"muwZ", "muwzoom", "muw"},    {"mwethZ", "mwethzoom", "mweth"},
    {"inZ", "inzoom", "in"},       {"outZ", "outzoom", "out"},
};
// Where a zoom page opens when entered from its parent, by the action that left the parent.
struct ZoomStart {
    // Compared with m_szLastAction, the action that led from the parent to the map page.
    const char* action;
    // The wished scroll position in the zoom page's pixels. EmbedPage clamps it, so a point too
    // near the right or bottom edge is pulled back.
    int32_t x, y;
};
constexpr ZoomStart kZoomStarts[] = {
    {"rainforest", 1115, 241}, {"savannah", 91, 10}, {"ocean", 394, 379}, {"evolution", 823, 580}};
// The zoom page's window in its map page.
constexpr uint32_t kZoomArea[4] = {56, 73, 430, 425};

// The one ornament group a panel page shows for each of its units.
struct PanelUnit {
    // The panel page's own name; a row counts only when both this and the unit match.
    const char* panel;
    // The name of the record that opened the panel, which DisplayPanelPage keeps in m_szPanelUnit.
    const char* unit;
    // A bit number in the page's 32-bit group mask, so it must stay below 32.
    uint32_t group;
};
constexpr PanelUnit kPanelUnits[] = {
    {"panelcfan", "14_cfans1", 3},  {"panelcfan", "14_cfans2", 4},  {"panelcfan", "14_cfans3", 5},
    {"panelcfan", "14_cfano1", 6},  {"panelcfan", "14_cfano2", 7},  {"panelcfan", "14_cfano3", 8},
    {"panelcfan", "14_cfane1", 9},  {"panelcfan", "14_cfane2", 10}, {"panelcfan", "14_cfane3", 11},
    {"panelcfan", "14_cfanr1", 12}, {"panelcfan", "14_cfanr2", 13}, {"panelcfan", "14_cfanr3", 14},
    {"panelsfan", "2_soils1", 3},   {"panelsfan", "2_soils2", 4},   {"panelsfan", "2_soils3", 5},
    {"panelsfan", "2_soile1", 9},   {"panelsfan", "2_soile2", 10},  {"panelsfan", "2_soile3", 11},
    {"panelsfan", "2_soilr1", 12},  {"panelsfan", "2_soilr2", 13},  {"panelsfan", "2_soilr3", 14},
    {"panelah", "5_ahs2", 3},       {"panelah", "5_aho1", 6},       {"panelah", "5_ahe2", 9},
    {"panelah", "5_ahr2", 12},      {"panelvent", "1_vents1", 3},   {"panelvent", "1_vents2", 4},
    {"panelvent", "1_vento1", 6},   {"panelvent", "1_vente1", 9},   {"panelvent", "1_vente2", 10},
    {"panelvent", "1_ventr1", 12},  {"panelvent", "1_ventr2", 13},  {"panelheat", "4_heats1", 3},
    {"panelheat", "4_heato1", 6},   {"panelheat", "4_heate1", 9},   {"panelheat", "4_heatr1", 12},
    {"panelsub", "4_subs1", 3},     {"panelsub", "4_subs2", 4},     {"panelsub", "4_subs3", 5},
    {"panelsub", "4_sube1", 9},     {"panelsub", "4_sube2", 10},    {"panelsub", "4_sube3", 11},
    {"panelsub", "4_subr1", 12},    {"panelsub", "4_subr2", 13},    {"panelsub", "4_subr3", 14},
    {"panelcond", "13_conds1", 3},  {"panelcond", "13_condo1", 6},  {"panelcond", "13_conde1", 9},
    {"panelcond", "13_condr1", 12}, {"panelfilt", "9_fils1", 3},    {"panelfilt", "9_fils2", 4},
    {"panelfilt", "9_fils3", 5},    {"panelfilt", "9_file1", 9},    {"panelfilt", "9_file2", 10},
    {"panelfilt", "9_file3", 11},   {"panelfilt", "9_filr1", 12},   {"panelfilt", "9_filr2", 13},
    {"panelfilt", "9_filr3", 14},   {"panelsump", "0_sumps1", 3},   {"panelsump", "0_sumps2", 4},
    {"panelsump", "0_sumps3", 5},   {"panelsump", "0_sumpe1", 9},   {"panelsump", "0_sumpe2", 10},
    {"panelsump", "0_sumpe3", 11},  {"panelsump", "0_sumpr1", 12},  {"panelsump", "0_sumpr2", 13},
    {"panelsump", "0_sumpr3", 14},  {"paneluv", "3_uvs1", 3},       {"paneluv", "3_uvo1", 6},
    {"paneluv", "3_uve1", 9},       {"paneluv", "3_uvr1", 12},      {"paneluv", "3_uvho1", 24},
    {"panelosm", "2_oss1", 3},      {"panelosm", "2_oso1", 6},      {"panelosm", "2_ose1", 9},
    {"panelosm", "2_osr1", 12},     {"panelrain", "6_rains1", 3},   {"panelrain", "6_rains2", 4},
    {"panelrain", "6_rains3", 5},   {"panelrain", "6_raino1", 6},   {"panelrain", "6_raine1", 9},
    {"panelrain", "6_raine2", 10},  {"panelrain", "6_raine3", 11},  {"panelrain", "6_rainr1", 12},
    {"panelrain", "6_rainr2", 13},  {"panelrain", "6_rainr3", 14},  {"panelsprk", "8_sprs1", 3},
    {"panelsprk", "8_spro1", 6},    {"panelsprk", "8_spre1", 9},    {"panelsprk", "8_sprr1", 12},
    {"panelsprk", "8_sprho1", 24},  {"panelmist", "1_mistr1", 12},  {"panelmist", "1_mistr2", 13},
    {"panelmist", "1_mistr3", 14},  {"panelsav", "senss1", 3},      {"panelsav", "senss2", 4},
    {"panelsav", "senss3", 5},      {"panelsav", "senss4", 6},      {"panelsav", "senss5", 7},
    {"panelsav", "senss6", 8},      {"panelsav", "senss7", 9},      {"panelsav", "senss8", 10},
    {"panelsav", "senss9", 11},     {"panelrf", "sensr1", 3},       {"panelrf", "sensr2", 4},
    {"panelrf", "sensr3", 5},       {"panelrf", "sensr4", 6},       {"panelrf", "sensr5", 7},
    {"panelrf", "sensr6", 8},       {"panelrf", "sensr7", 9},       {"panelrf", "sensr8", 10},
    {"panelrf", "sensr9", 11},      {"panellock", "18_locks1", 3},  {"panellock", "18_locks2", 4},
    {"panellock", "18_locko1", 6},  {"panellock", "18_locke1", 9},  {"panellock", "18_locke2", 10},
    {"panellock", "18_lockr1", 12},
};

// The smallest visible area of an embedded page.
constexpr int32_t kMinVisibleWidth = 80;
constexpr int32_t kMinVisibleHeight = 60;

// The directions as verb 25 carries them in p[0]; any other value makes ScrollEmbeddedPage fail.
enum ScrollDirection : uint32_t {
    kScrollLeft = 1,
    kScrollRight = 2,
    kScrollUp = 3,
    kScrollDown = 4
};

}  // namespace

// The name is stored and the sound played before the verb runs, so a failed verb has already
// changed m_szLastAction, while a click refused for an inactive application has changed nothing.
// Verbs may dispatch further records from inside, and each of those replaces m_szLastAction in
// turn.
bool TCConsole::DispatchAction(ConsoleActionRecord* record, bool fromPlayer)
{
    // 1. Only the player's clicks wait for the application; the console's own records (a
    // rebuild, a zoom embed) run in the background too.
    if (fromPlayer && g_bAppActive == 0) return false;
    // 2.
    CopyNameField(m_szLastAction, record->szName);
    // 3.
    if (record->sound >= 1 && record->sound <= kConsoleSoundCount) PlayConsoleSound(record->sound);
    // 4.
    switch (record->verb) {
        // The name stored above is the whole action here: AfterAction works from it.
        case kNamedAction:
        case kNamedAction2:
            break;
        // Until the matching password is accepted, a jump to the first e-mail or synth page is
        // turned to its password page. The record itself stays unchanged; only the local page
        // number is replaced.
        case kConsolePageJump: {
            uint32_t page = record->p[0];
            if (g_ConsoleAccess.emailPasswordAccepted == 0 && page == m_dwEmail1)
                page = m_dwEmailPw;
            if (g_ConsoleAccess.synthPasswordAccepted == 0 && page == m_dwSynth1)
                page = m_dwSynthPw;
            // A failed main page ends more than the action: the main window is asked to close, and
            // AfterAction is skipped.
            if (!LoadPage(page)) {
                PostMainWindowClose();
                return false;
            }
            break;
        }
        // With p[0] equal to 1 the page is closed only if it is page p[1]; with another p[0]
        // whatever page is embedded goes. Nothing to close is a success, and AfterAction still
        // runs.
        case kCloseEmbeddedPage: {
            if (!m_EmbeddedPage.IsShown()) break;
            uint32_t shown = 0;
            m_EmbeddedPage.GetPageNumber(&shown);
            if (record->p[0] == 1 && shown != record->p[1]) break;
            // The page was loaded onto this surface, so it is unloaded before the surface is
            // freed.
            m_EmbeddedPage.Unload();
            m_pEmbeddedSurface.reset();
            ComposeFrame();
            PresentFrame(true);
            // The picture changed under a mouse that may be standing still; the posted move has
            // the pointer's place looked at again.
            PostMouseMoveMessage();
            break;
        }
        case kFailAction:
            return false;
        // Nothing is closed here: RunAction handles this verb for a hotspot. Returning at once
        // also keeps AfterAction from running.
        case kExitConsole:
            return true;
        case kScrollEmbeddedPage:
            if (!ScrollEmbeddedPage(*record)) return false;
            break;
        case kClosePanelPage:
            if (!m_PanelPage.IsShown()) break;
            ClosePanel();
            m_MainPage.PaintOrnaments();
            ComposeFrame();
            PresentFrame(true);
            PostMouseMoveMessage();
            break;
        case kEmbedPage:
            if (!EmbedPage(*record)) return false;
            break;
        case kDisplayPanelPage:
            if (!DisplayPanelPage(*record)) return false;
            break;
        case kSetOrnamentGroups:
            if (!SetOrnamentGroups(*record)) return false;
            break;
        // An unknown verb is only logged, but the caller sees it as a failed action.
        default:
            EngineLog("VN4: 'DispatchAction': unknown action verb %lu.",
                      static_cast<unsigned long>(record->verb));
            return false;
    }
    // 5.
    AfterAction(record);
    return true;
}

// Bit n of the mask stands for group n: a mask of 0x28 touches groups 3 and 5. Groups whose bit is
// clear keep their state. Callers set the flag to 0 once and pass it through several calls, so
// they count on it staying set after a change.
void TCConsole::ShowGroups(TCConsolePage& page, uint32_t mask, uint32_t show, uint32_t* changed)
{
    for (uint32_t n = 0; n < 32; ++n)
        if ((mask >> n) & 1) page.ShowGroup(n, show, changed);
}

// Entering a map page embeds its zoom page through an ordinary verb 20 record, so the checks, the
// loading and the clamping of EmbedPage apply to it as to a click.
void TCConsole::OnPageEntered(const char* page, const char* previous)
{
    // 1.
    StartTextEntry(page);
    // 2.
    for (const ZoomPage& zoom : kZoomPages) {
        if (strcasecmp(zoom.page, page) != 0) continue;
        // Coming from a page other than the parent keeps the scroll position, so that the view
        // stays at the same place from one map to the next.
        plat::Point scroll = m_ptScroll;
        // From the parent the view starts at 0,0 unless the last action names a place: "savannah"
        // gives 91,10. This has to be settled before the dispatch below, which overwrites
        // m_szLastAction.
        if (strcasecmp(zoom.parent, previous) == 0) {
            scroll = plat::Point{0, 0};
            for (const ZoomStart& start : kZoomStarts)
                if (strcasecmp(start.action, m_szLastAction) == 0) scroll = {start.x, start.y};
        }
        ConsoleActionRecord embed;
        embed.verb = kEmbedPage;
        embed.p[0] = m_Pages.FindByName(zoom.zoom);
        // Fills p[1] to p[4] in the order EmbedPage reads them: left, top, right, bottom. The
        // window is 430 - 56 = 374 wide and 425 - 73 = 352 high.
        std::memcpy(&embed.p[1], kZoomArea, sizeof kZoomArea);
        embed.p[5] = static_cast<uint32_t>(scroll.x);
        embed.p[6] = static_cast<uint32_t>(scroll.y);
        DispatchAction(&embed, false);
        break;
    }
}

// Runs while a page loads. For a panel page it depends on m_szPanelUnit, which DisplayPanelPage
// must therefore set before it calls Load.
void TCConsole::SelectPanelGroups(uint32_t mode)
{
    // A main page rebuilt from a saved game shows the groups it showed when saved.
    if (mode == kConsoleMainPage && m_bRestoring != 0) {
        uint32_t changed = 0;
        // The mask replaces the page's starting groups as a whole. The change flag is not looked
        // at, and nothing is painted here.
        m_MainPage.SetGroupMask(m_dwRememberedMask, &changed);
        return;
    }
    // Embedded pages, and main pages outside a rebuild, keep the groups they start with.
    if (mode != kConsolePanelPage) return;
    const char* panel = m_PanelPage.Name();
    for (const PanelUnit& unit : kPanelUnits) {
        if (strcasecmp(unit.panel, panel) != 0 || strcasecmp(unit.unit, m_szPanelUnit) != 0)
            continue;
        uint32_t changed = 0;
        // A mask with a single bit: "panelcfan" opened for "14_cfano1" has group 6, so the mask is
        // 0x40 and the other groups are hidden. A panel and unit without a row leave the page's
        // groups alone.
        m_PanelPage.SetGroupMask(1u << unit.group, &changed);
        if (changed != 0) m_PanelPage.PaintOrnaments();
        return;
    }
}

// No frame is composed here, so the caller must do it or the panel stays visible on the screen.
// The rectangle goes back to the all -1 value it has before a panel is first shown, and the
// highlight is cleared because it may name a hotspot of the panel that has gone.
void TCConsole::ClosePanel()
{
    m_PanelPage.Unload();
    m_pPanelSurface.reset();
    m_rcPanel = plat::Rect{-1, -1, -1, -1};
    m_Context.szHighlight[0] = '\0';
}

// p[0] to p[2] are the masks to show on the main, embedded and panel page, p[3] to p[5] the masks
// to hide. Showing comes first on each page, so a group named in both masks ends hidden.
bool TCConsole::SetOrnamentGroups(const ConsoleActionRecord& record)
{
    const uint32_t showMain = record.p[0], showEmbedded = record.p[1], showPanel = record.p[2];
    const uint32_t hideMain = record.p[3], hideEmbedded = record.p[4], hidePanel = record.p[5];
    const uint32_t cover = 1u << kCoverGroup;
    uint32_t mainChanged = 0, embeddedChanged = 0, panelChanged = 0;
    // 1. Covering the location map closes the panel over it.
    ShowGroups(m_MainPage, showMain, 1, &mainChanged);
    if ((showMain & cover) != 0) {
        // The mask alone decides: the panel closes even if group 30 was already shown.
        if (m_PanelPage.IsShown()) {
            ClosePanel();
            // Forces the repaint and the new frame below, since the panel has to disappear even
            // when no group of the main page changed.
            mainChanged = 1;
        }
        m_bLocationMapCovered = 1;
    }
    // 2.
    ShowGroups(m_MainPage, hideMain, 0, &mainChanged);
    if ((hideMain & cover) != 0) m_bLocationMapCovered = 0;
    // 3. and 4.
    if (m_EmbeddedPage.IsShown()) {
        ShowGroups(m_EmbeddedPage, showEmbedded, 1, &embeddedChanged);
        ShowGroups(m_EmbeddedPage, hideEmbedded, 0, &embeddedChanged);
    }
    // Tested again rather than remembered, because covering the map above may just have closed the
    // panel; its masks are then ignored.
    if (m_PanelPage.IsShown()) {
        ShowGroups(m_PanelPage, showPanel, 1, &panelChanged);
        ShowGroups(m_PanelPage, hidePanel, 0, &panelChanged);
    }
    // 5.
    if (mainChanged != 0) {
        // The page is told of its new mask before its ornaments are painted from it.
        m_MainPage.OnGroupMaskChanged();
        m_MainPage.PaintOrnaments();
    }
    if (panelChanged != 0 && m_PanelPage.IsShown()) {
        // The panel is rebuilt for its new groups first and its ornaments painted afterwards, on
        // top of the result.
        m_PanelPage.BuildPanel();
        m_PanelPage.PaintOrnaments();
    }
    if (embeddedChanged != 0 && m_EmbeddedPage.IsShown()) m_EmbeddedPage.PaintOrnaments();
    // 6.
    if ((mainChanged | embeddedChanged | panelChanged) != 0) {
        // The animations are brought up to date before the frame is composed, so that the frame
        // shows them in keeping with the new groups.
        UpdateAllSpriteAnimations(plat::GetTickCount(), 1, 1);
        ComposeFrame();
        PresentFrame(true);
    }
    // 7. A panel whose unit can no longer be chosen on the embedded page goes.
    uint32_t enabled = 1;
    // Both conditions are needed: the embedded page must have a hotspot with the unit's name, and
    // that hotspot must be disabled. A panel whose unit has no hotspot there stays open, as does
    // one with no embedded page beside it.
    if (m_PanelPage.IsShown() && m_EmbeddedPage.IsShown() &&
        m_EmbeddedPage.GetHotspotRect(m_szPanelUnit, nullptr, &enabled) != 0 && enabled == 0) {
        ConsoleActionRecord close;
        close.verb = kClosePanelPage;
        // DispatchAction copies the record's name into m_szLastAction. Carrying the present name
        // along leaves it unchanged for the AfterAction calls that follow.
        std::memcpy(close.szName, m_szLastAction, sizeof close.szName);
        DispatchAction(&close, false);
        // The nested dispatch may end with this console closed; nothing more is done for it then.
        if (g_pConsole != this) return true;
    }
    // 8.
    FlushMouseMessages();
    // Posted after the flush, which would otherwise throw this message away with the stale ones.
    PostMouseMoveMessage();
    return true;
}

// Decides by m_szLastAction and the main page's name; the record is used for its verb and handed
// on to the page. It can dispatch a panel record, which comes back here through DispatchAction one
// level deeper.
void TCConsole::AfterAction(const ConsoleActionRecord* record)
{
    // 1. A tech action opens its detail page as the panel.
    if (strncasecmp(m_szLastAction, "tech", 4) == 0) {
        for (const char* tech : kTechNames) {
            if (strcasecmp(m_szLastAction, tech) != 0) continue;
            // The detail page's name is "spec" plus what follows "tech": "techair" becomes
            // "specair". The limit of size - 5 leaves room for the four letters already there and
            // the terminator.
            char detail[kPageNameSize] = "spec";
            std::strncat(detail, tech + 4, sizeof detail - 5);
            ShowDetailPanel(detail);
            return;
        }
        // A name that begins with "tech" but is not in the list opens nothing, and the page
        // follow-ups below are skipped for it too.
        return;
    }
    // 2.
    if (m_MainPage.IsLoaded()) m_MainPage.AfterAction(record);
    // The page name is read after the jump, so this is the page arrived at, including one reached
    // through a password redirect.
    if (record->verb == kConsolePageJump && strcasecmp(m_szPageName, "pod") == 0) {
        ShowDetailPanel("specpod");
        // Opening the panel is a full dispatch, so the console is checked again before its members
        // are used.
        if (g_pConsole != this) return;
    }
    if (strcasecmp(m_szPageName, "species") == 0) ShowSpeciesHighlight();
}

// Goes through DispatchAction instead of calling DisplayPanelPage, so the panel's record also
// becomes the last action and gets its own AfterAction. A page the file does not have is passed
// over without a report.
void TCConsole::ShowDetailPanel(const char* page)
{
    const uint32_t n = m_Pages.FindByName(page);
    if (n == 0) return;
    ConsoleActionRecord panel;
    panel.verb = kDisplayPanelPage;
    panel.p[0] = n;
    panel.p[1] = kSpecPanelX;
    panel.p[2] = kSpecPanelY;
    DispatchAction(&panel, false);
}

void TCConsole::ShowSpeciesHighlight()
{
    // Each of the page's three actions leaves the images of at most one species shown.
    struct Highlight {
        const char* action;
        uint32_t almond, hog;
    };
    // "hotspot" switches both species off. An action outside the table changes no image and
    // composes no frame.
    static constexpr Highlight kHighlights[] = {
        {"hotalmond", 1, 0}, {"hothog", 0, 1}, {"hotspot", 0, 0}};
    for (const Highlight& h : kHighlights) {
        if (strcasecmp(m_szLastAction, h.action) != 0) continue;
        // All four images are set every time, so the highlight of the other species is taken away
        // in the same step.
        m_MainPage.SetImageVisible("almhilite", h.almond);
        m_MainPage.SetImageVisible("almtext", h.almond);
        m_MainPage.SetImageVisible("hoghilite", h.hog);
        m_MainPage.SetImageVisible("hogtext", h.hog);
        m_MainPage.PaintOrnaments();
        ComposeFrame();
        PresentFrame(true);
        return;
    }
}

// The size and place are checked before the old panel is touched, so a record refused for them
// leaves it on the screen. From step 3 on the old panel is gone, and a failure leaves no panel at
// all.
bool TCConsole::DisplayPanelPage(const ConsoleActionRecord& record)
{
    // 1.
    PageHeader header;
    uint32_t width = 0, height = 0;
    if (!ReadPageSize(
            record.p[0], "VN4: Failed to get offset and length of the data for panel page %lu.",
            "VN4: Failed to read in the header for panel page %lu.", &width, &height, &header))
        return false;
    // 2.
    const uint32_t x = record.p[1], y = record.p[2];
    if (!PanelPageFitsScreen(header.szName, x, y, width, height)) return false;
    // 3.
    if (m_PanelPage.IsShown()) {
        m_PanelPage.Unload();
        m_rcPanel = plat::Rect{-1, -1, -1, -1};
        m_Context.szHighlight[0] = '\0';
    }
    // 4.
    if (!KeepOrCreateSurface(m_pPanelSurface, width, height,
                             "VN4: Failed to allocate DirectDraw surface of size %lu x %lu in "
                             "system memory for a panel page's pixels.  DD error = %s"))
        return false;
    // 5.
    CopyNameField(m_szPanelUnit, record.szName);
    // 6. The load chooses the unit's group and builds the panel.
    uint32_t offset = 0, length = 0;
    // The result needs no test, because ReadPageSize has already found this page in the table.
    m_Pages.GetLocation(record.p[0], &offset, &length);
    if (m_PanelPage.Load(m_Pages.File(), offset, length, m_pPanelSurface.get(), record.p[0]) == 0) {
        m_pPanelSurface.reset();
        return false;
    }
    // 7.
    m_rcPanel = plat::Rect{static_cast<int32_t>(x), static_cast<int32_t>(y),
                           static_cast<int32_t>(x + width), static_cast<int32_t>(y + height)};
    // 8. The panel uncovers the location map.
    uint32_t mask = 0;
    // The reverse of covering in SetOrnamentGroups: group 30 goes and group 31 comes, with one
    // repaint for both. With group 30 already hidden, group 31 is left as it is.
    if (m_MainPage.GetGroupMask(&mask) != 0 && (mask & (1u << kCoverGroup)) != 0) {
        uint32_t hid = 0, shown = 0;
        m_MainPage.ShowGroup(kCoverGroup, 0, &hid);
        m_MainPage.ShowGroup(kLocationMapGroup, 1, &shown);
        if (hid != 0 || shown != 0) m_MainPage.PaintOrnaments();
        m_bLocationMapCovered = 0;
    }
    // 9.
    if (m_bRestoring == 0) ShowNewFrame();
    return true;
}

// A kept surface still holds the pixels of the page before, so the load has to paint it fully.
bool KeepOrCreateSurface(std::unique_ptr<plat::Surface>& surface, uint32_t width, uint32_t height,
                         const char* format)
{
    if (surface && surface->Width() == static_cast<int32_t>(width) &&
        surface->Height() == static_cast<int32_t>(height))
        return true;
    // The old surface is freed before the new one is made, so the two never take memory together.
    // If creation fails the pointer is left null.
    surface.reset();
    surface = CreateConsoleSurface(width, height, format);
    return surface != nullptr;
}

// Moves the position of the page table's own file, so callers must not rely on where it stood.
// Width and height are written only for kRead, and each zero is replaced by itself: a header of 0
// x 300 gives the screen's width and a height of 300.
ConsolePageSizeRead ReadConsolePageSize(const TCPageTable& pages, uint32_t page, uint32_t* width,
                                        uint32_t* height, PageHeader* header)
{
    uint32_t offset = 0, length = 0;
    if (!pages.IsOpen() || !pages.GetLocation(page, &offset, &length))
        return ConsolePageSizeRead::kMissing;
    uint8_t bytes[kPageHeaderSize] = {};
    FILE* file = pages.File();
    plat::ByteReader reader(bytes, sizeof bytes);
    // The conditions stop at the first failure, so the header is parsed only after all its bytes
    // were read. A page shorter than a header is refused before the file is touched, since the
    // read would run into the data after it.
    if (length < kPageHeaderSize || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes ||
        !ReadPageHeader(reader, *header))
        return ConsolePageSizeRead::kUnreadable;
    *width = header->width != 0 ? header->width : kConsoleScreenWidth;
    *height = header->height != 0 ? header->height : kConsoleScreenHeight;
    return ConsolePageSizeRead::kRead;
}

// Right and bottom must lie below the screen's width and height, not merely reach them. Invalid
// comes before too small, so a reversed rectangle is reported as invalid; an empty one inside the
// screen counts as too small.
VisibleAreaFault CheckVisibleArea(const plat::Rect& r)
{
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || r.right < r.left ||
        r.top > r.bottom || r.right >= static_cast<int32_t>(kConsoleScreenWidth) ||
        r.bottom >= static_cast<int32_t>(kConsoleScreenHeight))
        return VisibleAreaFault::kInvalid;
    // Exactly 80 x 60 is accepted.
    if (r.right - r.left < kMinVisibleWidth || r.bottom - r.top < kMinVisibleHeight)
        return VisibleAreaFault::kTooSmall;
    return VisibleAreaFault::kNone;
}

bool VisibleAreaFitsScreen(const plat::Rect& r)
{
    const VisibleAreaFault fault = CheckVisibleArea(r);
    if (fault == VisibleAreaFault::kInvalid) {
        ReportEngineFailure(18, "VN4: Embed Page action - invalid rectangle (%ld,%ld,%ld,%ld).",
                            static_cast<long>(r.left), static_cast<long>(r.top),
                            static_cast<long>(r.right), static_cast<long>(r.bottom));
        return false;
    }
    if (fault == VisibleAreaFault::kTooSmall) {
        ReportEngineFailure(18,
                            "VN4: Embed Page action - visible-area rectangle (%ld,%ld,%ld,%ld) is "
                            "too small.  It must have a minimum width and height of %d and %d.",
                            static_cast<long>(r.left), static_cast<long>(r.top),
                            static_cast<long>(r.right), static_cast<long>(r.bottom),
                            kMinVisibleWidth, kMinVisibleHeight);
        return false;
    }
    return true;
}

// Expects a rectangle that has passed VisibleAreaFitsScreen, so the differences are positive and
// the casts harmless. A page of exactly the area's size is allowed; it simply has nowhere to
// scroll.
bool EmbeddedPageFillsArea(uint32_t width, uint32_t height, const plat::Rect& r)
{
    if (width >= static_cast<uint32_t>(r.right - r.left) &&
        height >= static_cast<uint32_t>(r.bottom - r.top))
        return true;
    ReportEngineFailure(18,
                        "VN4: Embed Page action - embedded page size (%lu x %lu) is too small "
                        "for its visible-area rectangle (%ld,%ld,%ld,%ld).",
                        static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                        static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
    return false;
}

// Touching the right or bottom edge is allowed. In 32 bits an x of 4294967295 with a width of 101
// would wrap to 100 and pass; the 64-bit sum is 4294967396 and is refused.
bool PanelPageFitsScreen(const char* name, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    // In 64 bits: a position near the top of the u32 range must not wrap onto the screen.
    if (uint64_t{x} + width <= kConsoleScreenWidth && uint64_t{y} + height <= kConsoleScreenHeight)
        return true;
    // The precision ends the name after kPageNameSize characters even when the field has no
    // terminator.
    ReportEngineFailure(18,
                        "VN4: Display Panel Page action - panel page '%.*s' cannot be displayed "
                        "at %lu,%lu without going off the edge of the main page.",
                        static_cast<int>(kPageNameSize), name, static_cast<unsigned long>(x),
                        static_cast<unsigned long>(y));
    return false;
}

// Both formats must hold exactly one %lu, for the page number. The outputs count only when this
// returns true.
bool TCConsole::ReadPageSize(uint32_t page, const char* missing, const char* unreadable,
                             uint32_t* width, uint32_t* height, PageHeader* header)
{
    switch (ReadConsolePageSize(m_Pages, page, width, height, header)) {
        case ConsolePageSizeRead::kMissing:
            ReportEngineFailure(7, missing, static_cast<unsigned long>(page));
            return false;
        case ConsolePageSizeRead::kUnreadable:
            ReportEngineFailure(2, unreadable, static_cast<unsigned long>(page));
            return false;
        case ConsolePageSizeRead::kRead:
            break;
    }
    return true;
}

// p[0] is the page, p[1] to p[4] the visible area and p[5], p[6] the scroll position. All checks
// come before the old page is unloaded, so a refused record leaves it in place; a failure after
// that leaves no embedded page.
bool TCConsole::EmbedPage(const ConsoleActionRecord& record)
{
    const int32_t left = static_cast<int32_t>(record.p[1]);
    const int32_t top = static_cast<int32_t>(record.p[2]);
    const int32_t right = static_cast<int32_t>(record.p[3]);
    const int32_t bottom = static_cast<int32_t>(record.p[4]);
    const plat::Point scroll{static_cast<int32_t>(record.p[5]), static_cast<int32_t>(record.p[6])};
    // 1. The same page in the same area: at most a new scroll position.
    uint32_t shown = 0;
    if (m_EmbeddedPage.IsShown() && m_EmbeddedPage.GetPageNumber(&shown) != 0 &&
        shown == record.p[0] && m_rcVisible.left == left && m_rcVisible.top == top &&
        m_rcVisible.right == right && m_rcVisible.bottom == bottom) {
        // Compares the wished position with the clamped one in use, so repeating a request beyond
        // the page's edge composes a frame again although the view stays put.
        if (m_ptScroll.x == scroll.x && m_ptScroll.y == scroll.y) return true;
        m_ptScroll = scroll;
        ClampEmbeddedScroll();
        ComposeFrame();
        PresentFrame(true);
        PostMouseMoveMessage();
        return true;
    }
    // 2. and 3.
    const plat::Rect area{left, top, right, bottom};
    if (!VisibleAreaFitsScreen(area)) return false;
    // 4.
    PageHeader header;
    uint32_t width = 0, height = 0;
    if (!ReadPageSize(record.p[0], "VN4: Failed to get offset and length of the data for page %lu.",
                      "VN4: Failed to read in the header for page %lu.", &width, &height, &header))
        return false;
    // 5.
    if (!EmbeddedPageFillsArea(width, height, area)) return false;
    // 6.
    m_EmbeddedPage.Unload();
    // Safe to reuse only because the old page was unloaded just before: the surface may be the
    // same object with new contents.
    if (!KeepOrCreateSurface(m_pEmbeddedSurface, width, height,
                             "VN4: Failed to allocate DirectDraw surface of size %lu x %lu in "
                             "system memory for an embedded page's pixels.  DD error = %s"))
        return false;
    // 7.
    uint32_t offset = 0, length = 0;
    // Page and table entry were already confirmed by ReadPageSize.
    m_Pages.GetLocation(record.p[0], &offset, &length);
    if (m_EmbeddedPage.Load(m_Pages.File(), offset, length, m_pEmbeddedSurface.get(),
                            record.p[0]) == 0) {
        m_pEmbeddedSurface.reset();
        return false;
    }
    // 8.
    m_rcVisible = plat::Rect{left, top, right, bottom};
    m_ptScroll = scroll;
    // Must follow both the load and the new m_rcVisible, since the limits come from the page's
    // size and the area's. The wished position may be out of range until here.
    ClampEmbeddedScroll();
    // 9.
    if (m_bRestoring == 0) ShowNewFrame();
    return true;
}

// The upper limit is applied before zero, so a page smaller than its area ends at 0 and not at a
// negative position. A page 1200 wide in an area 374 wide can scroll to 826: a wished 1115 becomes
// 826.
void TCConsole::ClampEmbeddedScroll()
{
    const int32_t maxX =
        static_cast<int32_t>(m_EmbeddedPage.Width()) - (m_rcVisible.right - m_rcVisible.left);
    const int32_t maxY =
        static_cast<int32_t>(m_EmbeddedPage.Height()) - (m_rcVisible.bottom - m_rcVisible.top);
    if (m_ptScroll.x > maxX) m_ptScroll.x = maxX;
    if (m_ptScroll.x < 0) m_ptScroll.x = 0;
    if (m_ptScroll.y > maxY) m_ptScroll.y = maxY;
    if (m_ptScroll.y < 0) m_ptScroll.y = 0;
}

// p[0] is the direction and p[1] the step in pixels. Without an embedded page, or with a step of
// 0, the verb succeeds before the direction is even looked at.
bool TCConsole::ScrollEmbeddedPage(const ConsoleActionRecord& record)
{
    const int64_t step = record.p[1];
    if (!m_EmbeddedPage.IsShown() || step == 0) return true;
    const int64_t maxX =
        static_cast<int64_t>(m_EmbeddedPage.Width()) - (m_rcVisible.right - m_rcVisible.left);
    const int64_t maxY =
        static_cast<int64_t>(m_EmbeddedPage.Height()) - (m_rcVisible.bottom - m_rcVisible.top);
    // 64-bit: a step near the top of the u32 range must not wrap.
    int64_t x = m_ptScroll.x, y = m_ptScroll.y;
    switch (record.p[0]) {
        case kScrollLeft:
            x = std::max<int64_t>(x - step, 0);
            break;
        case kScrollRight:
            // From 800 with a step of 50 and a limit of 826 the view stops at 826. The inner max
            // keeps a position already beyond the limit where it is, so that scrolling right never
            // moves the view left.
            x = std::min<int64_t>(x + step, std::max<int64_t>(maxX, x));
            break;
        case kScrollUp:
            y = std::max<int64_t>(y - step, 0);
            break;
        case kScrollDown:
            y = std::min<int64_t>(y + step, std::max<int64_t>(maxY, y));
            break;
        default:
            return false;
    }
    // Already at the edge: no frame is drawn, and the action still counts as done.
    if (x == m_ptScroll.x && y == m_ptScroll.y) return true;
    // Both values lie between 0 and the larger of the limit and the old position, so they fit in
    // 32 bits again.
    m_ptScroll = plat::Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    // A pending recompose means that more than the embedded view is out of date, so the frame is
    // composed; otherwise redrawing the visible area is enough for a scroll.
    if (m_Context.recompose != 0) {
        ComposeFrame();
    } else {
        RedrawEmbeddedView();
    }
    PresentFrame(true);
    m_bScrollPresented = 1;
    PostMouseMoveMessage();
    return true;
}
