// CEngineFX: the library's one object for the engine's screen, sound and movie services, with
// the library's own rules: a working palette with a tint and a lock owner, a sound lock owner,
// a remembered looped movie, a system font and text drawing, view jiggles and the drunken
// mouse-damping filter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/core/engine_calls.h"
#include "interface/media_event.h"
#include "platform/gfx/palette.h"

inline constexpr uint32_t kMaxJiggles = 10;
inline constexpr uint32_t kDampingRing = 50;
// The engine-effects record of a saved game.
inline constexpr size_t kEngineFXRecordSize = 16;
// The colour a transparent movie leaves out: the bytes red 0, green 255, blue 255, 0.
inline constexpr uint32_t kMovieKeyColour = 0x00FFFF00;
// The size of a palette file name joined to the data directory.
inline constexpr size_t kDataPathSize = 260;

// What the engine effects ask of later parts of the library, filled by them when the library
// loads. An empty slot answers as if nothing were there.
struct EngineFXHooks {
    // The engine's console covers the game.
    bool (*consoleOpen)();
    // The player is at the page (the player's location, without regard to case).
    uint32_t (*isAtPage)(const char* page);
    // The player is at a feature page whose palettes stay as the day-and-night rule leaves them:
    // no blend, no tint.
    bool (*featureKeepsPalette)();
    // The current site tints a blended palette.
    void (*tintSitePalette)(plat::PaletteEntry* entries);
    // The media notices of every wave, animation and movie the library creates.
    MediaEventCallback onWaveEvent;
    MediaEventCallback onAnimEvent;
    MediaEventCallback onMovieEvent;
};
extern EngineFXHooks g_EngineFXHooks;

class CEngineFX {
public:
    CEngineFX();
    CEngineFX(const CEngineFX&) = delete;
    CEngineFX& operator=(const CEngineFX&) = delete;

    // The data directory, the font file and the system font.
    void Init();
    void Exit();
    // The 16-byte record of a saved game.
    uint32_t Save(FILE* file);
    uint32_t Load(FILE* file);
    // The same 16-byte record in memory; LoadRecord refuses a short record.
    void SaveRecord(uint8_t (&record)[kEngineFXRecordSize]) const;
    uint32_t LoadRecord(const uint8_t* bytes, size_t size);

