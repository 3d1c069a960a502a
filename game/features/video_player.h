// CVideoPlayer: the house's video recorder. A tape put in plays on the house's screen; with no
// tape playing the screen shows noise.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CVideoPlayer : public CFeature {
public:
    CVideoPlayer(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // The tape's name (11 bytes) follows the base record; Load finds the tape again by it.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // Its deck's buttons, the slot and the slot's target for a tape.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "video player"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    // Only a video tape goes in, and only into an empty player.
    void OnApply(CGameObj* object, const char* target) override;
    void OnPageJump() override;
    void OnLeave() override;
    void DisplayPanel(uint32_t refresh) override;
    void Start() override;
    void Stop() override;
    // After a load: a player saved running plays its tape again.
    void Refresh() override;
    // The old game's movie is no longer the tape's.
    void StartLoadedGame() override;
    // Only the tape's own movie running out stops the player: a kept load releases every
    // movie of the game before while the loaded player already runs.
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;

    CGameObj* m_pTape = nullptr;
    char m_szTape[11] = "none";
    int32_t m_bRewound = 1;
    // Not saved: the tape's movie while it plays, all ones for none.
    uint32_t m_hTapeMovie = 0xFFFFFFFF;
    // Not saved: the noise on the screen, kept (held while the player is away) until the engine
    // lets it go; all ones for none.
    uint32_t m_hNoise = 0xFFFFFFFF;

private:
    // The tape's movie opened and played on the house's screen; false when it did not open.
    bool PlayTape();
    // The noise picture on the house's screen unless a tape plays or another movie runs.
    void ShowNoise();
};
