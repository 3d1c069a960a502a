// The saved-game events: the library's block appended or read (slots 23, 24), the menu's
// commands turned into the engine's new game, save, load and quit (slot 31) and the slot
// labels read straight from the files (slot 32), with the engine asked about their objects.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/world_build.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/plant.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "platform/files/paths.h"

namespace {

constexpr uint32_t kFirstSlot = 1;
constexpr uint32_t kLastSlot = 20;
constexpr char kNewGameFile[] = "newgame.sav";
constexpr int32_t kNewGameFade = 2;
constexpr int32_t kLoadFade = -1;
constexpr uint32_t kGameTicksPerSecond = 40;
// Where the engine's part of the file keeps the offset of the library's block.
constexpr long kBlockOffsetField = 8;
constexpr size_t kTextSize = 260;
// A file name or a slot label; valid until the next call that fills it.
char g_szSavedGameText[kTextSize] = {};
// The slot whose game the load refused while the menu is up: its label on the load page says
// so, and why, until the menu is left or a game is started, saved or loaded.
uint32_t g_dwRefusedSlot = 0;
// The engine's answer to that load.
uint32_t g_dwRefusedResult = kCfResultSuccess;

// The size of an open file; -1 when it cannot be told.
long FileSize(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// A world the build left short would put saved records into the wrong objects.
bool RefuseIncompleteWorld(const char* what)
{
    if (!g_bWorldIncomplete) return false;
    LogLine("Cannot %s the game: the world was not built whole", what);
    return true;
}

bool IsSlot(uint32_t slot)
{
    return slot >= kFirstSlot && slot <= kLastSlot;
}

void SlotFileName(uint32_t slot, char* out, size_t outSize)
{
    std::snprintf(out, outSize, "saved game %lu.sav", static_cast<unsigned long>(slot));
}

// The menu is gone: its hold on the world's mute ends; with `here`, the sounds of the place the
// player stands at start again (a loaded place starts its own).
void UnmuteAfterTheMenu(bool here)
{
    if (!g_MediaMute.ReleaseForTheMenu()) return;
    if (here && !g_bMediaMuted) g_World.PlayLocalFX();
}

void ShowLoadedPlace()
{
    CSite* site = g_Self.m_pSite;
    if (site) site->Reenter();
    if (CPage* page = g_Self.m_pPage) page->Show();
    CFeature* feature = g_Self.m_pFeature;
    if (feature) feature->Refresh();
    // The site's own machine plays on the site's pages too (a tape on the house's screen).
    if (CFeature* own = site ? site->m_pFeature : nullptr; own && own != feature) own->Refresh();
    if (CPlant* plant = g_Self.m_pPlant) plant->Refresh();
    g_World.RefreshAfterLoad();
}

void RestartBodySounds()
{
    g_Self.UpdateBreathingSound(1);
    g_Self.UpdateHeartbeatSound(1);
}

// A new game or a load. The menu sends it in menu mode, where the engine refuses every stop
// and release, so the present place is not left first: a refused load changes nothing, and a
// kept one has the engine drop every sound and movie, which OnLoadGame then forgets. The loaded
// place is shown and the clock set going. Whatever the load had to say is logged once it is
// over.
bool StartFromFile(const char* file, int32_t fade, bool newGame)
{
    if (newGame) g_bNewGameLoad = 1;
    g_GameProgress.m_bLoading = 1;
    const uint32_t loaded = LoadGame(file, fade);
    // Taken before the held log lines are sent, each with an answer of its own.
    const uint32_t answer = g_dwLastControlResult;
    g_GameProgress.m_bLoading = 0;
    g_bNewGameLoad = 0;
    SendHeldLogLines();
    // A game in play goes on where it was, its sounds still playing.
    if (!loaded) {
        g_dwRefusedResult = answer;
        return false;
    }
    UnmuteAfterTheMenu(false);
    g_dwRefusedSlot = 0;
    g_GameProgress.Reset();
    if (!g_bGameRunning) {
        g_EngineFX.m_wPaletteLockOwner = 0;
        g_bGameRunning = 1;
    }
    // No sound lock survives into a game: the engine dropped the sounds its owner held.
    g_EngineFX.m_wSoundLockOwner = 0;
    ShowLoadedPlace();
    RestartBodySounds();
    g_Timeline.SetTicksPerGameSec(kGameTicksPerSecond);
    g_Timeline.UpdateDaylight(0, 0, 0, 1, 0);
    SetControlTimer(1);
    return true;
}

void SaveToSlot(uint32_t slot)
{
    if (!IsSlot(slot) || !g_bGameRunning || g_GameProgress.m_bDeath || g_GameProgress.m_bGameEnd) {
        return;
    }
    g_dwRefusedSlot = 0;
    SlotFileName(slot, g_szSavedGameText, sizeof g_szSavedGameText);
    g_GameProgress.m_bLoading = 1;
    // The world is brought up to date for the save inside the menu, still muted; a save that
    // was written ends the menu.
    const bool saved = SaveGame(g_szSavedGameText) != 0;
    g_GameProgress.m_bLoading = 0;
    g_Timeline.SetTicksPerGameSec(kGameTicksPerSecond);
    if (saved) UnmuteAfterTheMenu(true);
}

enum class ObjectsCheck { kCurrent, kOutOfDate, kUnanswered };

// Whether the engine would refuse the file's game objects as another publication's. Only it
// knows the objects it was started with, so it is asked rather than the file read here.
ObjectsCheck CheckObjects(const char* name)
{
    uint32_t outOfDate = 0;
    if (!IsSavedGameOutOfDate(name, &outOfDate)) return ObjectsCheck::kUnanswered;
    return outOfDate != 0 ? ObjectsCheck::kOutOfDate : ObjectsCheck::kCurrent;
}

// The label so far with words before and after it.
void WrapLabel(const char* before, const char* after)
{
    const std::string label = std::string(before) + g_szSavedGameText + after;
    std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText, "%s", label.c_str());
}

// What a slot's label tells of its file.
enum class SlotFile { kCurrent, kOutOfDate, kDamaged, kUnchecked };

// The label of a slot file that exists: its description, or why there is none. A file that
// either half of a load would refuse as an earlier version's says so, and one cut short that it
// is damaged, before it is picked.
SlotFile ReadSlotLabel(uint32_t slot, const char* name, const char* path)
{
    const unsigned long number = slot;
    std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText, "Saved Game %lu", number);
    FILE* file = plat::OpenFile(path, "rb");
    if (!file) return SlotFile::kCurrent;
    const long size = FileSize(file);
    uint8_t offsetField[4] = {};
    bool outOfDate = false;
    // Cut short: it ends before the block's head or the block; a file that cannot be read is not.
    bool cut = false;
    if (size >= 0 && std::fseek(file, kBlockOffsetField, SEEK_SET) == 0 &&
        std::fread(offsetField, 1, sizeof offsetField, file) == sizeof offsetField) {
        plat::ByteReader field(offsetField, sizeof offsetField);
        uint32_t block = 0;
        field.ReadU32(block);
        uint8_t head[kSavedGameDescriptionSize + 4] = {};
        // The block's opening text, description and version must all lie inside the file.
        const uint64_t end = uint64_t{block} + kSavedGameVersionOffset + 4;
        cut = end > static_cast<uint64_t>(size);
        if (!cut &&
            std::fseek(file, static_cast<long>(block + kSavedGameDescriptionOffset), SEEK_SET) ==
                0 &&
            std::fread(head, 1, sizeof head, file) == sizeof head) {
            plat::ByteReader r(head, sizeof head);
            char description[kSavedGameDescriptionSize] = {};
            uint32_t version = 0;
            r.ReadFixedString(kSavedGameDescriptionSize, description, sizeof description);
            r.ReadU32(version);
            outOfDate = version != kSavedGameVersion;
            // A block of this version is read whole; a file that ends before it cannot be.
            cut = !outOfDate && uint64_t{block} + kSavedGameBlockSize > static_cast<uint64_t>(size);
            std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText, "%s", description);
        }
    } else {
        cut = size >= 0 && std::feof(file) && !std::ferror(file);
    }
    std::fclose(file);
    const ObjectsCheck objects = outOfDate ? ObjectsCheck::kOutOfDate : CheckObjects(name);
    if (objects == ObjectsCheck::kOutOfDate) {
        std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText,
                      "Out of date file: Saved Game %lu.sav", number);
        return SlotFile::kOutOfDate;
    }
    if (cut) {
        std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText,
                      "Damaged file: Saved Game %lu.sav", number);
        return SlotFile::kDamaged;
    }
    if (objects == ObjectsCheck::kUnanswered) {
        // Without the engine's word the slot may not be called current.
        WrapLabel("", " - could not be checked");
        return SlotFile::kUnchecked;
    }
    return SlotFile::kCurrent;
}

