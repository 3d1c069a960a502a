// CInsects: a log or a termite mound where grubs or termites show up as animations, each slot
// a hotspot that gives the player one of the insect objects still available. Grubs are
// shuffled once a game hour; termites pop out now and then while the player looks.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

inline constexpr uint32_t kInsectSlots = 7;

struct InsectSlot {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t hAnim = 0xFFFFFFFF;
};

class CInsects : public CFeature {
public:
    const char* Words() const override { return "insects"; }
    // The feature gets flags | 0x80 and is always powered. The prefix ("grub", "term") names
    // the hotspots, animations and objects; at most seven slots; the period is in real-time
    // milliseconds; the frame value goes to the engine with every animation opened.
    CInsects(const char* name, uint32_t flags, const char* prefix, uint32_t slots, uint32_t period,
             uint32_t shuffled, uint32_t frameValue);

    uint32_t GetSize() override;
    // The base record, then the last shuffle's time and the shown slots' bits.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // A slot's hotspot, numbered by its last digit: gives the first insect still available.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPage(const char* page) override;
    void ClosePage() override;
    void StartLoadedGame() override;
    uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) override;
    void OnIdle() override;
    // Each slot's button on the feature's page, over the animation that shows its insect.
    void DeclareControls(PageControls& out) const override;
    // One of its insect objects is named so: it lies where only the slots' buttons take it.
    bool HoldsInsect(const char* name) const;

    InsectSlot m_aSlots[kInsectSlots];
    char m_szPrefix[12] = {};
    uint32_t m_dwSlots = kInsectSlots;
    uint32_t m_dwPeriod = 10000;
    uint32_t m_bShuffled = 0;
    uint32_t m_dwFrameValue = 0;
    uint32_t m_dwTimeShuffled = 0;
    // Bit k-1 while slot k shows an insect.
    uint32_t m_dwShownBits = 0;

private:
    uint32_t SlotMask() const;
    void HotspotOf(uint32_t slot, char (&out)[24]) const;
    void AnimationOf(uint32_t slot, char (&out)[64]) const;
    void ShowSlot(uint32_t slot, bool play);
    void EnableSlot(uint32_t slot, uint32_t enabled) const;
    // The i-th insect object, none when there is no such object.
    CGameObj* Insect(uint32_t i) const;
    void Shuffle(uint32_t now);
};

// The place of an insect of any log or mound, named as the insect: only a click on the insect as
// it shows hands it over from there.
bool IsInsectPlace(const char* hotspot);

// The insect objects available to be picked up, counted when an insects page is shown.
extern uint32_t g_dwInsectsAvailable;
// The real-time tick of the last insect that showed up by itself.
extern uint32_t g_dwInsectLastTick;
