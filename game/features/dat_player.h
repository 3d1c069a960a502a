// CDatPlayer: the house's tape player. Any object may be put in; only a DAT tape has a sound to
// play, which plays while the player runs.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CDatPlayer : public CFeature {
public:
    CDatPlayer(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // The tape's name follows the base record; Load finds the tape again by it.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The engine freed every sound with the game before; the number may be another's now.
    void StartLoadedGame() override;
    void Dump() override;
    // Its deck's buttons, the slot and the slot's target for a tape.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "tape player"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    // The object becomes the tape; a second one is refused.
    void OnApply(CGameObj* object, const char* target) override;
    void OnLeave() override;
    void DisplayPanel(uint32_t redraw) override;
    void Start() override;
    void Stop() override;
    // After a load: a player saved running plays its tape again.
    void Refresh() override;
    // The tape played to its end: the engine released its sound. The player forgets it and
    // stops running, still switched on, as the video recorder does.
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;

    CGameObj* m_pTape = nullptr;
    char m_szTape[11] = "none";
    uint32_t m_dwSound = 0xFFFFFFFF;

private:
    void PlayTape();
};
