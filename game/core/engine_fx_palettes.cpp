// The engine effects' palettes: the working palette, its tint, the day-and-night blend and the
// palette lock.
#include <cmath>
#include <cstring>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "platform/base/reader.h"
#include "platform/files/paths.h"

namespace {

// Every palette file is a RIFF form of exactly this length, its entries from kEntriesAt.
constexpr uint64_t kPaletteFileSize = 1048;
// From here 1024 bytes remain of the 1048, which is 256 entries of 4 bytes each.
constexpr uint64_t kEntriesAt = 24;
// Entries below this are the system's own colours: never tinted or blended.
constexpr uint32_t kFirstSceneEntry = 62;

// Takes a 64-bit value so that a channel plus any 32-bit tint is summed without overflow: 200 +
// 100 is held at 255, and 20 - 50 at 0.
uint8_t ClampChannel(int64_t value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Reads a whole palette file into out; out is unchanged unless the file is a palette.
bool ReadPaletteFile(FILE* file, plat::PaletteEntry* out)
{
    // The length is measured before anything is read, so a file of any other size is turned away
    // at once.
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0 || static_cast<uint64_t>(end) != kPaletteFileSize) return false;
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    uint8_t bytes[kPaletteFileSize];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    plat::ByteReader r(bytes, sizeof bytes);
    char magic[4] = {};
    // Of the header only these four letters are checked; the bytes from there up to kEntriesAt are
    // skipped.
    if (!r.ReadBytes(magic, sizeof magic) || std::memcmp(magic, "RIFF", 4) != 0) return false;
    // Entries are gathered here first and copied out only when all were read, which keeps the
    // caller's palette whole on failure. LoadPalette relies on this, as it reads straight into the
    // working palette.
    plat::PaletteEntry entries[plat::kPaletteSize];
    r.Seek(kEntriesAt);
    for (plat::PaletteEntry& e : entries) {
        r.ReadU8(e.r);
        r.ReadU8(e.g);
        r.ReadU8(e.b);
        r.ReadU8(e.flags);
    }
    if (!r.Ok()) return false;
    std::memcpy(out, entries, sizeof entries);
    return true;
}

}  // namespace

uint32_t CEngineFX::LoadPaletteFile(const char* file, plat::PaletteEntry* out)
{
    char path[kDataPathSize];
    // Also fails when the joined path cannot be made in the buffer.
    if (!out || !JoinPath(m_szDataDir, file, path, sizeof path)) return 0;
    FILE* f = plat::OpenFile(path, "rb");
    if (!f) return 0;
    bool ok = ReadPaletteFile(f, out);
    std::fclose(f);
    return ok ? 1 : 0;
}

// An empty console hook counts as a closed console. Callers return 1 when held back, so a skipped
// change looks like success to their own callers.
bool CEngineFX::PaletteHeldBack() const
{
    bool console = g_EngineFXHooks.consoleOpen && g_EngineFXHooks.consoleOpen();
    return console || g_bNewGameLoad;
}

bool CEngineFX::PaletteLockedByOther(uint16_t owner) const
{
    // Unlike LockPalette, this lets the present holder through, so one owner can change the
    // palette repeatedly. Owner 0 passes only while nothing is locked.
    return m_wPaletteLockOwner != 0 && m_wPaletteLockOwner != owner;
}

// The timed way makes the change in the given steps. The fade does not use steps, and takes time
// as its speed.
uint32_t CEngineFX::ApplyWorkingPalette(uint32_t steps, uint32_t time, uint32_t timed,
                                        uint32_t fadeBack)
{
    if (timed) return ChangePalette(m_WorkingPalette, steps, time);
    return FadePaletteToTarget(m_WorkingPalette, fadeBack, time, 100);
}

uint32_t CEngineFX::LoadPalette(const char* file, const char* lookup, uint32_t time, uint32_t timed,
                                uint16_t owner, uint32_t fadeBack)
{
    // SetPalette makes the same two checks, but they are needed here first, because the load below
    // already overwrites the working palette.
    if (PaletteHeldBack()) return 1;
    if (PaletteLockedByOther(owner)) return 0;
    if (!LoadPaletteFile(file, m_WorkingPalette)) return 0;
    return SetPalette(m_WorkingPalette, lookup, time, timed, owner, fadeBack);
}

uint32_t CEngineFX::SetPalette(const plat::PaletteEntry* entries, const char* lookup, uint32_t time,
                               uint32_t timed, uint16_t owner, uint32_t fadeBack)
{
    if (PaletteHeldBack()) return 1;
    if (PaletteLockedByOther(owner) || !entries) return 0;
    // LoadPalette passes the working palette itself, and memcpy must not be given overlapping
    // memory.
    if (entries != m_WorkingPalette)
        std::memcpy(m_WorkingPalette, entries, sizeof m_WorkingPalette);
    // A null lookup keeps the former name. The field's own address is skipped because snprintf may
    // not read from the buffer it writes; longer names are cut to 99 characters.
    if (lookup && lookup != m_szPaletteLookup) {
        std::snprintf(m_szPaletteLookup, sizeof m_szPaletteLookup, "%s", lookup);
    }
    // Setting a palette also takes the lock for the owner, while owner 0 leaves the palette
    // unlocked.
    m_wPaletteLockOwner = owner;
    // The tint goes into the stored colours themselves. Entries passed in should therefore be
    // untinted: with a red tint of 10, a red of 100 becomes 110, and passing the result in again
    // gives 120.
    TintPalette(m_WorkingPalette);
    // Reached with 0 during a JumpToPage that asked for no palette: the colours, lookup and owner
    // are kept, but the screen is not changed.
    if (!m_bApplyPalette) return 1;
    // A time of 5 gives 12 steps; the day-and-night change below gives 10 for the same time.
    return ApplyWorkingPalette(2 * time + 2, time, timed, fadeBack);
}

