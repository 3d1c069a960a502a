// The console in a saved game: its block written at a save, the console rebuilt from it at a
// load, the main palette kept while it is open, and the saved-game file's hooks.
#include <cstdio>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/session/saved_game_file.h"
#include "platform/base/writer.h"

namespace {

constexpr char kInvalidBlock[] =
    "VN4: Invalid saved-game data specified to 'ReconstituteLoadedData' member.";
constexpr uint32_t kEmbedPageVerb = 20;
constexpr uint32_t kDisplayPanelPageVerb = 26;

template <size_t N>
void CopyText(char (&to)[N], const char* from)
{
    const size_t length = from != nullptr ? strnlen(from, N - 1) : 0;
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The console's own record (rectangle (0, 0, 10, 10), no sound).
ConsoleActionRecord OwnRecord(uint32_t verb)
{
    ConsoleActionRecord record;
    record.right = record.bottom = 10;
    record.verb = verb;
    return record;
}

// Clears the restoring flag on every way out of a rebuild.
struct RestoringScope {
    uint32_t& flag;
    explicit RestoringScope(uint32_t& f) : flag(f) { flag = 1; }
    ~RestoringScope() { flag = 0; }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;
};

// A saved page's size, or its fault reported in the verbs' words with the page's name: the
// name is all a load has of a page the file no longer holds.
bool ReadSavedPageSize(const TCPageTable& pages, const char* kind, const char* name,
                       uint32_t* width, uint32_t* height)
{
    PageHeader header;
    switch (ReadConsolePageSize(pages, pages.FindByName(name), width, height, &header)) {
        case ConsolePageSizeRead::kMissing:
            ReportEngineFailure(7, "VN4: Failed to get offset and length of the data for %s '%s'.",
                                kind, name);
            return false;
        case ConsolePageSizeRead::kUnreadable:
            ReportEngineFailure(2, "VN4: Failed to read in the header for %s '%s'.", kind, name);
            return false;
        case ConsolePageSizeRead::kRead:
            break;
    }
    return true;
}

}  // namespace

bool CanShowConsoleSavedState(const ConsoleSavedState& s, const TCPageTable& pages)
{
    uint32_t width = 0, height = 0;
    if (!ReadSavedPageSize(pages, "page", s.mainPage, &width, &height) ||
        !MainPageFillsScreen(s.mainPage, width, height))
        return false;
    if (s.embeddedPage[0] != '\0') {
        if (!VisibleAreaFitsScreen(s.visible) ||
            !ReadSavedPageSize(pages, "page", s.embeddedPage, &width, &height) ||
            !EmbeddedPageFillsArea(width, height, s.visible))
            return false;
    }
    if (s.panelPage[0] != '\0') {
        // As the panel's own action reads its position: unsigned.
        if (!ReadSavedPageSize(pages, "panel page", s.panelPage, &width, &height) ||
            !PanelPageFitsScreen(s.panelPage, static_cast<uint32_t>(s.panel.left),
                                 static_cast<uint32_t>(s.panel.top), width, height))
            return false;
    }
    return true;
}

ConsoleSavedState TCConsole::SavedState() const
{
    ConsoleSavedState s;
    CopyText(s.mainPage, m_szPageName);
    uint32_t page = 0;
    if (m_EmbeddedPage.IsShown() && m_EmbeddedPage.GetPageNumber(&page) != 0) {
        CopyText(s.embeddedPage, m_Pages.GetName(page));
        s.visible = m_rcVisible;
        s.scroll = m_ptScroll;
    }
    if (m_PanelPage.IsShown() && m_PanelPage.GetPageNumber(&page) != 0) {
        CopyText(s.panelPage, m_Pages.GetName(page));
        s.panel = m_rcPanel;
        // The unit the panel shows now: its own unit picture may have moved it on from the
        // one it was opened for.
        const char* unit = m_PanelPage.UnitName();
        CopyText(s.panelUnit, unit[0] != '\0' ? unit : m_szPanelUnit);
    }
    s.palette = m_Palette;
    std::memcpy(s.colours, m_aColours, sizeof s.colours);
    m_MainPage.GetGroupMask(&s.groupMask);
    m_MainPage.GetSensorSelection(&s.probeRow, &s.readoutRow);
    return s;
}

bool TCConsole::SaveData(FILE* file, uint32_t* error, const char* path)
{
    plat::ByteWriter out;
    out.WriteU32(kConsoleSavedBlockSize);
    WriteConsoleSavedState(SavedState(), out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    if (file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size())
        return true;
    if (error != nullptr) *error = 29;
    ReportEngineFailure(25, "VN4: Failed to write data to saved-game file %s.",
                        path != nullptr ? path : "");
    return false;
}

bool TCConsole::GetSavedSensorSelection(uint32_t* probe, uint32_t* readout) const
{
    if (m_bRestoring == 0) return false;
    if (probe != nullptr) *probe = m_dwSavedProbeRow;
    if (readout != nullptr) *readout = m_dwSavedReadoutRow;
    return true;
}

bool TCConsole::ReconstituteLoadedData(const uint8_t* block, uint32_t size)
{
    // 1.
    if (block == nullptr || size == 0) return true;
    ConsoleSavedState saved;
    if (!ReadConsoleSavedState(block, size, saved)) {
        ReportEngineFailure(7, kInvalidBlock);
        return false;
    }
    if (!CanShowConsoleSavedState(saved, m_Pages)) return false;
    // 2.
    RestoringScope restoring(m_bRestoring);
    // 3.
    m_Palette = saved.palette;
    ApplyPalette();
    std::memcpy(m_aColours, saved.colours, sizeof m_aColours);
    UseColours();
    m_dwRememberedMask = saved.groupMask;
    m_dwSavedProbeRow = saved.probeRow;
    m_dwSavedReadoutRow = saved.readoutRow;
    // 4. The page's load takes the remembered groups and the saved readout.
    if (!LoadPage(m_Pages.FindByName(saved.mainPage))) return false;
    // 5.
    if (saved.embeddedPage[0] != '\0') {
        ConsoleActionRecord embed = OwnRecord(kEmbedPageVerb);
        embed.p[0] = m_Pages.FindByName(saved.embeddedPage);
        embed.p[1] = static_cast<uint32_t>(saved.visible.left);
        embed.p[2] = static_cast<uint32_t>(saved.visible.top);
        embed.p[3] = static_cast<uint32_t>(saved.visible.right);
        embed.p[4] = static_cast<uint32_t>(saved.visible.bottom);
        embed.p[5] = static_cast<uint32_t>(saved.scroll.x);
        embed.p[6] = static_cast<uint32_t>(saved.scroll.y);
        if (!DispatchAction(&embed, false) || g_pConsole != this) return false;
    }
    // 6. The unit's name gives the panel its group.
    if (saved.panelPage[0] != '\0') {
        ConsoleActionRecord panel = OwnRecord(kDisplayPanelPageVerb);
        panel.p[0] = m_Pages.FindByName(saved.panelPage);
        panel.p[1] = static_cast<uint32_t>(saved.panel.left);
        panel.p[2] = static_cast<uint32_t>(saved.panel.top);
        CopyText(panel.szName, saved.panelUnit);
        if (!DispatchAction(&panel, false) || g_pConsole != this) return false;
    }
    // 7. The clock is drawn afresh even where its text has not changed.
    for (char* last : m_aszLastClock) last[0] = '\0';
    CopyText(m_szPageName, saved.mainPage);
    m_MainPage.OnGroupMaskChanged();
    m_MainPage.PaintOrnaments();
    ComposeFrame();
    PresentFrame(true);
    FlushMouseMessages();
    PostMouseMoveMessage();
    // 8.
    return true;
}

bool GetConsoleSavedPalette(plat::PaletteEntry* out)
{
    if (g_pConsole == nullptr || out == nullptr) return false;
    std::memcpy(out, g_aConsoleSavedPalette.data(), sizeof g_aConsoleSavedPalette);
    return true;
}

bool SetConsoleSavedPalette(const plat::PaletteEntry* entries)
{
    if (g_pConsole == nullptr || entries == nullptr) return false;
    std::memcpy(g_aConsoleSavedPalette.data(), entries, sizeof g_aConsoleSavedPalette);
    return true;
}

namespace {

bool SavedGameConsoleOpen()
{
    return g_pConsole != nullptr;
}

bool SaveConsoleData(FILE* file, uint32_t* result, const char* path)
{
    if (g_pConsole == nullptr) return true;
    ConsoleCallScope scope;
    return g_pConsole->SaveData(file, result, path);
}

// The block is read and its pages looked at before the load changes anything, so that a block
// the console cannot show refuses the file rather than ending the game half loaded.
bool CheckConsoleData(const uint8_t* block, uint32_t size)
{
    ConsoleSavedState state;
    if (!ReadConsoleSavedState(block, size, state)) {
        ReportEngineFailure(7, kInvalidBlock);
        return false;
    }
    if (g_pConsole != nullptr) return CanShowConsoleSavedState(state, g_pConsole->Pages());
    TCPageTable pages;
    return OpenConsolePageTable(pages) && CanShowConsoleSavedState(state, pages);
}

// A console closed during its own start is freed only once the start has returned.
bool OpenConsoleFromSave(const uint8_t* block, uint32_t size)
{
    ConsoleCallScope scope;
    return OpenConsole(block, size);
}

bool RebuildConsole(const uint8_t* block, uint32_t size)
{
    if (g_pConsole == nullptr) return false;
    ConsoleCallScope scope;
    return g_pConsole->ReconstituteLoadedData(block, size);
}

}  // namespace

void InstallConsoleSavedGameHooks()
{
    g_SavedGameHooks.consoleOpen = SavedGameConsoleOpen;
    g_SavedGameHooks.getConsoleSavedPalette = GetConsoleSavedPalette;
    g_SavedGameHooks.setConsoleSavedPalette = SetConsoleSavedPalette;
    g_SavedGameHooks.saveConsoleData = SaveConsoleData;
    g_SavedGameHooks.checkConsoleData = CheckConsoleData;
    g_SavedGameHooks.openConsole = OpenConsoleFromSave;
    g_SavedGameHooks.rebuildConsole = RebuildConsole;
    g_SavedGameHooks.closeConsole = CloseConsole;
}
