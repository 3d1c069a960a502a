#include "engine/session/saved_game_file.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/file_range.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "engine/window/return_zoom.h"
#include "engine/window/view_scroll.h"
#include "interface/control_results.h"
#include "platform/base/ascii.h"
#include "platform/files/paths.h"
#include "platform/gfx/host_input.h"

TCSavedGameHooks g_SavedGameHooks;

namespace {

constexpr char kTempSuffix[] = ".tmp";
// The palette entry that a fade-in sets at once (the cursor's colour).
constexpr uint32_t kCursorPaletteEntry = 54;

bool Fail(uint32_t* result, uint32_t code)
{
    *result = code;
    return false;
}

// Closes the file on every way out.
struct OpenFile {
    FILE* file = nullptr;
    ~OpenFile() { Close(); }
    bool Close()
    {
        const bool closed = file == nullptr || std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }
};

// A name that makes no path, as the log shows it: read no further than a path could reach.
std::string LoggedName(const char* name)
{
    return name != nullptr ? std::string(name, strnlen(name, kMaxPath)) : std::string();
}

bool ConsoleOpen()
{
    return g_SavedGameHooks.consoleOpen != nullptr && g_SavedGameHooks.consoleOpen();
}

// The main page's own name; without one the page-table name of the current page.
void MainPageName(char* out, size_t size)
{
    out[0] = '\0';
    if (g_pMainWnd != nullptr) std::snprintf(out, size, "%s", g_pMainWnd->GetPage().PageName());
    if (out[0] == '\0') {
        const char* name = GetPageTableName(g_dwCurrentPage);
        if (name != nullptr) std::snprintf(out, size, "%s", name);
    }
}

void FillHeader(SavedGameHeader& h)
{
    std::snprintf(h.title, sizeof h.title, "%s", g_szAppTitle);
    h.pageSuspended = g_bPageSuspended;
    h.consoleOpen = ConsoleOpen() ? 1 : 0;
    MainPageName(h.pageName, sizeof h.pageName);
    if (g_pMainWnd != nullptr) g_pMainWnd->GetScrollPosition(&h.scrollX, &h.scrollY);
    // The game's own colours: never the menu's nor the console's, which are over it.
    const bool fromMenu = IsMenuModeOn() && g_SavedGameHooks.menuSavedPalette != nullptr;
    bool palette = false;
    if (h.consoleOpen == 1 && g_SavedGameHooks.getConsoleSavedPalette != nullptr) {
        palette = g_SavedGameHooks.getConsoleSavedPalette(h.palette);
    } else if (fromMenu) {
        palette = g_SavedGameHooks.menuSavedPalette(h.palette);
    } else {
        palette = GetCurrentPalette(h.palette);
    }
    h.paletteValid = palette ? 1 : 0;
    h.objectsOff = g_bGameObjectsOff;
    h.overlayOn = g_ParticleOverlay.on;
    std::memcpy(h.overlayColours, g_ParticleOverlay.colours, sizeof h.overlayColours);
    h.zoomRecorded = g_ReturnZoom.recorded == 1 ? 1 : 0;
    h.zoom = g_ReturnZoom.record;
    if (h.zoomRecorded == 1) {
        const char* panorama = GetPageTableName(h.zoom.panoramaPage);
        const char* target = GetPageTableName(h.zoom.targetPage);
        std::snprintf(h.zoomPanoramaName, sizeof h.zoomPanoramaName, "%s",
                      panorama != nullptr ? panorama : "");
        std::snprintf(h.zoomTargetName, sizeof h.zoomTargetName, "%s",
                      target != nullptr ? target : "");
    }
    h.accessWords[0] = g_ConsoleAccess.loggedIn != 0 ? kConsoleLogInWord : 0;
    h.accessWords[1] = g_ConsoleAccess.emailPasswordAccepted != 0 ? kConsoleEmailPasswordWord : 0;
    h.accessWords[2] = g_ConsoleAccess.synthPasswordAccepted != 0 ? kConsoleSynthPasswordWord : 0;
    h.emailState = g_ConsoleAccess.emailState;
    std::memcpy(h.emailDate, g_ConsoleAccess.emailDate, sizeof h.emailDate);
    h.stopAtTop = g_bHCentreCursorPastTop;
    h.stopAtBottom = g_bHCentreCursorPastBottom;
}

bool WriteHeader(FILE* file, const SavedGameHeader& header)
{
    plat::ByteWriter out;
    WriteSavedGameHeader(header, out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// A return zoom read back: its pages by name, turned into page numbers while it is recorded.
void RestoreSavedReturnZoom(const SavedGameHeader& h)
{
    ReturnZoomRecord zoom = h.zoom;
    const bool recorded = h.zoomRecorded == 1;
    if (recorded) {
        zoom.panoramaPage = FindPageByName(h.zoomPanoramaName);
        zoom.targetPage = FindPageByName(h.zoomTargetName);
    }
    RestoreReturnZoom(zoom, recorded);
}

// Entry 54 of the screen's palette set at once to the saved one.
void SetCursorPaletteEntry(const SavedGameHeader& h)
{
    plat::Palette screen;
    if (!ReadDisplayPalette(screen)) return;
    screen[kCursorPaletteEntry] = h.palette[kCursorPaletteEntry];
    WriteDisplayPalette(screen);
}

// Step 11 without a console: the page at its scroll position, then its palette.
bool ShowSavedPage(const SavedGameHeader& h, uint32_t page, int32_t fadeSpeed)
{
    const plat::Point start{h.scrollX, h.scrollY};
    if (!DoPageJump(page, false, &start, false, false)) return false;
    if (h.paletteValid != 1) return true;
    SetPaletteOverride(nullptr);
    if (fadeSpeed >= 0 && fadeSpeed <= 3) {
        SetCursorPaletteEntry(h);
        FadeToPalette(h.palette, false, fadeSpeed, 100);
        if (g_pMainWnd != nullptr) {
            const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
            plat::SetCursorPos(centre.x, centre.y);
        }
        FlushMouseMessages();
        PostMouseMoveMessage();
    }
    StartPaletteFade(1, 0, h.palette);
    return true;
}

// Step 7: nothing of the old game stays on the screen or plays on.
void ClearScreenState(const SavedGameHeader& h)
{
    if (g_SavedGameHooks.endMenuMode != nullptr) g_SavedGameHooks.endMenuMode(1);
    if (g_ActionServices.releaseHeldPage != nullptr) g_ActionServices.releaseHeldPage();
    if (g_pMainWnd != nullptr) g_pMainWnd->SetStatusBarCursorMode(false);
    StopPaletteFade();
    // A console comes back: the screen goes dark, and the main page keeps the saved colours
    // until the console closes. An unread palette is never put in force.
    if (h.consoleOpen == 1) {
        FadeToColour(0, 0, 0, false, 0, plat::kPaletteSize, 100);
        if (h.paletteValid == 1) SetPaletteOverride(h.palette);
    }
    FillBackbuffer(0);
    PresentFrame(false);
    HideSimStatus(false);
    DestroyAllSpriteAnimations();
    DestroyAllWaveSounds();
    DestroyAllAviMovies();
    FillBackbuffer(0);
    PresentFrame(false);
    g_PageHistory.Clear();
}

enum class HeaderRead { kShort, kForeign, kOurs };

// The header at the start of the file: short, another kind of file (magic, version or title),
// or one of ours.
HeaderRead ReadHeader(FILE* file, SavedGameHeader* header)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileRange(file, 0, kSavedGameHeaderSize, bytes)) return HeaderRead::kShort;
    plat::ByteReader reader(bytes.data(), bytes.size());
    if (!ReadSavedGameHeader(reader, *header)) return HeaderRead::kShort;
    if (header->magic != kSavedGameMagic || header->version != kSavedGameVersion ||
        !plat::EqualsNoCase(header->title, g_szAppTitle))
        return HeaderRead::kForeign;
    return HeaderRead::kOurs;
}

constexpr char kNotValid[] =
    "Failed to read from saved-game file %s.  This probably means it is not a valid file.";
constexpr char kConsoleNotRead[] = "Failed to read Vivarn 4 data from saved-game file %s.";

// The console block's length word after the header; false when the file ends first.
bool ReadConsoleLength(FILE* file, uint32_t* length)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileRange(file, kSavedGameHeaderSize, 4, bytes)) return false;
    plat::ByteReader(bytes.data(), bytes.size()).ReadU32(*length);
    return true;
}

