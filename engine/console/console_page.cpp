// TCConsolePage: loading a console page from the open page file, painting its image ornaments,
// its once-a-second refresh and its release.
#include "engine/console/console_page.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/base/info_file.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/pages/tc_page.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"

// Load reads a page's block from the file, checks it, copies its ornaments and hotspots into the
// object, builds the parts its mode needs and paints it. From then on OnTimer refreshes the page
// at a fixed period, and PaintOrnaments redraws it from the copied records whenever something
// changes. m_bLoaded says that the records can be used, and m_bShown that Load has finished, so
// timer ticks and repaints before that are ignored. Release undoes all of this and runs before
// each load, after a failed one and in the destructor. This flag, 0 or 1, is shared by all pages
// and is set by ReadWorldAlarms.
uint32_t g_dwConsoleWorldAlarm = 0;

namespace {

constexpr plat::Rect kNoArea{-1, -1, -1, -1};

}  // namespace

bool MainPageFillsScreen(const char* name, uint32_t width, uint32_t height)
{
    if (width == kConsoleScreenWidth && height == kConsoleScreenHeight) return true;
    // The name is printed with a length limit because a name that fills its whole field need not
    // end in a zero.
    ReportEngineFailure(
        7, "VN4: Size of main page '%.*s' is not %d x %d.", static_cast<int>(kPageNameSize), name,
        static_cast<int>(kConsoleScreenWidth), static_cast<int>(kConsoleScreenHeight));
    return false;
}

TCConsolePage::TCConsolePage() = default;

TCConsolePage::~TCConsolePage()
{
    Release();
}

void TCConsolePage::SetMode(uint32_t mode)
{
    // Any value other than the two special modes becomes the main page, so m_dwMode holds one of
    // three known values.
    m_dwMode = mode == kConsoleEmbeddedPage || mode == kConsolePanelPage ? mode : kConsoleMainPage;
}

// May be called on a page that was never loaded and more than once. It leaves m_pTarget alone,
// which Load relies on, since it stores the new target before calling this.
void TCConsolePage::Release()
{
    plat::ClipCursor(nullptr);
    m_Block.Free();
    m_Ornaments.clear();
    m_Hotspots.clear();
    m_Areas.clear();
    m_Areas.shrink_to_fit();
    m_pSensorBar.reset();
    m_RefreshFailures.clear();
    // Values of 0 and below mean that no loop is playing. The number is reset afterwards, so a
    // second Release doesn't stop a sound that has since been started elsewhere.
    if (m_nLoopSound > 0) StopConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
    m_nLoopSound = -1;
    m_bLoaded = false;
    m_bShown = false;
}

uint32_t TCConsolePage::GetPageNumber(uint32_t* out) const
{
    // `out` may be null when the caller only wants to know whether a page is loaded.
    if (!m_bLoaded) return 0;
    if (out != nullptr) *out = m_dwPageNumber;
    return 1;
}

