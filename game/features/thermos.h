// CThermos: the house's cooker. Food dropped into it is cooked while its bubbling sound plays,
// or at once when the player leaves while it bubbles.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

// The bubbling sound while the thermos cooks; all ones none.
extern uint32_t g_hCookingSound;

class CThermos : public CFeature {
public:
    // It takes dropped objects.
    CThermos(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // The content's name follows the base record (zero bytes: none); Load finds the food again.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Cook and Take out; it answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    void OnPageReady(const char* page) override;
    void OnEnterPage(const char* page) override;
    void OnPageJump() override;
    void OnLeave() override;
    // A dropped object is the content.
    void ReceiveObject(CGameObj* object) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // The bubbling went with the game before: the content stays as the load has it.
    void StartLoadedGame() override;
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "thermos"; }
    void DeclareImages(PageImages& out) const override;

    CGameObj* m_pContent = nullptr;

private:
    // Food that is not cooked yet comes out cooked; anything else stays as it is.
    void Cook();
    void ShowLid();
    // Cook lit unless it bubbles; Take out only then with food inside.
    void ShowButtons();
};