// Step 3: the console's length word and block after the header, checked by the console. False
// with *code set: 32 unread, 33 damaged or with no console to take it.
bool ReadConsoleBlock(FILE* file, const char* path, std::vector<uint8_t>& block, uint32_t* code)
{
    uint32_t length = 0;
    if (!ReadConsoleLength(file, &length)) {
        ReportEngineFailure(2, kNotValid, path);
        *code = kCfResultLoadReadFailed;
        return false;
    }
    block.clear();
    const bool console = g_SavedGameHooks.checkConsoleData != nullptr &&
                         g_SavedGameHooks.openConsole != nullptr &&
                         g_SavedGameHooks.rebuildConsole != nullptr;
    // Without a console only a whole block is told apart from a damaged file.
    if (!console && length != kConsoleSavedStateSize) {
        ReportEngineFailure(2, kNotValid, path);
        *code = kCfResultLoadReadFailed;
        return false;
    }
    // No block: the console opens as it would by itself (or stays as it is).
    if (length == 0) return true;
    // Nothing is allocated for more than the file holds.
    if (!FileHoldsRange(file, kSavedGameHeaderSize + 4, length)) {
        ReportEngineFailure(2, kConsoleNotRead, path);
        *code = kCfResultLoadReadFailed;
        return false;
    }
    if (!console) {
        EngineLog(
            "Saved-game file %s was saved with the console open; this engine has no "
            "console to restore it into.",
            path);
        *code = kCfResultLoadFailed;
        return false;
    }
    try {
        block.resize(length);
    } catch (const std::bad_alloc&) {
        ReportEngineFailure(6,
                            "Failed to allocate memory when reading Vivarn 4 data from saved-game "
                            "file %s.",
                            path);
        *code = kCfResultLoadFailed;
        return false;
    }
    if (std::fseek(file, kSavedGameHeaderSize + 4, SEEK_SET) != 0 ||
        std::fread(block.data(), 1, length, file) != length) {
        ReportEngineFailure(2, kConsoleNotRead, path);
        *code = kCfResultLoadReadFailed;
        return false;
    }
    if (!g_SavedGameHooks.checkConsoleData(block.data(), length)) {
        *code = kCfResultLoadFailed;
        return false;
    }
    return true;
}