uint32_t CEngineFX::SetDayNightPalette(const plat::PaletteEntry* first,
                                       const plat::PaletteEntry* second, double ratio,
                                       const char* firstLookup, const char* secondLookup,
                                       uint32_t time, uint32_t timed, uint32_t fadeBack,
                                       uint16_t owner)
{
    if (g_EngineFXHooks.consoleOpen && g_EngineFXHooks.consoleOpen()) return 1;
    if (PaletteLockedByOther(owner) || !first || !second) return 0;
    // A lookup cannot be blended, so the nearer palette's is used, and exactly 0.5 counts as the
    // second. The same choice picks the palette on pages that take no blend.
    const bool laterHalf = ratio >= 0.5;
    if (g_EngineFXHooks.featureKeepsPalette && g_EngineFXHooks.featureKeepsPalette()) {
        std::memcpy(m_WorkingPalette, laterHalf ? second : first, sizeof m_WorkingPalette);
    } else {
        // Entries 0 to 61 come unchanged from the first palette, whatever the ratio.
        MakeIntermediatePalette(first, second, m_WorkingPalette, ratio, kFirstSceneEntry);
        if (g_EngineFXHooks.tintSitePalette) g_EngineFXHooks.tintSitePalette(m_WorkingPalette);
    }
    // If the screen change fails, the lookup and lock owner stay as they were, though the working
    // palette already holds the new colours.
    if (m_bApplyPalette && !ApplyWorkingPalette(2 * time, time, timed, fadeBack)) return 0;
    const char* lookup = laterHalf ? secondLookup : firstLookup;
    if (lookup) std::snprintf(m_szPaletteLookup, sizeof m_szPaletteLookup, "%s", lookup);
    m_wPaletteLockOwner = owner;
    return 1;
}

uint32_t CEngineFX::MakeIntermediatePalette(const plat::PaletteEntry* from,
                                            const plat::PaletteEntry* to, plat::PaletteEntry* out,
                                            double ratio, uint32_t first)
{
    // A ratio outside 0 to 1 is logged and pulled to the nearer end, so the mix below stays
    // between its two channels and fits a byte.
    if (ratio < 0) {
        LogLine("vivagame.dll: dRatio < 0 in MakeIntermediatePalette");
        ratio = 0;
    } else if (ratio > 1) {
        LogLine("vivagame.dll: dRatio > 1 in MakeIntermediatePalette");
        ratio = 1;
    }
    // out may be either input: each entry is read whole before it is written.
    for (uint32_t i = 0; i < plat::kPaletteSize; ++i) {
        const plat::PaletteEntry a = from[i];
        const plat::PaletteEntry b = to[i];
        if (i < first) {
            out[i] = a;
            continue;
        }
        auto mix = [ratio](uint8_t x, uint8_t y) {
            // The difference is an int and may be negative, and its share is cut toward zero, that
            // is toward x. From 200 to 101 at 0.5 it is -99 * 0.5 = -49.5, cut to -49, giving 151.
            // Ratio 1 gives y exactly.
            return static_cast<uint8_t>(x + static_cast<int>(std::trunc((y - x) * ratio)));
        };
        // The flags are not mixed but taken from the first palette.
        out[i] = plat::PaletteEntry{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), a.flags};
    }
    return 1;
}

// Adds the three tint amounts in place, so each call on the same entries shifts them further.
// Entries below kFirstSceneEntry keep their colours.
void CEngineFX::TintPalette(plat::PaletteEntry* entries)
{
    if (m_nTintRed == 0 && m_nTintGreen == 0 && m_nTintBlue == 0) return;
    for (uint32_t i = kFirstSceneEntry; i < plat::kPaletteSize; ++i) {
        plat::PaletteEntry& e = entries[i];
        e.r = ClampChannel(int64_t{e.r} + m_nTintRed);
        e.g = ClampChannel(int64_t{e.g} + m_nTintGreen);
        e.b = ClampChannel(int64_t{e.b} + m_nTintBlue);
    }
}

// Shows the working palette again in one step with no time. Neither the lock nor m_bApplyPalette
// is asked, and no tint is added, since SetPalette has already put it in.
uint32_t CEngineFX::ReapplyPalette()
{
    return ChangePalette(m_WorkingPalette, 1, 0);
}

uint32_t CEngineFX::FadeToCurrentPalette(uint32_t speed)
{
    return FadePaletteToTarget(m_WorkingPalette, 0, speed, 100);
}

// The working palette is not touched, so FadeToCurrentPalette can bring the scene's colours back.
// The engine call takes keepIndex before percent, the reverse of the order here.
uint32_t CEngineFX::FadeToColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t speed,
                                 int32_t percent, uint32_t keepIndex)
{
    return FadePaletteToColour(red, green, blue, 0, speed, keepIndex, percent);
}

uint32_t CEngineFX::FlashColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t speed,
                                int32_t percent, uint32_t keepIndex)
{
    // Differs from FadeToColour only in the fourth argument, 1 instead of 0.
    return FadePaletteToColour(red, green, blue, 1, speed, keepIndex, percent);
}