    // Palettes.
    uint32_t LoadPaletteFile(const char* file, plat::PaletteEntry* out);
    uint32_t LoadPalette(const char* file, const char* lookup, uint32_t time, uint32_t timed,
                         uint16_t owner, uint32_t fadeBack);
    uint32_t SetPalette(const plat::PaletteEntry* entries, const char* lookup, uint32_t time,
                        uint32_t timed, uint16_t owner, uint32_t fadeBack);
    uint32_t SetDayNightPalette(const plat::PaletteEntry* first, const plat::PaletteEntry* second,
                                double ratio, const char* firstLookup, const char* secondLookup,
                                uint32_t time, uint32_t timed, uint32_t fadeBack, uint16_t owner);
    uint32_t MakeIntermediatePalette(const plat::PaletteEntry* from, const plat::PaletteEntry* to,
                                     plat::PaletteEntry* out, double ratio, uint32_t first);
    void TintPalette(plat::PaletteEntry* entries);
    uint32_t ReapplyPalette();
    uint32_t FadeToCurrentPalette(uint32_t speed);
    uint32_t FadeToColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t speed, int32_t percent,
                          uint32_t keepIndex);
    uint32_t FlashColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t speed, int32_t percent,
                         uint32_t keepIndex);
    uint32_t LockPalette(uint16_t owner);
    uint32_t UnlockPalette(uint16_t owner);

    // Sounds. Handles are 0xFFFFFFFF for none.
    uint32_t LockSound(uint16_t owner);
    uint32_t UnlockSound(uint16_t owner);
    uint32_t PlayWav(const char* file, uint16_t owner, int32_t volume);
    uint32_t PlayTrackedWav(const char* file, uint32_t* handle, uint16_t owner, int32_t volume);
    uint32_t PlayRandomWav(const char* stem, uint32_t n);
    uint32_t PlayLoopedWav(const char* file, int32_t volume, uint32_t* handle, const char* hotspot,
                           uint16_t owner);
    uint32_t SetWavVolume(uint32_t handle, int32_t volume);
    uint32_t StopWav(uint32_t handle);
    uint32_t CloseWav(uint32_t* handle);

    // Sprite animations; frameDelay in milliseconds.
    uint32_t PlayAnim(const char* path, uint32_t* handle, int32_t window, uint32_t frameDelay,
                      int32_t x, int32_t y, uint32_t onPage, uint32_t leaveLastFrame,
                      const char* soundPath);
    uint32_t PlayLoopedAnim(const char* path, uint32_t* handle, int32_t window, uint32_t frameDelay,
                            int32_t x, int32_t y, uint32_t loopTimeLimit, uint32_t onPage,
                            uint32_t leaveLastFrame, const char* soundPath, uint32_t soundLoops,
                            uint32_t playMode, uint32_t visibleWidth);
    uint32_t StopAnim(uint32_t handle);

    // Movies: the one movie the library plays at a time.
    uint32_t PlayAvi(const char* path, int32_t x, int32_t y, int32_t volume, uint32_t transparent,
                     const char* page, uint32_t attach, uint32_t saveUnder, uint32_t synth,
                     uint32_t rewind);
    uint32_t PlayLoopedAvi(const char* path, int32_t x, int32_t y, int32_t volume,
                           uint32_t transparent, const char* page, uint32_t attach,
                           uint32_t saveUnder, uint32_t synth);
    uint32_t StopAvi();
    uint32_t CloseAvi();
    void ResumeLoopedAvi(uint32_t active);

    // Pages and images. A visible width of kAllColumns shows an image whole; 0 shows nothing.
    static constexpr uint32_t kAllColumns = 0xFFFFFFFF;
    uint32_t JumpToPage(const char* page, int32_t x, int32_t y, uint32_t applyPalette,
                        uint32_t zoom);
    uint32_t RedrawMainWindow();
    uint32_t ClearWindow();
    uint32_t DisplayImage(const char* image, int32_t window, int32_t x, int32_t y,
                          uint32_t visibleWidth, uint32_t redraw);
    uint32_t ShowImage(const char* image, uint32_t visible, int32_t window);
    uint32_t SetButtonState(const char* hotspot, uint32_t state, int32_t window);
    uint32_t HidePageCursor();
    uint32_t SetWearingImages(const char* object, const char* image, int32_t x, int32_t y);
    uint32_t ChangeGameObjectHoldingImagesGroup(const char* object, uint32_t group);

    // Text. Fonts are the platform's font handles, 0 for none.
    uint32_t CreateFontResource(const char* file);
    uint32_t DeleteFontResource(const char* file);
    uint32_t CreateLogicalFont(const char* face, int32_t height, uint32_t* font);
    uint32_t DeleteLogicalFont(uint32_t font);
    void SetTextStyle(uint32_t textColour, uint32_t transparent, uint32_t backgroundColour);
    uint32_t DrawText(const char* text, int32_t x, int32_t y, uint32_t font);

    // View.
    void AddJiggle(int32_t dx, int32_t dy, uint32_t stepX, uint32_t stepY);
    uint32_t ApplyJiggles(uint32_t repeats, uint32_t first, uint32_t last);
    void SetDamping(double factor, double weight, int32_t length);
    void ResetDamping();
    void DampMouseMove(int32_t* dx, int32_t* dy);
    uint32_t UpdateDrunkenCursor();

    char m_szDataDir[kDataPathSize] = {};
    plat::PaletteEntry m_WorkingPalette[256] = {};
    // The colour lookup that belongs to the working palette.
    char m_szPaletteLookup[100] = {};
    uint16_t m_wPaletteLockOwner = 0;  // 0 unlocked
    uint32_t m_bApplyPalette = 1;
    int32_t m_nTintRed = 0;
    int32_t m_nTintGreen = 0;
    int32_t m_nTintBlue = 0;
    uint16_t m_wSoundLockOwner = 0;  // 0 unlocked
    uint32_t m_bLoopedAvi = 0;
    char m_szLoopedAviPath[100] = {};
    char m_szLoopedAviPage[12] = "nowhere";
    uint32_t m_bLoopedAviAttached = 0;
    uint32_t m_hAvi = 0xFFFFFFFF;
    int32_t m_nLoopedAviX = 0;
    int32_t m_nLoopedAviY = 0;
    int32_t m_nLoopedAviVolume = 0;
    uint32_t m_bLoopedAviTransparent = 0;
    uint32_t m_bLoopedAviSaveUnder = 0;
    uint32_t m_hSystemFont = 0;
    uint32_t m_crText = 0;
    uint32_t m_crBackground = 0;
    uint32_t m_bTransparentText = 0;
    uint32_t m_dwJiggleCount = 0;
    ViewMove m_Jiggles[kMaxJiggles] = {};
    double m_dDampingFactor = 0.33;
    double m_dDampingWeight = -2.0;
    int32_t m_nDampingLength = 20;
    int32_t m_aRingX[kDampingRing] = {};
    int32_t m_aRingY[kDampingRing] = {};
    uint32_t m_dwWriteIndex = 0;
    int32_t m_nLastDx = 0;
    int32_t m_nLastDy = 0;
    double m_dSumX = 0.0;
    double m_dSumY = 0.0;
    double m_dPrevSumX = 0.0;
    double m_dPrevSumY = 0.0;
    uint32_t m_bMoving = 0;

