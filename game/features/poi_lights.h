// CPoiLights: the point-of-interest kiosk. Its info pages ("U...") take the window and palette
// lock 3 with palettes of their own for each section; back on the kiosk's page the site's
// daylight returns.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CPoiLights : public CFeature {
public:
    CPoiLights(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // The way to its title page.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "information lights"; }
    void DisplayPage(const char* page) override;
    void ClosePage() override;
    void DisplayPanel(uint32_t refresh) override;
    // Neither starts nor stops the kiosk: its page is shown afresh.
    void OnPowerOn() override;
    void OnPowerOff() override;

    // The info page shown last; empty on the kiosk's own page.
    char m_szLastPage[12] = {};

private:
    void ShowOwnPage();
    void ShowInfoPage(const char* page);
    void ShowAfresh();
};
