/*
 * Carries out the library's requests for sounds, animations, movies, pages and images by checking
 * its own rules first and then calling the engine. Waves, animations and movies are refused while
 * the mute count is above zero, and waves also while another owner holds the sound lock. A start
 * runs in two steps, load or open and then play, and the handle is stored between them so that the
 * media can still be reached if playing fails. A looped movie leaves its settings behind, from
 * which it can be opened again later. The mute count is shared with the menu and other waits, each
 * adding and removing its own hold.
 */
#include "game/core/engine_fx.h"

#include <cstring>

#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

CEngineFX g_EngineFX;
EngineFXHooks g_EngineFXHooks = {};
uint32_t g_bMediaMuted = 0;
CMediaMute g_MediaMute;
uint32_t g_bNewGameLoad = 0;

namespace {

constexpr const char* kFontFile = "zum.ttf";
constexpr const char* kSystemFontFace = "systemfont";
constexpr int32_t kSystemFontHeight = 18;
constexpr const char* kNoPage = "nowhere";
// Movies and animations are shown in the main window.
constexpr int32_t kMainWindow = -1;

// Fills a fixed text field: the text is cut to N - 1 characters and the rest is zeroed, so the
// field always ends in a zero and keeps nothing of an older, longer text. A null text gives an
// empty field. In a 12-byte field "nowhere" takes 7 bytes and 5 zeros follow.
template <size_t N>
void CopyText(char (&field)[N], const char* text)
{
    size_t n = text ? strnlen(text, N - 1) : 0;
    // With a null text n is 0, and the copy is skipped so that memcpy never gets a null source.
    if (n) std::memcpy(field, text, n);
    std::memset(field + n, 0, N - n);
}

}  // namespace

CEngineFX::CEngineFX()
{
    // The same three values that the damping fields start with in the class.
    SetDamping(0.33, -2.0, 20);
}

// Must run before palettes are loaded, because LoadPaletteFile joins its file names to
// m_szDataDir. A font that fails is only logged, and start-up goes on.
void CEngineFX::Init()
{
    char directory[kDataPathSize] = {};
    GetDataDirectory(directory);
    // The last byte is forced to zero, so the path ends inside the array whatever was written into
    // it.
    directory[kDataPathSize - 1] = '\0';
    std::memcpy(m_szDataDir, directory, sizeof m_szDataDir);
    if (!CreateFontResource(kFontFile)) {
        LogLine("CEngineFX::Init - CreateFontResource(\"zum.ttf\") error: %d",
                static_cast<int>(GetLastControlError()));
    }
    if (!CreateLogicalFont(kSystemFontFace, kSystemFontHeight, &m_hSystemFont)) {
        LogLine("CEngineFX::Init - CreateLogicalFont(\"systemfont\", 18, m_hSystemFont) error: %d",
                static_cast<int>(GetLastControlError()));
    }
}

// Undoes Init in reverse order: the logical font first, then the font file.
void CEngineFX::Exit()
{
    DeleteLogicalFont(m_hSystemFont);
    DeleteFontResource(kFontFile);
}

// Only the palette lock's owner is stored: 2 bytes for it and 14 zeros make up the 16. The copy
// below takes exactly kEngineFXRecordSize bytes, so a new field must take its bytes out of the
// zeros.
void CEngineFX::SaveRecord(uint8_t (&record)[kEngineFXRecordSize]) const
{
    plat::ByteWriter w;
    w.WriteU16(m_wPaletteLockOwner);
    w.WriteZeros(kEngineFXRecordSize - 2);
    std::memcpy(record, w.Bytes().data(), kEngineFXRecordSize);
}

uint32_t CEngineFX::Save(FILE* file)
{
    uint8_t record[kEngineFXRecordSize];
    SaveRecord(record);
    if (!WriteRecord(file, std::vector<uint8_t>(record, record + sizeof record))) {
        LogLine("CEngineFX::Save() fwrite failed");
        return 0;
    }
    return 1;
}

// A longer record is accepted and its extra bytes are ignored; a null or short one leaves the lock
// owner as it was.
uint32_t CEngineFX::LoadRecord(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < kEngineFXRecordSize) {
        LogLine("CEngineFX::Load() fread failed");
        return 0;
    }
    plat::ByteReader r(bytes, kEngineFXRecordSize);
    uint16_t owner = 0;
    r.ReadU16(owner);
    m_wPaletteLockOwner = owner;
    return 1;
}