// The saved page number and scroll position, for a console to give back when it closes.
void KeepSavedPage(const SavedGameHeader& h, uint32_t page)
{
    g_dwCurrentPage = page;
    if (g_pMainWnd != nullptr) g_pMainWnd->SetScrollPosition(h.scrollX, h.scrollY);
}

// Step 11, by whether a console is open now and whether the game was saved with one.
bool RestoreScreen(const SavedGameHeader& h, uint32_t page, int32_t fadeSpeed,
                   const std::vector<uint8_t>& block)
{
    const bool open = ConsoleOpen();
    const bool saved = h.consoleOpen == 1;
    const bool palette = h.paletteValid == 1;
    const uint8_t* data = block.empty() ? nullptr : block.data();
    const uint32_t size = static_cast<uint32_t>(block.size());
    auto keepPalette = [&] {
        if (palette && g_SavedGameHooks.setConsoleSavedPalette != nullptr)
            g_SavedGameHooks.setConsoleSavedPalette(h.palette);
    };
    if (!open && !saved) return ShowSavedPage(h, page, fadeSpeed);
    if (!open) {
        if (palette) SetPaletteOverride(nullptr);
        if (g_SavedGameHooks.openConsole == nullptr || !g_SavedGameHooks.openConsole(data, size))
            return false;
        keepPalette();
        KeepSavedPage(h, page);
        return true;
    }
    if (!saved) {
        if (palette) {
            keepPalette();
            SetPaletteOverride(nullptr);
            SetCursorPaletteEntry(h);
        }
        KeepSavedPage(h, page);
        // Closing shows the page.
        if (g_SavedGameHooks.closeConsole != nullptr) g_SavedGameHooks.closeConsole(fadeSpeed);
        return true;
    }
    if (palette) {
        SetPaletteOverride(nullptr);
        keepPalette();
    }
    if (g_SavedGameHooks.rebuildConsole == nullptr || !g_SavedGameHooks.rebuildConsole(data, size))
        return false;
    KeepSavedPage(h, page);
    return true;
}

