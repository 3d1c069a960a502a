/*
 * Runs what a game site holds: its paths and plant pairs, saved state, sounds and palettes. The
 * palette steps depend on order: SelectPaletteMode picks one of two sets, LoadPalettes fills the
 * shared buffers, BlendPalette makes the tinted day palette, and SetPalettes hands the result to
 * the engine. OnTimeOfDayChange follows the day, setting palettes and loop volumes and swapping
 * the one-shot sets that PlaySound draws from. The palette buffers and the g_pCur pointers are
 * shared between sites, so what they hold may come from another site than the one being called.
 */
#include "game/world/site.h"

#include <strings.h>
#include <cstdio>
#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

uint32_t g_bLightsAlt = 0;
uint32_t g_bSiteRedraw = 0;
uint32_t g_dwFadeInPending = 0;
uint32_t g_bDaylightRefreshPending = 0;

// The loops of the site last started, kept apart from its members so that StopAmbientSounds can
// stop them whichever site it is called on.
AmbientSound* g_pCurAmbient1 = nullptr;
AmbientSound* g_pCurAmbient2 = nullptr;
AmbientSound* g_pCurAmbient3 = nullptr;
// The one-shot sets now open; null until CloseSounds points one at a site's set, and again after
// CloseAllAmbientSounds.
AmbientSoundSet* g_pCurDawnSet = nullptr;
AmbientSoundSet* g_pCurDaySet = nullptr;
AmbientSoundSet* g_pCurDuskSet = nullptr;
AmbientSoundSet* g_pCurNightSet = nullptr;
// 0 means no state yet: the next change with sounds opens its sets without closing others.
uint16_t g_wPrevDiurnalState = 0;
plat::PaletteEntry g_pNightPal[256] = {};
plat::PaletteEntry g_pDawnPal[256] = {};
plat::PaletteEntry g_pDayPal[256] = {};
plat::PaletteEntry g_pDuskPal[256] = {};
plat::PaletteEntry g_pCloudPal[256] = {};
// The day palette as shown. It is a separate buffer so that mixing and tinting leave g_pDayPal as
// loaded; tinting that one in place would build up with each call.
plat::PaletteEntry g_pCurDayPal[256] = {};
const char* g_pszCurDayLookup = "";
uint32_t g_bAltPalettes = 0;
uint32_t g_bPrevAltPalettes = 0;
const PaletteSet* g_pLastPaletteSet = nullptr;

namespace {

constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint16_t kTimeOfDayPaletteOwner = 8;

// Names within a palette set: the palettes, then their lookups six further on.
enum PaletteSlot { kNight = 0, kDawn = 1, kDay = 2, kDusk = 3, kCloud = 4 };
constexpr int kLookupOffset = 6;

// The initialiser installs the hook as a side effect, which is all the variable is for. The hook
// asks for the current site at each call and leaves the entries alone when there is none.
[[maybe_unused]] const bool g_bTintHooked = [] {
    g_EngineFXHooks.tintSitePalette = [](plat::PaletteEntry* entries) {
        if (const CSite* site = CurrentSite()) site->TintPalette(entries);
    };
    return true;
}();

}  // namespace

// Entry 0 of a set is a header whose hWav holds the number of sounds; the sounds are entries 1 to
// that number. A null set counts as empty, which is why the loops over sets need no null check.
uint32_t SoundSetCount(const AmbientSoundSet* set)
{
    return set ? set[0].hWav : 0;
}

// Marks each released entry with kNoHandle, so that a second close does nothing and CloseSounds
// can load it again.
void CloseSoundSet(AmbientSoundSet* set)
{
    for (uint32_t i = 1; i <= SoundSetCount(set); ++i) {
        if (set[i].hWav == kNoHandle) continue;
        ReleaseWaveSound(set[i].hWav);
        set[i].hWav = kNoHandle;
    }
}