uint32_t CEngineFX::Load(FILE* file)
{
    uint8_t record[kEngineFXRecordSize];
    // The whole record is read before anything is changed, so a failed read leaves the palette
    // lock alone.
    if (!ReadRecord(file, record, sizeof record)) {
        LogLine("CEngineFX::Load() fread failed");
        return 0;
    }
    return LoadRecord(record, sizeof record);
}

// --- Locks -----------------------------------------------------------------------------------

namespace {

// Takes the lock only when it is free, and does not nest: if owner 5 holds it, a second request by
// owner 5 also gets 0. Since 0 in the field means free, an owner needs a number other than 0 to
// hold anything.
uint32_t TakeLock(uint16_t& lock, uint16_t owner)
{
    if (lock != 0) return 0;
    lock = owner;
    return 1;
}

// Only the number that took the lock can free it: with owner 5 in the field, a call for owner 7
// returns 0 and changes nothing.
uint32_t FreeLock(uint16_t& lock, uint16_t owner)
{
    if (lock != owner) return 0;
    lock = 0;
    return 1;
}

}  // namespace

uint32_t CEngineFX::LockPalette(uint16_t owner)
{
    return TakeLock(m_wPaletteLockOwner, owner);
}

uint32_t CEngineFX::UnlockPalette(uint16_t owner)
{
    return FreeLock(m_wPaletteLockOwner, owner);
}

uint32_t CEngineFX::LockSound(uint16_t owner)
{
    return TakeLock(m_wSoundLockOwner, owner);
}

uint32_t CEngineFX::UnlockSound(uint16_t owner)
{
    return FreeLock(m_wSoundLockOwner, owner);
}

// --- Waves -----------------------------------------------------------------------------------

bool CEngineFX::MayStartWave(const char* file, uint16_t owner) const
{
    // The mute comes before the lock, so even the lock's holder starts nothing while the world is
    // muted.
    if (g_bMediaMuted) return false;
    // An unlocked sound is open to everyone. A locked one is open to its holder only, so a caller
    // with owner 0 is turned away by any lock.
    if (m_wSoundLockOwner != 0 && m_wSoundLockOwner != owner) return false;
    return file && file[0] != '\0';
}

// The handle stays in this call, so a caller who wants to stop the sound or change its volume
// later needs PlayTrackedWav.
uint32_t CEngineFX::PlayWav(const char* file, uint16_t owner, int32_t volume)
{
    if (!MayStartWave(file, owner)) return 0;
    uint32_t handle = 0xFFFFFFFF;
    if (!LoadWaveSound(file, 0, g_EngineFXHooks.onWaveEvent, 0, 0, volume, &handle)) return 0;
    return PlayWaveSound(handle, 1);
}

uint32_t CEngineFX::PlayTrackedWav(const char* file, uint32_t* handle, uint16_t owner,
                                   int32_t volume)
{
    // The caller's handle must be 0xFFFFFFFF on entry; a handle still in use is refused, because
    // overwriting it would lose the only way to close that sound.
    if (!handle || *handle != 0xFFFFFFFF || !MayStartWave(file, owner)) return 0;
    uint32_t loaded = 0xFFFFFFFF;
    if (!LoadWaveSound(file, 0, g_EngineFXHooks.onWaveEvent, 0, 0, volume, &loaded)) return 0;
    *handle = loaded;
    // The handle was handed over before playing starts, so when this returns 0 the caller still
    // has the loaded sound to close.
    return PlayWaveSound(loaded, 1);
}

// Picks one of n numbered files: stem "step" with n = 3 gives step1.wav, step2.wav or step3.wav.
// It plays as owner 0, so any sound lock silences it.
uint32_t CEngineFX::PlayRandomWav(const char* stem, uint32_t n)
{
    // The remainder below would divide by zero.
    if (n == 0) return 0;
    char name[kDataPathSize];
    int length = std::snprintf(name, sizeof name, "%s%d.wav", stem ? stem : "",
                               static_cast<int>(plat::Rand() % n + 1));
    // A name that did not fit is dropped, since a cut name would ask for a different file.
    if (length < 0 || static_cast<size_t>(length) >= sizeof name) return 0;
    return PlayWav(name, 0, 0);
}

