// Redrawing the current feature's panel after a change of clothing.
#include "game/objects/worn_panel.h"

#include "game/body/self.h"
#include "game/world/feature.h"

void RefreshWornPanel()
{
    CFeature* feature = g_Self.m_pFeature;
    if (feature && (feature->m_dwFlags & kFeatureShowsWorn)) feature->DisplayPanel(1);
}