// Drops the handle without closing it. PlayAmbientSound skips a sound that still has a handle, so
// a stale one would keep its loop from starting again.
void ForgetAmbientHandle(uint32_t handle)
{
    for (AmbientSound* slot : {g_pCurAmbient1, g_pCurAmbient2, g_pCurAmbient3})
        if (slot && slot->hWav == handle) slot->hWav = kNoHandle;
}

// Deals with the one-shot sets; the loops are stopped by StopAmbientSounds.
void CloseAllAmbientSounds()
{
    for (AmbientSoundSet** set : {&g_pCurDawnSet, &g_pCurDaySet, &g_pCurDuskSet, &g_pCurNightSet}) {
        CloseSoundSet(*set);
        *set = nullptr;
    }
}

// A second or third sound that repeats the first is dropped. Without a second, ApplyVolumes leaves
// the first out of the day and night fade.
CSite::CSite(const char* name, uint32_t nameId, uint32_t flags, CBiome* biome, CBiomeCel* cel,
             double mapX, double mapY, const PaletteSet* palettes, AmbientSound* ambient1,
             AmbientSound* ambient2, AmbientSound* ambient3, AmbientSoundSet* daySet,
             AmbientSoundSet* duskSet, AmbientSoundSet* nightSet, AmbientSoundSet* dawnSet)
    : m_pBiome(biome),
      m_pCel(cel),
      m_dwFlags(flags),
      m_dMapX(mapX),
      m_dMapY(mapY),
      m_pAmbient1(ambient1),
      m_pAmbient2(ambient2 == ambient1 ? nullptr : ambient2),
      m_pAmbient3(ambient3 == ambient1 ? nullptr : ambient3),
      m_pDaySet(daySet),
      m_pDuskSet(duskSet),
      m_pNightSet(nightSet),
      m_pDawnSet(dawnSet),
      m_pPalettes(palettes),
      m_nNameId(nameId)
{
    std::snprintf(m_szName, sizeof m_szName, "%s", name ? name : "");
    g_pLastPaletteSet = nullptr;
}

// Deletes what AddPath and AddPlantPair took in, so each of those must be added once and to one
// site. The cel, features, effects and sounds are not freed here.
CSite::~CSite()
{
    for (CPath* path : m_paths) delete path;
    for (CPlantPair* pair : m_plantPairs) delete pair;
}

uint32_t CSite::AddPlantPair(CPlantPair* pair)
{
    if (!pair) {
        LogLine("VivaGame.dll: new plant pair pointer = NULL");
        return 0;
    }
    m_plantPairs.push_back(pair);
    return 1;
}

// The site takes ownership only when this returns 1. The order of the calls matters to saved
// games, whose path words are matched by position.
uint32_t CSite::AddPath(CPath* path)
{
    if (!path) {
        LogLine("VivaGame.dll: new path pointer = NULL");
        return 0;
    }
    m_paths.push_back(path);
    return 1;
}

bool CSite::IsNamed(const char* name) const
{
    return name && strcasecmp(m_szName, name) == 0;
}

CPath* CSite::FindPath(const char* imageName) const
{
    if (!imageName) return nullptr;
    for (CPath* path : m_paths)
        if (strcasecmp(path->m_szImage, imageName) == 0) return path;
    return nullptr;
}

bool CSite::HasFeature(const CFeature* feature) const
{
    for (const CFeature* f : m_features)
        if (f == feature) return true;
    return false;
}

// Five fixed fields, then each path's word in m_paths order; Load must read the same sequence. The
// record is built in a buffer first, so a refused save leaves the slot untouched.
uint32_t CSite::Save(uint8_t* slot, size_t slotSize) const
{
    plat::ByteWriter w;
    w.WriteU32(m_dwFlags);
    w.WriteF64(m_dDayLevel);
    w.WriteF64(m_dNightLevel);
    w.WriteU32(g_bLightsAlt);
    w.WriteU16(m_wState);
    for (const CPath* path : m_paths) path->Save(w);
    // Too many paths for the slot: refuse rather than run into the next site's record.
    if (!slot || w.Position() > slotSize) return 0;
    std::memcpy(slot, w.Bytes().data(), w.Bytes().size());
    return 1;
}