// Why the load of a slot's file was refused, in a player's words: from the engine's answer
// and what the file's label found.
std::string RefusalWords(uint32_t answer, SlotFile file)
{
    if (file == SlotFile::kOutOfDate) return "saved by an earlier version";
    switch (answer) {
        case kCfResultLoadOpenFailed:
            return "the file cannot be opened";
        case kCfResultLoadReadFailed:
        case kCfResultLoadFailed:
        case kCfResultLoadInvalidFile:
            return "the file is damaged";
        default:
            return "the game could not load it";
    }
}

}  // namespace

uint32_t OnSaveGame(const char* path)
{
    if (RefuseIncompleteWorld("save")) return 0;
    FILE* file = path ? plat::OpenFile(path, "ab") : nullptr;
    if (!file) return 0;
    const uint32_t saved = g_GameProgress.Save(file);
    const bool closed = std::fclose(file) == 0;
    return saved && closed ? 1 : 0;
}

uint32_t OnLoadGame(const char* path, uint32_t libraryOffset)
{
    // Inside the engine's load the log is refused: the lines wait for the menu command.
    const bool hold = g_GameProgress.m_bLoading != 0;
    if (hold) HoldLogLines(true);
    uint32_t result = 0;
    if (!RefuseIncompleteWorld("load")) {
        FILE* file = path ? plat::OpenFile(path, "rb") : nullptr;
        if (file) {
            std::vector<uint8_t> block;
            // An offset past the end of the file finds no block there.
            long size = FileSize(file);
            if (size >= 0 && uint64_t{libraryOffset} <= static_cast<uint64_t>(size) &&
                std::fseek(file, static_cast<long>(libraryOffset), SEEK_SET) == 0 &&
                g_GameProgress.ReadBlock(file, block)) {
                result = g_GameProgress.ApplyBlock(block, true);
            }
            std::fclose(file);
        }
    }
    // The engine drops every sound and movie of the old game once the load is kept: the
    // intro's title music among them, whose number a later sound may then have.
    if (result) {
        g_Self.StartLoadedGame();
        g_World.StartLoadedGame();
        g_hTitleMusic = 0xFFFFFFFF;
    }
    g_dwTickPhase = 0;
    if (hold) HoldLogLines(false);
    return result;
}