private:
    // Whether a wave may start now for the owner.
    bool MayStartWave(const char* file, uint16_t owner) const;
    // Console open or a new game loading: palette changes are not made at all.
    bool PaletteHeldBack() const;
    bool PaletteLockedByOther(uint16_t owner) const;
    // Puts the working palette on the screen: in timed steps or as a fade.
    uint32_t ApplyWorkingPalette(uint32_t steps, uint32_t time, uint32_t timed, uint32_t fadeBack);
    uint32_t OpenAvi(const char* path, int32_t x, int32_t y, int32_t volume, uint32_t transparent,
                     const char* page, uint32_t attach, uint32_t saveUnder, uint32_t synth,
                     uint32_t looped, const char* failure);
    uint32_t OpenAnim(const char* path, uint32_t* handle, int32_t window, uint32_t frameDelay,
                      int32_t x, int32_t y, uint32_t looped, uint32_t playMode,
                      uint32_t loopTimeLimit, uint32_t onPage, uint32_t leaveLastFrame,
                      const char* soundPath, uint32_t soundLoops, uint32_t visibleWidth);
    // One step of the damping filter on raw deltas; the outputs replace them.
    void DampStep(int32_t* dx, int32_t* dy);
};

extern CEngineFX g_EngineFX;

// While it is not 0 nothing started is heard or seen: the number of holds on the world's mute.
// Only g_MediaMute changes it.
extern uint32_t g_bMediaMuted;

// The one owner of the world's mute. Every wait that runs the world unheard holds it (a skip of
// the clock, the engine's menu, some special pages); holds nest, so one that ends inside another
// leaves the world muted, and the world is heard again only when the last hold ends.
class CMediaMute {
public:
    void Hold();
    // Ends one hold (nothing when none is held); true when that was the last one, so that the
    // world's looped sounds are to play again.
    bool Release();
    // The menu holds the mute once however often the engine shows it; releasing ends that hold,
    // and is false when the menu held nothing.
    void HoldForTheMenu();
    bool ReleaseForTheMenu();
    bool HeldForTheMenu() const { return m_bMenu; }

private:
    bool m_bMenu = false;
};

extern CMediaMute g_MediaMute;
// Set while newgame.sav is being loaded: palette changes wait for the game that follows.
extern uint32_t g_bNewGameLoad;
// The drunken cursor: the move it posts is not damped again, its last step's tick and output.
extern uint32_t g_bSkipNextDelta;
extern uint32_t g_dwLastDrunkStep;
extern int32_t g_nDampedDx;
extern int32_t g_nDampedDy;