uint32_t CSite::Load(const uint8_t* slot, size_t slotSize)
{
    if (!slot) return 0;
    plat::ByteReader r(slot, slotSize);
    uint32_t flags = 0, lightsAlt = 0;
    double day = 0.0, night = 0.0;
    uint16_t state = 0;
    r.ReadU32(flags);
    // The levels are added to the temperature the player feels.
    const bool levels = ReadSavedValue(r, day) && ReadSavedValue(r, night);
    r.ReadU32(lightsAlt);
    r.ReadU16(state);
    // The count comes from the paths the site has now, not from the record, so the same paths must
    // have been added in the same order before loading.
    std::vector<uint32_t> pathFlags(m_paths.size());
    for (uint32_t& word : pathFlags) r.ReadU32(word);
    // Everything is read before anything is stored: a short or damaged slot changes nothing.
    if (!r.Ok() || !levels) return 0;
    m_dwFlags = flags;
    m_dDayLevel = day;
    m_dNightLevel = night;
    g_bLightsAlt = lightsAlt;
    m_wState = state;
    for (size_t i = 0; i < m_paths.size(); ++i) m_paths[i]->m_dwDisplayFlags = pathFlags[i];
    return 1;
}

// Starts the loop at -10000 and leaves it to ApplyVolumes to raise it. A sound that has a handle
// is taken as running and left alone.
void CSite::PlayAmbientSound(AmbientSound* sound)
{
    if (!sound || sound->hWav != kNoHandle) return;
    // A game being loaded brings its own sounds.
    if (g_ProgressLinks.pbLoading && *g_ProgressLinks.pbLoading) return;
    char file[sizeof sound->szFile + 1];
    std::snprintf(file, sizeof file, "%s", sound->szFile);
    // The marker and both words are three characters long, so the word fits in place:
    // "rain<w>.wav" becomes "rainwet.wav" over a flooded cel and "raindry.wav" otherwise or
    // without a cel. Only the local copy changes, so the next start chooses again.
    if (char* w = std::strstr(file, "<w>")) {
        const bool wet = m_pCel && (m_pCel->m_dwFlags & kCelFlooded);
        std::memcpy(w, wet ? "wet" : "dry", 3);
    }
    g_EngineFX.PlayLoopedWav(file, -10000, &sound->hWav, nullptr, 0);
}

void CSite::StopAmbientSound(AmbientSound* sound)
{
    if (sound && sound->hWav != kNoHandle) g_EngineFX.CloseWav(&sound->hWav);
}

void CSite::StartAmbientSounds()
{
    PlayAmbientSound(m_pAmbient1);
    PlayAmbientSound(m_pAmbient2);
    // ApplyVolumes brings the third loop up as the plants fail, and does so only under this same
    // flag.
    if (m_dwFlags & 0x100) PlayAmbientSound(m_pAmbient3);
    g_pCurAmbient1 = m_pAmbient1;
    g_pCurAmbient2 = m_pAmbient2;
    g_pCurAmbient3 = m_pAmbient3;
}

void CSite::StopAmbientSounds()
{
    StopAmbientSound(g_pCurAmbient1);
    StopAmbientSound(g_pCurAmbient2);
    StopAmbientSound(g_pCurAmbient3);
    g_pCurAmbient1 = g_pCurAmbient2 = g_pCurAmbient3 = nullptr;
}