void MuteForTheMenu()
{
    g_MediaMute.HoldForTheMenu();
}

void OnMenuCommand(uint32_t action, uint32_t slot)
{
    switch (action) {
        case kMenuResume:
            g_dwRefusedSlot = 0;
            g_Timeline.SetTicksPerGameSec(kGameTicksPerSecond);
            UnmuteAfterTheMenu(true);
            break;
        case kMenuNewGame:
            StartFromFile(kNewGameFile, kNewGameFade, true);
            break;
        case kMenuSave:
            SaveToSlot(slot);
            break;
        case kMenuLoad:
            if (!IsSlot(slot)) break;
            SlotFileName(slot, g_szSavedGameText, sizeof g_szSavedGameText);
            if (!StartFromFile(g_szSavedGameText, kLoadFade, false)) g_dwRefusedSlot = slot;
            break;
        case kMenuQuit:
            g_EngineFX.FadeToColour(0, 0, 0, 1, 100, 54);
            QuitEngine();
            break;
        default:
            break;
    }
}

void OnGetSavedGameInfo(uint32_t slot, uint32_t* outUsed, const char** outText, uint32_t savePage)
{
    uint32_t used = 0;
    std::snprintf(g_szSavedGameText, sizeof g_szSavedGameText, "-- empty --");
    char name[kTextSize] = {};
    char directory[kTextSize] = {};
    char path[kTextSize] = {};
    if (IsSlot(slot)) {
        SlotFileName(slot, name, sizeof name);
        GetStartDirectory(directory);
        directory[kTextSize - 1] = '\0';
        if (JoinPath(directory, name, path, sizeof path) && plat::FileExists(path)) {
            used = 1;
            const SlotFile file = ReadSlotLabel(slot, name, path);
            // The player picked it and it stayed: what it holds now, that it was refused and
            // why.
            if (savePage == 0 && slot == g_dwRefusedSlot) {
                const std::string before =
                    "Not loaded (" + RefusalWords(g_dwRefusedResult, file) + ") - ";
                WrapLabel(before.c_str(), "");
            }
        }
    }
    if (outUsed) *outUsed = used;
    if (outText) *outText = g_szSavedGameText;
}