// Whether the open saved game is one of ours saved over other objects than the publication's.
bool SavedObjectsAreOutOfDate(FILE* file)
{
    SavedGameHeader header;
    if (ReadHeader(file, &header) != HeaderRead::kOurs) return false;
    uint64_t objects = kSavedGameHeaderSize;
    if (header.consoleOpen == 1) {
        uint32_t length = 0;
        if (!ReadConsoleLength(file, &length) ||
            !FileHoldsRange(file, kSavedGameHeaderSize + 4, length))
            return false;
        objects += 4 + uint64_t{length};
    }
    return fseeko(file, static_cast<off_t>(objects), SEEK_SET) == 0 &&
           g_GameObjects.SavedBlockIsOutOfDate(file);
}

}  // namespace

bool BuildSavedGamePath(const char* name, char* out, uint32_t size)
{
    // The name is read no further than the path could hold it: one with no end there makes none.
    const size_t length = name != nullptr ? strnlen(name, size) : size;
    if (length == size) return false;
    const std::string_view bare(name, length);
    // "." is the start directory itself, no file in it.
    if (bare.empty() || bare == "." || bare.find_first_of("\\/:") != std::string_view::npos ||
        bare.find("..") != std::string_view::npos)
        return false;
    std::string path = g_szStartDirectory[0] != '\0' ? g_szStartDirectory : "C:\\";
    if (path.back() != '\\') path += '\\';
    path += bare;
    if (path.size() + sizeof kTempSuffix > size) return false;
    std::snprintf(out, size, "%s", path.c_str());
    return true;
}