// Opens sounds: points the shared pointer for the code (10 dawn, 20 day, 32 dusk, 40 night) at
// this site's set and loads the entries that have no handle yet. It closes nothing, so a different
// set held by that pointer must be closed first.
void CSite::CloseSounds(uint32_t code)
{
    AmbientSoundSet* set = nullptr;
    switch (code) {
        case 10:
            set = g_pCurDawnSet = m_pDawnSet;
            break;
        case 20:
            set = g_pCurDaySet = m_pDaySet;
            break;
        case 32:
            set = g_pCurDuskSet = m_pDuskSet;
            break;
        case 40:
            set = g_pCurNightSet = m_pNightSet;
            break;
        default:
            LogLine("CSite::CloseSounds open wrong!");
            return;
    }
    for (uint32_t i = 1; i <= SoundSetCount(set); ++i) {
        if (set[i].hWav != kNoHandle) continue;
        LoadWaveSound(set[i].szFile, 0, g_EngineFXHooks.onWaveEvent, 0, 0, 0, &set[i].hWav);
    }
}

// Resets the handles without releasing the waves, so it suits only waves that are already gone;
// for live ones there is CloseSoundSet.
void CSite::ForgetSoundHandles()
{
    for (AmbientSoundSet* set : {m_pDaySet, m_pDuskSet, m_pNightSet, m_pDawnSet})
        for (uint32_t i = 1; i <= SoundSetCount(set); ++i) set[i].hWav = kNoHandle;
}

void CSite::ForgetEngineMedia()
{
    for (AmbientSound* sound : {m_pAmbient1, m_pAmbient2, m_pAmbient3})
        if (sound) sound->hWav = kNoHandle;
    ForgetSoundHandles();
}

// Looks at the one-shot sets, not the loops. Entries not loaded hold 0xFFFFFFFF, so ask only with
// a real handle.
bool CSite::OwnsSound(uint32_t handle) const
{
    for (const AmbientSoundSet* set : {m_pDaySet, m_pNightSet, m_pDuskSet, m_pDawnSet})
        for (uint32_t i = 1; i <= SoundSetCount(set); ++i)
            if (set[i].hWav == handle) return true;
    return false;
}

// Two passes: the effects that can play are all opened before the first one starts. Play is called
// on the others too.
void CSite::StartFX()
{
    for (CSpotFX* fx : m_FX)
        if (fx->CanPlay()) fx->Open();
    for (CSpotFX* fx : m_FX) fx->Play();
}

void CSite::CloseFX()
{
    for (CSpotFX* fx : m_FX) fx->Close();
}

// Without a cel the health is 0, so a site with flag 0x100 then gets the full tint and a sound
// chance of 0.
double CSite::PlantHealth() const
{
    return m_pCel ? m_pCel->m_dPlantHealth : 0.0;
}

namespace {

// A health as the tints and volumes use it: 0..1, and 0 for what is no number, so that
// a value out of its range cannot take a colour or a volume past what an int holds.
double HealthFraction(double health)
{
    // Written as a negated test because a NaN fails the comparison and so lands here too.
    if (!(health > 0.0)) return 0.0;
    return health < 1.0 ? health : 1.0;
}

}  // namespace

// Must run before LoadPalettes and Lookup, which go by g_bAltPalettes. The tests are ranked: flags
// 0x400 and 0x8000 win over 0x1000, under which a plant health above 0.2 picks the second set.
void CSite::SelectPaletteMode()
{
    g_bPrevAltPalettes = g_bAltPalettes;
    if (m_dwFlags & (0x400 | 0x8000))
        g_bAltPalettes = g_bLightsAlt;
    else if (m_dwFlags & 0x1000)
        g_bAltPalettes = PlantHealth() > 0.2 ? 1 : 0;
    else
        g_bAltPalettes = 0;
}

// The second set lies right after the first in memory, so a site whose flags can select it must be
// given a pointer to two sets in a row.
const PaletteSet* CSite::ActivePalettes() const
{
    if (!m_pPalettes) return nullptr;
    return g_bAltPalettes ? m_pPalettes + 1 : m_pPalettes;
}

void CSite::LoadPalettes()
{
    const PaletteSet* set = ActivePalettes();
    if (!set) return;
    const struct {
        int slot;
        plat::PaletteEntry* out;
    } order[] = {{kNight, g_pNightPal},
                 {kDawn, g_pDawnPal},
                 {kDay, g_pDayPal},
                 {kCloud, g_pCloudPal},
                 {kDusk, g_pDuskPal}};
    // A slot without a name keeps whatever its buffer held before.
    for (const auto& file : order)
        if (set->szNames[file.slot][0])
            g_EngineFX.LoadPaletteFile(set->szNames[file.slot], file.out);
}