// Returns 1 once the page is loaded and painted. On 0 the failure has been reported and the page
// is left empty, because the old page is released before the new one is read.
uint32_t TCConsolePage::Load(FILE* file, uint32_t offset, uint32_t length, plat::Surface* target,
                             uint32_t page)
{
    // 1.
    m_pTarget = target;
    Release();
    // 2. and 3.
    std::vector<uint8_t> bytes;
    // Tells a lack of memory from a read error, which are reported under different failure
    // classes, 6 and 2.
    bool noMemory = false;
    if (!ReadFileRange(file, offset, length, bytes, &noMemory)) {
        if (noMemory) {
            ReportEngineFailure(6, "VN4: Failed to allocate %lu bytes for storing page %lu's data.",
                                static_cast<unsigned long>(length),
                                static_cast<unsigned long>(page));
        } else {
            ReportEngineFailure(2, "VN4: Failed to read in %lu bytes of page %lu's data.",
                                static_cast<unsigned long>(length),
                                static_cast<unsigned long>(page));
        }
        return 0;
    }
    // Every count and offset of the block is checked before a record is taken from it.
    std::string reason;
    if (!m_Block.AssignRead(std::move(bytes), file, offset, page, g_PubInfo.buildMode, &reason)) {
        ReportEngineFailure(7, "VN4: Page %lu's data is damaged: %s.",
                            static_cast<unsigned long>(page), reason.c_str());
        return 0;
    }
    // 4.
    const PageHeader& h = m_Block.Header();
    // A size of 0 in the header means the full screen, so a main page may leave its size out and
    // still pass the check below.
    m_dwWidth = h.width != 0 ? h.width : kConsoleScreenWidth;
    m_dwHeight = h.height != 0 ? h.height : kConsoleScreenHeight;
    if (m_dwMode == kConsoleMainPage && !MainPageFillsScreen(h.szName, m_dwWidth, m_dwHeight)) {
        Release();
        return 0;
    }
    // 5. and 6.
    try {
        // The areas run parallel to the ornaments: entry i is where ornament i was painted, and
        // kNoArea until then. Both must keep the same length, since PaintImageOrnaments uses one
        // index for the two.
        m_Ornaments.resize(h.ornamentCount);
        m_Hotspots.resize(h.hotspotCount);
        m_Areas.assign(h.ornamentCount, kNoArea);
    } catch (const std::bad_alloc&) {
        ReportEngineFailure(
            6, "VN4: Failed to allocate %lu bytes for storing page %lu's ornament areas.",
            static_cast<unsigned long>(uint64_t{16} * h.ornamentCount),
            static_cast<unsigned long>(page));
        Release();
        return 0;
    }
    for (uint32_t i = 0; i < h.ornamentCount; ++i) m_Block.GetOrnament(i, m_Ornaments[i]);
    for (uint32_t i = 0; i < h.hotspotCount; ++i) m_Block.GetHotspot(i, m_Hotspots[i]);
    // These are indexes into the former page's records and tables, so they go back to -1, for
    // none, before anything of the new page can use them.
    m_nHovered = -1;
    m_nLightGroupRow = -1;
    m_nSensorAlarmRow = -1;
    m_dwPodPosition = 0;
    m_nLampImage = -1;
    m_nRangeImage = -1;
    m_szRange[0] = '\0';
    m_nProbeRow = -1;
    m_nReadoutRow = -1;
    m_Specials = Specials{};
    for (uint32_t& present : m_bPowerBar) present = 0;
    // 7.
    ResetPanelState();
    // 8.
    m_dwPageNumber = page;
    m_nLoopSound = -1;
    // Set before the steps below because they need it: PaintImage refuses to paint, and
    // OnGroupMaskChanged returns at once, while the page isn't loaded.
    m_bLoaded = true;
    // 9.
    if (m_pContext != nullptr && m_pContext->selectGroups) m_pContext->selectGroups(*this);
    // 10.
    if (m_dwMode == kConsolePanelPage) BuildListedPanel();
    if (m_dwMode == kConsoleMainPage) {
        // 11.
        LoadPowerBars();
        // 12.
        g_dwConsoleWorldAlarm = 0;
        // The flag is cleared first because a failed read leaves it as it was; otherwise the last
        // page's alarm could carry over.
        ReadWorldAlarms();
        // 13.
        ShowSensorAlarm();
        ShowWeatherSensor();
        ShowHealthState(0);
        ShowPodPosition(0);
        UpdateEmailPage(0);
        DrawBiomeHealthScreen(0);
    }
    // 14.
    FillTransparent();
    // 15.
    if (!PaintImageOrnaments(true)) {
        Release();
        return 0;
    }
    // 16.
    if (m_PanelCallback) m_PanelCallback(1);
    // 17.
    if (m_dwMode == kConsoleMainPage) {
        // These draw over the page's images, so they have to wait until the ornaments are painted.
        ShowWarning();
        DrawSensorValue();
        RefreshPowerBars(1);
        CheckHaskowEmail(0);
    }
    // 18.
    m_dwTickCounter = 0;
    // Counts the first period from the end of loading, so the first refresh doesn't follow at once
    // after a slow load.
    m_dwLastRefresh = plat::GetTickCount();
    // Set last. Any PaintOrnaments or OnTimer call made on this page by the steps above returns
    // without doing anything.
    m_bShown = true;
    return 1;
}