uint32_t CEngineFX::PlayLoopedWav(const char* file, int32_t volume, uint32_t* handle,
                                  const char* hotspot, uint16_t owner)
{
    // Same rule as in PlayTrackedWav: a handle still in use is refused and left as it is.
    if (!handle || *handle != 0xFFFFFFFF || !MayStartWave(file, owner)) return 0;
    uint32_t loaded = 0xFFFFFFFF;
    bool ok = LoadWaveSound(file, 1, g_EngineFXHooks.onWaveEvent, 0, 0, volume, &loaded) != 0;
    *handle = ok ? loaded : 0xFFFFFFFF;
    if (ok) {
        // The sound is placed after loading, which gives the handle, and before playing, so that
        // it is not first heard from elsewhere. A failed placing does not stop it.
        if (hotspot) PositionSoundAtHotspot(loaded, 1, 0, hotspot);
        ok = PlayWaveSound(loaded, 1) != 0;
    }
    if (!ok) {
        LogLine("VivaGame.dll: PlayLoopedWav failed - %s", file);
        return 0;
    }
    return 1;
}

uint32_t CEngineFX::SetWavVolume(uint32_t handle, int32_t volume)
{
    if (handle == 0xFFFFFFFF) return 0;
    return SetWaveSoundProperty(handle, "VOLUME", volume);
}

uint32_t CEngineFX::StopWav(uint32_t handle)
{
    if (handle == 0xFFFFFFFF) return 0;
    return StopWaveSound(handle);
}

// On success the caller's handle goes back to 0xFFFFFFFF, which lets the same variable be used for
// another tracked or looped wave. StopWav gets the handle by value and leaves the variable set.
uint32_t CEngineFX::CloseWav(uint32_t* handle)
{
    if (!handle || !ReleaseWaveSound(*handle)) return 0;
    *handle = 0xFFFFFFFF;
    return 1;
}

// --- Sprite animations -----------------------------------------------------------------------

uint32_t CEngineFX::OpenAnim(const char* path, uint32_t* handle, int32_t window,
                             uint32_t frameDelay, int32_t x, int32_t y, uint32_t looped,
                             uint32_t playMode, uint32_t loopTimeLimit, uint32_t onPage,
                             uint32_t leaveLastFrame, const char* soundPath, uint32_t soundLoops,
                             uint32_t visibleWidth)
{
    // This refusal leaves *handle untouched, whereas a failed open below sets it to 0xFFFFFFFF.
    // Unlike the waves, an earlier value is not checked but overwritten.
    if (g_bMediaMuted || !handle) return 0;
    uint32_t opened = 0xFFFFFFFF;
    bool ok = OpenSpriteAnimation(path, window, x, y, playMode, frameDelay,
                                  g_EngineFXHooks.onAnimEvent, looped, leaveLastFrame, soundPath,
                                  loopTimeLimit, soundLoops, onPage, &opened, visibleWidth, 0) != 0;
    *handle = ok ? opened : 0xFFFFFFFF;
    if (!ok) return 0;
    return PlaySpriteAnimation(opened, 1, 0);
}

uint32_t CEngineFX::PlayAnim(const char* path, uint32_t* handle, int32_t window,
                             uint32_t frameDelay, int32_t x, int32_t y, uint32_t onPage,
                             uint32_t leaveLastFrame, const char* soundPath)
{
    // Plays once: not looped, play mode 1, no loop time limit, no sound loops, and 0xFFFFFFFF
    // (kAllColumns) for the full width.
    return OpenAnim(path, handle, window, frameDelay, x, y, 0, 1, 0, onPage, leaveLastFrame,
                    soundPath, 0, 0xFFFFFFFF);
}

uint32_t CEngineFX::PlayLoopedAnim(const char* path, uint32_t* handle, int32_t window,
                                   uint32_t frameDelay, int32_t x, int32_t y,
                                   uint32_t loopTimeLimit, uint32_t onPage, uint32_t leaveLastFrame,
                                   const char* soundPath, uint32_t soundLoops, uint32_t playMode,
                                   uint32_t visibleWidth)
{
    return OpenAnim(path, handle, window, frameDelay, x, y, 1, playMode, loopTimeLimit, onPage,
                    leaveLastFrame, soundPath, soundLoops, visibleWidth);
}