// A lookup name sits six places after its palette: kDay, 2, reads entry 8. Without palettes the
// name is empty.
const char* CSite::Lookup(int slot) const
{
    const PaletteSet* set = ActivePalettes();
    return set ? set->szNames[slot + kLookupOffset] : "";
}

// Works on the buffers LoadPalettes filled. A later change of the blue sky or of a health reaches
// g_pCurDayPal only when this runs again.
void CSite::BlendPalette()
{
    if (m_dwFlags & 0x80000) {
        const double blueSky = g_World.m_dBlueSky;
        g_EngineFX.MakeIntermediatePalette(g_pCloudPal, g_pDayPal, g_pCurDayPal, blueSky, 62);
        // One lookup has to serve the mixed palette, so it switches at the half: a blue sky of 0.4
        // takes the cloud's, 0.5 the day's.
        g_pszCurDayLookup = Lookup(blueSky < 0.5 ? kCloud : kDay);
    } else {
        std::memcpy(g_pCurDayPal, g_pDayPal, sizeof g_pCurDayPal);
        g_pszCurDayLookup = Lookup(kDay);
    }
    TintPalette(g_pCurDayPal);
}

void CSite::TintPalette(plat::PaletteEntry* entries) const
{
    if (m_wState == 1 || !entries) return;
    // Clearly green entries turn yellowish as the plants fail: red rises towards green by the
    // share of health lost. At health 0.25, red 40 and green 120 give red 40 + 80 * 0.75 = 100.
    // The share is at most 1, so red cannot pass green and fits its byte.
    if (m_dwFlags & 0x100) {
        const double k = 1.0 - HealthFraction(PlantHealth());
        for (int i = 62; i < 256; ++i) {
            plat::PaletteEntry& e = entries[i];
            if (e.g > 1.2 * e.r && e.g > 1.2 * e.b)
                e.r = static_cast<uint8_t>(e.r + static_cast<int>((e.g - e.r) * k));
        }
    } else if ((m_dwFlags & 0x200) && g_World.m_pOcean) {
        // Reached only without flag 0x100. Clearly blue entries move towards cyan as the ocean's
        // health falls: at 0.5, green 100 and blue 200 give green 150.
        const double k = 1.0 - HealthFraction(g_World.m_pOcean->m_dHealth);
        for (int i = 62; i < 256; ++i) {
            plat::PaletteEntry& e = entries[i];
            if (e.b > 1.2 * e.g && e.b > 1.2 * e.r)
                e.g = static_cast<uint8_t>(e.g + static_cast<int>((e.b - e.g) * k));
        }
    }
}

double CSite::GetTemperatureOffset(uint16_t state, double fraction) const
{
    switch (state) {
        case 20:
            return m_dDayLevel;
        case 15:
            return m_dNightLevel + (m_dDayLevel - m_dNightLevel) * fraction;
        case 30:
            return m_dDayLevel + (m_dNightLevel - m_dDayLevel) * fraction;
        case 5:
        case 35:
        case 40:
            return m_dNightLevel;
        default:
            return 0.0;
    }
}