// The page's name decides what a panel is filled with: a name starting with "term" is a power
// terminal, two fixed names are lists, and the rest are built by BuildPanel. Case is ignored.
void TCConsolePage::BuildListedPanel()
{
    const std::string_view name = plat::FieldText(m_Block.Header().szName, kPageNameSize);
    const bool dataSheet =
        name.size() >= kDataSheetPrefix.size() &&
        plat::EqualsNoCase(name.substr(0, kDataSheetPrefix.size()), kDataSheetPrefix);
    const bool lists = plat::EqualsNoCase(name, "alarmlev") || plat::EqualsNoCase(name, "alarmbrk");
    if (name.size() >= 4 && plat::EqualsNoCase(name.substr(0, 4), "term")) {
        BuildPowerTerminal(0);
    } else if (plat::EqualsNoCase(name, "alarmlev")) {
        ShowAlarmList(0);
    } else if (plat::EqualsNoCase(name, "alarmbrk")) {
        ShowMalfunctionList(0);
    } else {
        BuildPanel();
    }
    // Detail pages and the lists select no unit: the main page loses its highlight.
    if (!dataSheet && !lists) return;
    if (m_pContext == nullptr) return;
    m_pContext->szHighlight[0] = '\0';
    // The highlight is part of the main page's picture, so emptying its name isn't enough; the
    // main page must be painted again without it.
    if (m_pContext->mainPage != nullptr) m_pContext->mainPage->PaintOrnaments();
    RequestRecompose();
}

// Reduces the alarm bits to the sensor bit alone. When the read fails, the flag keeps its last
// value.
void TCConsolePage::ReadWorldAlarms()
{
    int32_t value = 0;
    double real = 0.0;
    if (!g_ControlProgram.GetFeatureParameter(nullptr, WORLD_ALARMS, &value, &real)) {
        ReportEngineFailure(7, "VN4: Failed to get the value of parameter WORLD_ALARMS");
        return;
    }
    g_dwConsoleWorldAlarm = (static_cast<uint32_t>(value) & kWorldAlarmSensor) != 0 ? 1 : 0;
}

void TCConsolePage::FillTransparent()
{
    // An embedded page doesn't clear the target, so whatever is already there stays around its
    // images.
    if (m_dwMode == kConsoleEmbeddedPage || m_pTarget == nullptr) return;
    ColourFillSurface(m_pTarget, nullptr, m_pContext != nullptr ? m_pContext->transparentIndex : 0);
}

// Keeps the image number, and for some also the place, of ornaments that other code draws when
// needed. They are found by name, ignoring case, and other names are passed over.
void TCConsolePage::RecordSpecial(const OrnamentRecord& o)
{
    const std::string_view name = plat::FieldText(o.szName, kPageNameSize);
    const int32_t image = static_cast<int32_t>(o.imageNumber);
    const plat::Point at{o.x, o.y};
    struct Kept {
        const char* name;
        int32_t Specials::*image;
        plat::Point Specials::*at;
    };
    // Each entry points at the members of Specials to fill in. A null second pointer means that
    // only the image number is kept. If a page has two ornaments of one name, the later one wins.
    static constexpr Kept kKept[] = {
        {"markon", &Specials::markon, nullptr},
        {"markof", &Specials::markof, nullptr},
        {"dangerlev", &Specials::dangerlev, nullptr},
        {"litlev", &Specials::litlev, nullptr},
        {"litbro", &Specials::litbro, nullptr},
        {"ewaitoff", &Specials::ewaitoff, nullptr},
        {"lev", &Specials::lev, &Specials::levAt},
        {"broke", &Specials::broke, &Specials::brokeAt},
        {"ewait", &Specials::ewait, &Specials::ewaitAt},
        {"numail", &Specials::numail, &Specials::numailAt},
    };
    for (const Kept& k : kKept) {
        if (!plat::EqualsNoCase(name, k.name)) continue;
        m_Specials.*k.image = image;
        if (k.at != nullptr) m_Specials.*k.at = at;
        return;
    }
}

