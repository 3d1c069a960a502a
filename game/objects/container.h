// CContainer: a carried object that holds a number of uses of something the player takes: the
// canteen, the latex extractor and the packs of doses. How many uses are left is the engine's
// usage count of the object; the library keeps only what it holds.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// m_dwFlags bits read by the container.
inline constexpr uint32_t kContainerFillable = 0x2;          // used on a hotspot, it is filled
inline constexpr uint32_t kContainerFillLevel = 0x4;         // described by how full it is
inline constexpr uint32_t kContainerDosesLeft = 0x8;         // described by the doses left
inline constexpr uint32_t kContainerUsedUp = 0x10;           // destroyed when its last use is taken
inline constexpr uint32_t kContainerAtPlant = 0x1000;        // a plant may fill it
inline constexpr uint32_t kContainerExtractor = 0x40000000;  // the latex extractor

// What it holds when it holds nothing.
inline constexpr uint16_t kContainerNothing = 1;

class CContainer : public CGameObj {
public:
    // The flag word replaces the base's flags; the weight is kept twice.
    CContainer(const char* name, uint32_t nameStringId, uint32_t flags, uint16_t contents,
               uint16_t capacity, double weight, double last);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // After a load: a pack a game of the previous version saved with endless doses (all ones)
    // is given the doses it holds today, a canteen it saved so is full.
    void Refresh() override;
    // The contents' name with how full it is, on the top bar.
    void Describe() override;
    // One use has been taken (the engine has already counted it): it goes to the body.
    uint32_t OnUse() override;
    uint32_t UseOn(const char* target) override;
    // The use key: refused to a drinker who has had enough; on one that shows how full it is
    // and holds nothing, the top bar says it is empty.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    // amount -1 fills it up; otherwise the uses are added, at most up to the capacity.
    uint32_t Fill(uint32_t kind, double amount) override;

    uint16_t m_wContents = kContainerNothing;  // a consumable kind
    uint16_t m_wCapacity = 0;
    double m_dWeightAgain = 0.0;
    double m_dLast = 0.0;  // kept; nothing reads it

private:
    // The engine's usage count; one it will not tell reads as all ones (never 0).
    uint32_t UsageCount() const;
    void SetUsageCount(uint32_t count);
    // The name the top bar shows for what it holds.
    uint32_t ContentsNameId() const;
    uint32_t SuffixId(uint32_t count) const;
};