// States 5, 15, 30 and 35 lie between two palettes and pass f on as the blend; 20 and 40 hold a
// single one. The day side is the prepared g_pCurDayPal, so BlendPalette has to come first.
void CSite::SetPalettes(uint16_t state, uint32_t a3, uint32_t a4, double f) const
{
    constexpr uint16_t owner = kTimeOfDayPaletteOwner;
    switch (state) {
        case 5:
            g_EngineFX.SetDayNightPalette(g_pNightPal, g_pDawnPal, f, Lookup(kNight), Lookup(kDawn),
                                          a3, a4, 0, owner);
            break;
        case 15:
            g_EngineFX.SetDayNightPalette(g_pDawnPal, g_pCurDayPal, f, Lookup(kDawn),
                                          g_pszCurDayLookup, a3, a4, 0, owner);
            break;
        case 20:
            g_EngineFX.SetPalette(g_pCurDayPal, g_pszCurDayLookup, a3, a4, owner, 0);
            break;
        case 30:
            g_EngineFX.SetDayNightPalette(g_pCurDayPal, g_pDuskPal, f, g_pszCurDayLookup,
                                          Lookup(kDusk), a3, a4, 0, owner);
            break;
        case 35:
            g_EngineFX.SetDayNightPalette(g_pDuskPal, g_pNightPal, f, Lookup(kDusk), Lookup(kNight),
                                          a3, a4, 0, owner);
            break;
        case 40:
            g_EngineFX.SetPalette(g_pNightPal, Lookup(kNight), a3, a4, owner, 0);
            break;
        default:
            break;
    }
}

void CSite::ApplyVolumes(uint16_t state, double f)
{
    double day = 0.0, night = 0.0;
    switch (state) {
        case 5:
        case 15:
            day = 900 * f - 900;
            night = -2100 * f - 900;
            break;
        case 20:
            day = 0;
            night = -10000;
            break;
        case 30:
            // The day level falls as the night level rises: f 0.5 gives -450 and -1950.
            day = -900 * f;
            night = 2100 * f - 3000;
            break;
        case 35:
            day = -2100 * f - 900;
            night = 900 * f - 900;
            break;
        case 40:
            day = -10000;
            night = 0;
            break;
        default:
            break;
    }
    int32_t vol1 = static_cast<int32_t>(day);
    int32_t vol2 = static_cast<int32_t>(night);
    int32_t dying = -10000;
    const double h = HealthFraction(PlantHealth());
    // Plants below half health bring in the third loop and push the other two down. At health 0.1
    // dying is -90 and both levels drop by 2910; at health 0 it is 0 and they drop by 3000.
    if ((m_dwFlags & 0x100) && m_pAmbient3 && h < 0.5) {
        dying = static_cast<int32_t>(h <= 0.25 ? h * -900 : h * -2100 - 900);
        vol1 -= dying + 3000;
        vol2 -= dying + 3000;
    }
    if (m_pAmbient2) {
        if (m_pAmbient1) g_EngineFX.SetWavVolume(m_pAmbient1->hWav, vol1);
        g_EngineFX.SetWavVolume(m_pAmbient2->hWav, vol2);
    } else if (m_pAmbient1) {
        // A lone first sound ignores the day and night levels and stays at 0, lowered only while
        // the dying sound is heard: at health 0.1 to -2910.
        const bool dyingHeard = (m_dwFlags & 0x100) && dying != -10000;
        g_EngineFX.SetWavVolume(m_pAmbient1->hWav, dyingHeard ? -3000 - dying : 0);
    }
    if (m_pAmbient3) g_EngineFX.SetWavVolume(m_pAmbient3->hWav, dying);
}

namespace {

// The one-shot sets a diurnal state uses, as codes of CloseSounds.
struct StateSets {
    // Only the first count codes are meant, the rest being filler; known tells a state without
    // sets, 0, from one that is not recognised.
    uint32_t codes[2];
    int count;
    bool known;
};

// A state between two parts of the day needs the sets of both: 5 night and dawn, 15 dawn and day,
// 30 day and dusk, 35 dusk and night.
StateSets SetsOf(uint16_t state)
{
    switch (state) {
        case 0:
            return {{0, 0}, 0, true};
        case 5:
            return {{40, 10}, 2, true};
        case 15:
            return {{20, 10}, 2, true};
        case 20:
            return {{20, 0}, 1, true};
        case 30:
            return {{20, 32}, 2, true};
        case 35:
            return {{40, 32}, 2, true};
        case 40:
            return {{40, 0}, 1, true};
        default:
            return {{0, 0}, 0, false};
    }
}

// Any code but 10, 20 and 32 gives the night pointer, so pass only codes that SetsOf lists within
// its count.
AmbientSoundSet** CurrentSetOf(uint32_t code)
{
    switch (code) {
        case 10:
            return &g_pCurDawnSet;
        case 20:
            return &g_pCurDaySet;
        case 32:
            return &g_pCurDuskSet;
        default:
            return &g_pCurNightSet;
    }
}

}  // namespace