bool TCConsolePage::PaintImageOrnaments(bool recordSpecials)
{
    for (size_t i = 0; i < m_Ornaments.size(); ++i) {
        const OrnamentRecord& o = m_Ornaments[i];
        // These two types are skipped silently, while an unknown type is logged and then skipped,
        // so one odd record doesn't stop the page.
        if (o.type == kOrnamentEmpty || o.type == kOrnamentNeverDrawn) continue;
        if (o.type != kOrnamentImage) {
            EngineLog(
                "VN4: Unknown ornament type %lu encountered when trying to display page '%s'.",
                static_cast<unsigned long>(o.type), Name());
            continue;
        }
        // Done before the invisible flag is tested, because a hidden ornament's image number must
        // still be known to the code that draws it later.
        if (recordSpecials) RecordSpecial(o);
        if ((o.flags & kOrnamentInvisible) != 0) continue;
        if (PaintImage(o.imageNumber, o.x, o.y, m_pTarget,
                       (o.flags & kOrnamentTransparent) != 0 ? 1 : 0, o.transparentColour,
                       &m_Areas[i], 0xFFFFFFFF)) {
            continue;
        }
        ReportEngineFailure(7, "VN4: Failed to paint image %lu of page '%s'.",
                            static_cast<unsigned long>(o.imageNumber), Name());
        // Only build mode 1 gives up on the first image that fails; in the others the page is
        // shown without it.
        if (g_PubInfo.buildMode == 1) return false;
    }
    return true;
}

// Redraws the page from the bottom up: background, images, power bars, highlight, lights, then the
// warning, sensor value and email. Each step may cover the one before, so moving one changes what
// is visible.
uint32_t TCConsolePage::PaintOrnaments()
{
    if (!m_bShown) return 0;
    FillTransparent();
    if (!PaintImageOrnaments(false)) return 0;
    if (m_PanelCallback) m_PanelCallback(1);
    if (m_dwMode != kConsoleMainPage) return 1;
    RefreshPowerBars(1);
    // The limit of 32 keeps the shift below within the width of the mask. The highlight is drawn
    // only while its own group is shown.
    if (m_pContext != nullptr && m_pContext->szHighlight[0] != '\0' &&
        m_pContext->highlightGroup < 32) {
        uint32_t mask = 0;
        GetGroupMask(&mask);
        if ((mask >> m_pContext->highlightGroup) & 1) {
            DisplayImage(m_pContext->szHighlight, nullptr, m_pTarget, 0xFFFFFFFF);
        }
    }
    DrawLitLights();
    ShowWarning();
    DrawSensorValue();
    PaintEmail();
    return 1;
}

uint32_t TCConsolePage::PaintImage(uint32_t n, int32_t x, int32_t y, plat::Surface* surface,
                                   uint32_t transparent, uint32_t colour, plat::Rect* area,
                                   uint32_t maxWidth)
{
    const PageHeader& h = m_Block.Header();
    // `n` comes from page data or a caller and is checked against the image count before it is
    // used as an index.
    if (!m_bLoaded || n >= h.imageCount || h.imageOffset == 0) return 0;
    uint32_t width = 0, height = 0;
    const plat::Point at{x, y};
    // Build mode 0 takes the image from a separate file by its name; the other modes take it from
    // the page block already in memory.
    const bool ok = g_PubInfo.buildMode == 0
                        ? PaintImageFile(m_Block.GetImageFileName(n), at, surface, transparent != 0,
                                         colour, maxWidth, &width, &height)
                        : PaintPageBlockImage(m_Block, n, at, surface, transparent != 0, colour,
                                              maxWidth, &width, &height, {}, "VN4: ");
    if (!ok) return 0;
    // The right and bottom edges lie just past the image: x = -8 with a width of 32 gives 24. The
    // sum is made in 64 bits so that a negative x isn't turned into a huge unsigned number.
    if (area != nullptr) {
        *area = plat::Rect{x, y, static_cast<int32_t>(int64_t{x} + width),
                           static_cast<int32_t>(int64_t{y} + height)};
    }
    return 1;
}

