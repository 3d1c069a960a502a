// CWaterPurifier: an ultraviolet or reverse-osmosis unit that moves water from a condenser or a
// biome tank into a pure or clean tank at a set purity: a pump whose flows are the world's
// water flows with its id rather than one flow of its own.
#pragma once

#include <cstdint>

#include "game/features/water_pump.h"

class CWaterPurifier : public CWaterPump {
public:
    // On; the tanks found by name, no code and no flow of the pump's own.
    CWaterPurifier(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                   double outPurity, const char* sourceTank, const char* destinationTank);

    uint32_t GetSize() override;
    // The pump's source and destination (19, 20) are refused: the purifier's tanks are fixed.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    // The pump's record; the destination it names is not taken, the tanks being fixed.
    uint32_t Load(plat::ByteReader& in) override;
    // Ids 43 and 44, the destination's fill and purity in percent, and 50, the alarm of a
    // destination below the delivered purity; 0 for each without a destination.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The feature's Start and Stop, not the pump's: spot effects and flows by id.
    void Start() override;
    void Stop() override;
    // Broken, the flows deliver the source's own purity; repaired, the set one again.
    void Break() override;
    void Repair() override;
    // The pump's button, the page then shown as the purifier now stands.
    uint32_t OnButton(const char* hotspot) override;
    // The button switches it on only while it stands still: running (or off at the console)
    // the button is off, and a picture over it says why; the view shows it running.
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // Back on its site's view from its page, the view's plate shows what was done there.
    void OnPageJump() override;
    void DeclareImages(PageImages& out) const override;
    // A unit that delivers clean water filters it by reverse osmosis; one that delivers pure
    // water cleans it by ultraviolet light.
    const char* Words() const override;

    // Its view or its page, whichever the player looks at, redrawn as it now stands.
    void ShowWhatItDoes();

    double m_dOutPurity = 0.0;
    // The state picture its page showed last (none: the button), so that the clock's calls
    // redraw the page only when it changes.
    const char* m_pShownState = nullptr;
};
