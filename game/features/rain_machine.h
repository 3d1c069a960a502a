// CRainMachine: a biome's rain, the rain water flows and local sounds that share its id, fed
// from the biome's clean tank or its condensate tank; it runs in a daily window and stops when
// its tank runs dry. The helpers below serve the misters too, which draw from the same pair.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterTank;

// Below this a rain machine's or mister's tank counts as dry.
inline constexpr double kFeedTankDry = 0.01;
// Shown in place of a message while the tank is dry.
inline constexpr uint32_t kMsgNoWater = 191;

// A tank of the pair, found by name; a missing one is logged and traced with the field's name.
CWaterTank* FindFeedTank(const char* field, const char* tank);
// A missing tank holds nothing.
bool FeedTankDry(const CWaterTank* tank);
// 96 picks the clean tank, any other value the condensate tank; the flows with the id follow.
CWaterTank* PickFeedTank(uint32_t source, uint16_t id, CWaterTank* clean, CWaterTank* cond);
// 96 while the source is the clean tank, else 97.
uint32_t FeedSourceCode(const CWaterTank* source, const CWaterTank* clean);
// The running images of a machine's page: seen from its site (flag 0x8) the running image for
// the site's state ("active" first when tryActive), else "hActive"; redraw redraws the window.
void ShowFeedMachineImages(uint32_t flags, bool active, bool tryActive, uint32_t redraw);

class CRainMachine : public CFeature {
public:
    // Off, fused by 0x4, window 10:00 to 14:00, drawing from the clean tank.
    CRainMachine(const char* name, uint32_t flags, uint32_t powerMask, const char* cleanTank,
                 const char* condTank, uint16_t rainId);

    uint32_t GetSize() override;
    // Id 95, the source (96 clean, 97 condensate), then the base's.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record and the source code at 40; Load refuses a code other than 96 or 97.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Its on and off button.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "rain machine"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t redraw) override;
    void ShowMessage(uint32_t id) override;
    void Start() override;
    void Stop() override;

    CWaterTank* m_pSource = nullptr;    // not owned
    CWaterTank* m_pCondTank = nullptr;  // not owned
    CWaterTank* m_pOsmTank = nullptr;   // not owned; the clean tank
};