uint32_t CEngineFX::StopAnim(uint32_t handle)
{
    return StopSpriteAnimation(handle);
}

// --- Movies ----------------------------------------------------------------------------------

uint32_t CEngineFX::OpenAvi(const char* path, int32_t x, int32_t y, int32_t volume,
                            uint32_t transparent, const char* page, uint32_t attach,
                            uint32_t saveUnder, uint32_t synth, uint32_t looped,
                            const char* failure)
{
    if (g_bMediaMuted) return 0;
    uint32_t handle = 0xFFFFFFFF;
    // The engine gets m_WorkingPalette itself, so the movie is opened with the colours last set
    // there.
    if (!OpenAVIMovie(path, kMainWindow, x, y, g_EngineFXHooks.onMovieEvent, looped, 0,
                      m_WorkingPalette, &handle)) {
        // The failure text serves as the format, so it must hold exactly one %s for the path.
        LogLine(failure, path ? path : "");
        return 0;
    }
    // Set only after a successful open; a refused or failed one leaves the former handle in place.
    m_hAvi = handle;
    if (transparent) SetAVIMovieTransparentColour(handle, kMovieKeyColour);
    // Only a negative volume is passed on; 0 or more leaves the movie at the level it opened with.
    if (volume < 0) SetAVIMovieVolume(handle, volume);
    // The page name "nowhere", in any mix of cases, counts as no page, so the movie is then not
    // tied to one.
    if (attach && page && !plat::EqualsNoCase(page, kNoPage)) SetAVIMovieOwnerPage(handle, page);
    if (saveUnder) EnableAVIMovieSaveUnder(handle);
    if (synth) SetAVIMovieSynth(handle);
    return 1;
}

uint32_t CEngineFX::PlayAvi(const char* path, int32_t x, int32_t y, int32_t volume,
                            uint32_t transparent, const char* page, uint32_t attach,
                            uint32_t saveUnder, uint32_t synth, uint32_t rewind)
{
    if (!OpenAvi(path, x, y, volume, transparent, page, attach, saveUnder, synth, 0,
                 "VivaGame.dll: PlayAvi - OpenAVIMovie failed, %s")) {
        return 0;
    }
    // A movie played once replaces the looped one, so ResumeLoopedAvi must not bring that back. A
    // failed open returns earlier and keeps the flag.
    m_bLoopedAvi = 0;
    return PlayAVIMovie(m_hAvi, rewind);
}

uint32_t CEngineFX::PlayLoopedAvi(const char* path, int32_t x, int32_t y, int32_t volume,
                                  uint32_t transparent, const char* page, uint32_t attach,
                                  uint32_t saveUnder, uint32_t synth)
{
    if (!OpenAvi(path, x, y, volume, transparent, page, attach, saveUnder, synth, 1,
                 "VivaGame.dll: PlayLoopedAvi - OpenAVIMovie failed, %s")) {
        return 0;
    }
    // The settings are stored only once the movie is open, so a failed or muted start keeps those
    // of the last one that worked.
    m_bLoopedAvi = 1;
    // The remembered path is read back as the next open's path, so it must not alias it.
    if (path != m_szLoopedAviPath) CopyText(m_szLoopedAviPath, path);
    if (page != m_szLoopedAviPage) CopyText(m_szLoopedAviPage, page);
    // These are kept for ResumeLoopedAvi. The synth choice is not among them, so a resumed movie
    // is opened with 0 for it.
    m_bLoopedAviAttached = attach;
    m_nLoopedAviX = x;
    m_nLoopedAviY = y;
    m_nLoopedAviVolume = volume;
    m_bLoopedAviTransparent = transparent;
    m_bLoopedAviSaveUnder = saveUnder;
    return PlayAVIMovie(m_hAvi, 1);
}

uint32_t CEngineFX::StopAvi()
{
    return StopAVIMovie(m_hAvi);
}

uint32_t CEngineFX::CloseAvi()
{
    return CloseAVIMovie(m_hAvi);
}