// The site's own set, open or not, where CurrentSetOf gives the shared pointer. An unknown code
// gives null, which counts as an empty set.
AmbientSoundSet* CSite::SetOf(uint32_t code) const
{
    switch (code) {
        case 10:
            return m_pDawnSet;
        case 20:
            return m_pDaySet;
        case 32:
            return m_pDuskSet;
        case 40:
            return m_pNightSet;
        default:
            return nullptr;
    }
}

void CSite::OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state, uint32_t a3,
                              uint32_t a4, double fraction)
{
    if (bPalettes) SetPalettes(state, a3, a4, fraction);
    g_EngineFX.UnlockPalette(kTimeOfDayPaletteOwner);
    // A silent call still records the state, so the next one with sounds compares against it.
    if (!bPlaySounds) {
        g_wPrevDiurnalState = state;
        return;
    }
    ApplyVolumes(state, fraction);

    const uint16_t prev = g_wPrevDiurnalState;
    const StateSets before = SetsOf(prev);
    bool changed = false;
    if (prev == 0) {
        changed = true;
    } else if (!before.known) {
        // Nothing is closed or opened in this call; the state recorded at the end is what the next
        // one goes by.
        LogLine("CSite::OnTimeOfDayChange close arse %d", prev);
    } else {
        // The state can stay the same while the site changes. Comparing the open sets with this
        // site's own catches that, and two sites that share a set keep it loaded while the state
        // holds.
        bool differs = prev != state;
        for (int i = 0; i < before.count; ++i)
            differs = differs || *CurrentSetOf(before.codes[i]) != SetOf(before.codes[i]);
        if (differs) {
            // Closing comes before opening because CloseSounds repoints the shared pointers, after
            // which the old sets could not be reached through them. From state 20 to 30 the day
            // set is closed, then loaded again together with the dusk set.
            for (int i = 0; i < before.count; ++i) CloseSoundSet(*CurrentSetOf(before.codes[i]));
            changed = true;
        }
    }
    if (changed) {
        const StateSets after = SetsOf(state);
        if (!after.known) LogLine("CSite::OnTimeOfDayChange open arse %d", prev);
        for (int i = 0; i < after.count; ++i) CloseSounds(after.codes[i]);
    }
    g_wPrevDiurnalState = state;
}

void CSite::PlaySound(uint32_t partOfDay, double weight)
{
    if (g_EngineFXHooks.consoleOpen && g_EngineFXHooks.consoleOpen()) return;
    if (g_bMediaMuted || !PlayerAwakeAndStill()) return;
    // A weight of 0.5 gives 25; under flag 0x100 a plant health of 0.4 cuts that to 10, so a
    // failing site falls quiet.
    double chance = weight * 50.0;
    if (m_dwFlags & 0x100) chance *= PlantHealth();
    if (!Chance(chance)) return;
    if (partOfDay != 10 && partOfDay != 20 && partOfDay != 32 && partOfDay != 40) {
        LogLine("VivaGame: PlaySound, invalid time o' day");
        return;
    }
    PlayOneOf(SetOf(partOfDay));
}

void CSite::PlayOneOf(const AmbientSoundSet* set)
{
    const uint32_t n = SoundSetCount(set);
    if (n == 0) return;
    // The cast comes before the remainder so that a negative number cannot give a negative index,
    // and the added 1 steps over the header entry: three sounds give a pick of 1 to 3.
    const uint32_t pick = static_cast<uint32_t>(plat::Rand()) % n + 1;
    PlayWaveSound(set[pick].hWav, 1);
}