uint32_t TCConsolePage::FindImageRecord(uint32_t n) const
{
    // All bits set is the answer for a page that isn't loaded.
    return m_bLoaded ? m_Block.FindImageData(n) : 0xFFFFFFFF;
}

namespace {

// While a page refreshes: a failure the page's last refresh reported already is not reported
// again, so that a read that keeps failing is reported once, when it begins, not every second.
class RepeatedFailureScope {
public:
    // Saves the filter and the scope in force before replacing them, so the destructor can put
    // them back, even when scopes are nested.
    explicit RepeatedFailureScope(std::vector<std::string>& reported)
        : reported_(reported), previous_(s_pActive), filter_(g_EngineFailureFilter)
    {
        s_pActive = this;
        g_EngineFailureFilter = &Pass;
    }
    ~RepeatedFailureScope()
    {
        // What was seen in this refresh replaces the old list, not adds to it. A failure that
        // stays away for one refresh is thus forgotten and reported again when it returns.
        reported_ = std::move(seen_);
        s_pActive = previous_;
        g_EngineFailureFilter = filter_;
    }
    RepeatedFailureScope(const RepeatedFailureScope&) = delete;
    RepeatedFailureScope& operator=(const RepeatedFailureScope&) = delete;

private:
    // The filter is a plain function without an object, so it finds its scope through s_pActive.
    // Returning false holds the line back.
    static bool Pass(uint32_t /*errorClass*/, const char* line)
    {
        RepeatedFailureScope& self = *s_pActive;
        auto has = [line](const std::vector<std::string>& lines) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        // A line is noted even when it is held back. Without that, a lasting failure would be
        // missing from the next list and be reported every second refresh.
        if (!has(self.seen_)) self.seen_.emplace_back(line);
        return !has(self.reported_);
    }

    static RepeatedFailureScope* s_pActive;
    std::vector<std::string>& reported_;
    std::vector<std::string> seen_;
    RepeatedFailureScope* previous_;
    EngineFailureFilter filter_;
};
RepeatedFailureScope* RepeatedFailureScope::s_pActive = nullptr;

}  // namespace

void TCConsolePage::OnTimer()
{
    if (!m_bShown) return;
    const uint32_t now = plat::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 5 gives 21.
    if (now - m_dwLastRefresh < kConsoleRefreshPeriod) return;
    ++m_dwTickCounter;
    m_dwLastRefresh = now;
    // Must stay alive until the end of the function, as it filters the failures of all the reads
    // below.
    RepeatedFailureScope repeated(m_RefreshFailures);
    if (m_dwMode == kConsoleMainPage) {
        RefreshPowerBars(2);
        UpdateLights();
        UpdateSensorAlarms();
        CheckHaskowEmail(1);
        ReadSensorValue(1);
        ShowHealthState(1);
        ShowPodPosition(1);
        UpdateEmailPage(1);
        DrawBiomeHealthScreen(1);
        // Read last, so the steps above still run with the flag from the refresh before.
        ReadWorldAlarms();
    } else if (m_dwMode == kConsolePanelPage && m_PanelCallback) {
        // The panel gets 2 for a timed refresh and 1 after a paint, so it can tell the two apart.
        m_PanelCallback(2);
    }
}