// Opens the remembered movie again when the caller is active, the last movie started was looped,
// no movie handle is held and the player is at its page. If the world is muted the open is
// refused, but the flag stays set and a later call can try again.
void CEngineFX::ResumeLoopedAvi(uint32_t active)
{
    if (!active || !m_bLoopedAvi || m_hAvi != 0xFFFFFFFF) return;
    if (!g_EngineFXHooks.isAtPage || !g_EngineFXHooks.isAtPage(m_szLoopedAviPage)) return;
    PlayLoopedAvi(m_szLoopedAviPath, m_nLoopedAviX, m_nLoopedAviY, m_nLoopedAviVolume,
                  m_bLoopedAviTransparent, m_szLoopedAviPage, m_bLoopedAviAttached,
                  m_bLoopedAviSaveUnder, 0);
}

// --- Pages and images ------------------------------------------------------------------------

uint32_t CEngineFX::JumpToPage(const char* page, int32_t x, int32_t y, uint32_t applyPalette,
                               uint32_t zoom)
{
    // While GotoPage runs, a value of 0 makes SetPalette and SetDayNightPalette store their
    // colours without showing them. Afterwards the flag goes to 1, not to its former value, so
    // that later palettes are shown.
    m_bApplyPalette = applyPalette;
    const CPoint32 start{x, y};
    uint32_t result = GotoPage(page, "none", 0, &start, zoom, 0);
    m_bApplyPalette = 1;
    if (!result) LogLine("VivaGame.dll: totally failed to jump to %s", page ? page : "");
    return result;
}

uint32_t CEngineFX::RedrawMainWindow()
{
    // Without the leading colons this would call the method itself without end.
    return ::RedrawMainWindow();
}

uint32_t CEngineFX::ClearWindow()
{
    uint32_t result = ::ClearWindow(kMainWindow, 0);
    if (!result) LogLine("ClearWindow failed");
    return result;
}

uint32_t CEngineFX::DisplayImage(const char* image, int32_t window, int32_t x, int32_t y,
                                 uint32_t visibleWidth, uint32_t redraw)
{
    const CPoint32 position{x, y};
    return ::DisplayImage(image, window, &position, redraw, visibleWidth, nullptr, 0);
}

uint32_t CEngineFX::ShowImage(const char* image, uint32_t visible, int32_t window)
{
    return SetImageVisibility(image, window, visible);
}

uint32_t CEngineFX::SetButtonState(const char* hotspot, uint32_t state, int32_t window)
{
    return SetHotspotState(hotspot, window, state, nullptr, 0);
}

uint32_t CEngineFX::HidePageCursor()
{
    // The answer is turned round: a 0 from the engine call is reported as 1, and anything else as
    // 0.
    return ShowPageCursor(0) == 0 ? 1 : 0;
}

uint32_t CEngineFX::SetWearingImages(const char* object, const char* image, int32_t x, int32_t y)
{
    const CPoint32 position{x, y};
    return ReplaceGameObjectImage(object, image, object, "wearing", 0, 0, &position);
}

uint32_t CEngineFX::ChangeGameObjectHoldingImagesGroup(const char* object, uint32_t group)
{
    // The colons matter here too: the method has the same name and parameters, and would otherwise
    // call itself.
    uint32_t result = ::ChangeGameObjectHoldingImagesGroup(object, group);
    if (!result) {
        LogLine(
            "VivaGame.dll: ChangeGameObjectHoldingImagesGroup (sheesh what a mouthfull) "
            "failed for %s, group %d",
            object ? object : "", static_cast<int>(group));
    }
    return result;
}

void CMediaMute::Hold()
{
    ++g_bMediaMuted;
}

bool CMediaMute::Release()
{
    // Without this check an unmatched release would wrap the count from 0 to 0xFFFFFFFF and mute
    // the world for good.
    if (g_bMediaMuted == 0) return false;
    // With two holds the first release leaves 1 and returns false; the second leaves 0 and returns
    // true.
    return --g_bMediaMuted == 0;
}

void CMediaMute::HoldForTheMenu()
{
    // However often the menu is shown it adds one hold, which the single Release in
    // ReleaseForTheMenu can balance.
    if (m_bMenu) return;
    m_bMenu = true;
    Hold();
}

// True means that the menu's hold ended, not that the world is heard: if a clock skip holds the
// mute too, the count drops from 2 to 1 and this still returns true.
bool CMediaMute::ReleaseForTheMenu()
{
    if (!m_bMenu) return false;
    m_bMenu = false;
    Release();
    return true;
}
