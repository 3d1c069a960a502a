// Engine-wide state of the main view: scroll limits and vertical centring, the particle
// overlay that control functions switch on, and the panorama drawing's parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/wire_records.h"

struct TCScrollLimits {
    uint32_t on = 0;
    int32_t min = 0;
    int32_t max = 0;
};
extern TCScrollLimits g_ScrollLimits;
extern uint32_t g_bCentreVertically;

// The particle overlay: its areas are the engine's copy of those the library gave.
struct TCParticleOverlayState {
    uint32_t on = 0;
    const WireRect* areas = nullptr;
    uint32_t areaCount = 0;
    uint8_t colours[3] = {};
};
extern TCParticleOverlayState g_ParticleOverlay;
// While the overlay runs, the view's own updates compose it at the presenting rate on the tick,
// so that its drops fall at one speed however often the idle tick runs. Milliseconds until its
// next frame is due (0: now).
uint32_t MillisecondsToOverlayFrame();

// What the panorama drawing gets: the page's pixels, the back buffer's first visible row,
// the centre column (x plus the horizontal projection), the pitch (vertical offset times
// (y - 328)), the scaled field of view, and a reserved 0.
struct WarpParameters {
    const uint8_t* page = nullptr;
    uint8_t* target = nullptr;
    int32_t centreColumn = 0;
    int32_t pitch = 0;
    int32_t scaledFieldOfView = 0;
    int32_t reserved = 0;
    // Bytes from one back-buffer row to the next (the lock's pitch).
    ptrdiff_t targetPitch = 640;
};
extern WarpParameters g_WarpParameters;
// The perspective drawing of a panoramic page, installed by the panoramic view.
using WarpPanoramaViewFn = void (*)(const WarpParameters& parameters);
extern WarpPanoramaViewFn g_pfnWarpPanoramaView;

// Control function 90: scroll x held within min..max (both -1: off), and the view held at
// the page's vertical middle. 1, or 0 when refused.
uint32_t SetPageScrollLimits(uint32_t min, uint32_t max, uint32_t centreVertically);

// Per-page settings back to their start (a new main page).
void ResetViewSettings();