SavedGameLook IsSavedGameOutOfDate(const char* name, bool* outOfDate)
{
    char path[kMaxPath];
    if (!BuildSavedGamePath(name, path, sizeof path)) return SavedGameLook::kNoPath;
    OpenFile file{plat::OpenFile(path, "rb")};
    // Nothing there, something that is no file (a folder) or an empty file holds no saved game
    // to answer for.
    struct stat status {};
    if (file.file == nullptr || fstat(fileno(file.file), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_size == 0)
        return SavedGameLook::kNoFile;
    *outOfDate = SavedObjectsAreOutOfDate(file.file);
    return SavedGameLook::kAnswered;
}

bool SaveGameFile(const char* name, uint32_t* result)
{
    char path[kMaxPath];
    if (!BuildSavedGamePath(name, path, sizeof path)) {
        ReportEngineFailure(1, "Failed to open the saved-game file %s for writing.",
                            LoggedName(name).c_str());
        return Fail(result, kCfResultSaveCreateFailed);
    }
    // The old save stays whole until the new one is complete.
    const std::string temporary = std::string(path) + kTempSuffix;
    OpenFile file{plat::OpenFile(temporary, "wb")};
    if (file.file == nullptr) {
        ReportEngineFailure(1, "Failed to open the saved-game file %s for writing.", path);
        return Fail(result, kCfResultSaveCreateFailed);
    }
    auto discard = [&](uint32_t code) {
        file.Close();
        plat::DeleteFile(temporary);
        return Fail(result, code);
    };
    SavedGameHeader header;
    FillHeader(header);
    if (header.pageName[0] == '\0') {
        ReportEngineFailure(7, "Don't have a primary page name to write to saved-game file %s.",
                            path);
        return discard(kCfResultSaveIncomplete);
    }
    if (!WriteHeader(file.file, header)) {
        ReportEngineFailure(25, "Failed to write to saved-game file %s.", path);
        return discard(kCfResultSaveWriteFailed);
    }
    uint32_t code = 0;
    if (header.consoleOpen == 1 && g_SavedGameHooks.saveConsoleData != nullptr &&
        !g_SavedGameHooks.saveConsoleData(file.file, &code, path))
        return discard(code);
    if (!g_GameObjects.WriteSavedGameData(file.file, &code, path)) return discard(code);
    const off_t length = ftello(file.file);
    if (length >= 0 && length <= static_cast<off_t>(UINT32_MAX)) {
        header.engineLength = static_cast<uint32_t>(length);
        if (std::fseek(file.file, 0, SEEK_SET) != 0 || !WriteHeader(file.file, header)) {
            ReportEngineFailure(25, "Failed to write to saved-game file %s.", path);
            return discard(kCfResultSaveWriteFailed);
        }
    }
    if (!file.Close()) {
        ReportEngineFailure(25, "Failed to write to saved-game file %s.", path);
        return discard(kCfResultSaveWriteFailed);
    }
    // The library only appends to the file it is given.
    if (g_ControlProgram.OnSaveGame(temporary.c_str()) == 0)
        return discard(kCfResultSaveIncomplete);
    if (!plat::RenameFile(temporary, path)) {
        ReportEngineFailure(1, "Failed to open the saved-game file %s for writing.", path);
        return discard(kCfResultSaveCreateFailed);
    }
    if (g_SavedGameHooks.endMenuMode != nullptr) g_SavedGameHooks.endMenuMode(0);
    return true;
}

bool LoadGameFile(const char* name, uint32_t* result, int32_t fadeSpeed)
{
    // 1.
    char path[kMaxPath];
    if (!BuildSavedGamePath(name, path, sizeof path)) {
        ReportEngineFailure(1, "Failed to open the saved-game file %s for reading.",
                            LoggedName(name).c_str());
        return Fail(result, kCfResultLoadOpenFailed);
    }
    OpenFile file{plat::OpenFile(path, "rb")};
    if (file.file == nullptr) {
        ReportEngineFailure(1, "Failed to open the saved-game file %s for reading.", path);
        return Fail(result, kCfResultLoadOpenFailed);
    }
    // 2.
    SavedGameHeader header;
    const HeaderRead headerRead = ReadHeader(file.file, &header);
    if (headerRead == HeaderRead::kShort) {
        ReportEngineFailure(2, kNotValid, path);
        return Fail(result, kCfResultLoadReadFailed);
    }
    if (headerRead == HeaderRead::kForeign) {
        ReportEngineFailure(26,
                            "Saved-game file %s is invalid; incorrect magic number and/or "
                            "incorrect version number and/or publication title string.",
                            path);
        return Fail(result, kCfResultLoadInvalidFile);
    }

    // 3. The console's block, read and checked now so that a damaged one changes nothing.
    std::vector<uint8_t> consoleBlock;
    uint32_t engineOffset = kSavedGameHeaderSize;
    if (header.consoleOpen == 1) {
        uint32_t code = 0;
        if (!ReadConsoleBlock(file.file, path, consoleBlock, &code)) return Fail(result, code);
        engineOffset += 4 + static_cast<uint32_t>(consoleBlock.size());
    }
    std::fseek(file.file, engineOffset, SEEK_SET);

    // 4.
    uint32_t code = 0;
    if (!g_GameObjects.ReadSavedGameData(file.file, &code, path)) return Fail(result, code);
    // The page is looked for now, while a refusal still changes nothing.
    const uint32_t page = FindPageByName(header.pageName);
    if (page == 0) {
        g_GameObjects.DiscardSavedGameData();
        ReportEngineFailure(7, "Page name '%s' in saved-game file %s is unknown.", header.pageName,
                            path);
        return Fail(result, kCfResultLoadFailed);
    }

    // 5, 6.
    const off_t offset = ftello(file.file);
    file.Close();
    if (offset < 0 || g_ControlProgram.OnLoadGame(path, static_cast<uint32_t>(offset)) == 0) {
        g_GameObjects.DiscardSavedGameData();
        return Fail(result, kCfResultLoadFailed);
    }

    // 7, 8.
    ClearScreenState(header);
    if (!g_GameObjects.ApplySavedGameData()) {
        PostMainWindowClose();
        return Fail(result, kCfResultLoadFailed);
    }

    // 10.
    g_ConsoleAccess.loggedIn = header.accessWords[0] == kConsoleLogInWord ? 1 : 0;
    g_ConsoleAccess.emailPasswordAccepted =
        header.accessWords[1] == kConsoleEmailPasswordWord ? 1 : 0;
    g_ConsoleAccess.synthPasswordAccepted =
        header.accessWords[2] == kConsoleSynthPasswordWord ? 1 : 0;
    g_ConsoleAccess.emailState = header.emailState;
    std::memcpy(g_ConsoleAccess.emailDate, header.emailDate, sizeof g_ConsoleAccess.emailDate);

    // 11.
    if (!RestoreScreen(header, page, fadeSpeed, consoleBlock)) {
        PostMainWindowClose();
        return Fail(result, kCfResultLoadFailed);
    }
    // 12.
    consoleBlock = std::vector<uint8_t>();
    g_bGameObjectsOff = header.objectsOff;
    g_ParticleOverlay.on = header.overlayOn;
    std::memcpy(g_ParticleOverlay.colours, header.overlayColours, sizeof g_ParticleOverlay.colours);
    RestoreSavedReturnZoom(header);
    g_bHCentreCursorPastTop = header.stopAtTop;
    g_bHCentreCursorPastBottom = header.stopAtBottom;
    if (g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.SetupOffScreenSurface();
    return true;
}
