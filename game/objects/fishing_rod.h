// CFishingRod: cast, wait for a bite, reel in a fish. One line serves every rod.
#pragma once

#include <cstdint>

#include "game/core/names.h"
#include "game/world/game_object.h"

inline constexpr uint32_t kObjFishingRod = 0x800000;
// The next bite of a line with none due.
inline constexpr uint32_t kNoBite = 0xFFFFFFFF;

// The line: the fish on it (empty for none), the heading it was cast at, the game time of the
// next bite and that of the update that showed the bite.
struct FishingLine {
    char szFish[kNameFieldSize] = {};
    uint32_t dwCastHeading = 0;
    uint32_t dwNextBite = kNoBite;
    uint32_t dwBitten = kNoBite;
};
extern FishingLine g_FishingLine;

// Where the rod is cast on the view of a site with fish.
inline constexpr const char* kFishingTarget = "yFishing";

// Its picture variations, the first its picture at the start.
inline constexpr const char* kRodNoBait = "NoBait";
inline constexpr const char* kRodBaited = "Bait";
inline constexpr const char* kRodFishing = "fishing";
inline constexpr const char* kRodFishingNoBait = "fishnob";
inline constexpr const char* kRodCaught = "caught";

class CFishingRod : public CGameObj {
public:
    CFishingRod(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // The cast's target on each view with fish.
    void DeclareControls(PageControls& out) const override;
    // The base record, then the baited flag and, while the line is out, the line: its fish,
    // heading and bite times.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The line the loaded record carries, or none: the game before's means nothing now. A bite
    // loaded stays on the line through the loaded clock's first step and goes at its second.
    void StartLoadedGame() override;
    // Reels in: a line without a bite comes in, a bite lands its fish when the player can
    // carry it.
    uint32_t OnUse() override;
    // Casts, or reels in while the line is out.
    uint32_t UseOn(const char* target) override;
    // Turning away from the cast heading reels in.
    uint32_t OnViewDirection(uint32_t heading) override;
    // While held: a due bite is on the line until an update at a later game time, then the
    // bait is lost.
    uint32_t Update(uint32_t now) override;
    uint32_t Select() override;
    uint32_t Deselect() override;

    // A bait fruit put on the hook.
    void Bait();
    // The held object when it is a rod that takes a bait now (one without bait); null
    // otherwise.
    static CFishingRod* TakingBait();

    int32_t m_bBaited = 0;

private:
    // The line a record read carried, taken up once the load is kept.
    FishingLine m_LoadedLine;
    bool m_bLineLoaded = false;

    bool LineOut() const;
    bool VariantIs(const char* variant) const;
    // The rod's picture with the line in.
    void LineIn();
    // The first available fish of the current site that the 70% choice takes; none when the
    // list runs out.
    static void ChooseFish();
    // The game time of the next bite for the current cel's plant health, or the ocean's.
    static uint32_t NextBite();
};
