// CDrugDispenser: the medical room's locked cabinet of doses. Any object used on it unlocks it
// for good; a dispense button drops one dose of its kind into the tray and the take button hands
// that dose to the player.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

inline constexpr uint32_t kDrugKinds = 5;

class CDrugDispenser : public CFeature {
public:
    // m_bOn is the unlocked flag.
    CDrugDispenser(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    uint32_t Save(plat::ByteWriter& out) override;
    // Refuses a record whose counters no dispenser could reach.
    uint32_t Load(plat::ByteReader& in) override;
    // Answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPage(const char* page) override;
    // A loaded game lays its objects into the page's places after the page is shown, which
    // lets the tray's doses be clicked: they are shut again once the page is ready.
    void OnPageReady(const char* page) override;
    // The pass used on its reader.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // The lock, the pass reader, each kind's two buttons and one tray place for each of its
    // doses the world holds, the dose lying there.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "medicine dispenser"; }

    // Doses of a kind still in stock (a dose in the tray is no longer stock).
    uint32_t DosesLeft(uint32_t kind) const;

    // Number of each kind's next dose; 1 while none has been taken.
    uint32_t m_dwNext[kDrugKinds] = {1, 1, 1, 1, 1};
    uint32_t m_bInTray[kDrugKinds] = {};
};
