// The engine's own particle overlay: fine drops and streaks falling down the visible area of
// the back buffer, painted only inside the given areas.
#pragma once

#include <cstdint>

#include "interface/wire_records.h"

// Bytes between rows of the buffer the overlay paints into (the screen's width).
inline constexpr int32_t kParticleRowBytes = 640;
inline constexpr uint32_t kFineDropCount = 217;
inline constexpr uint32_t kStreakCount = 15;

// Paints one frame of the overlay between first (the visible area's first row) and end (one
// past its last row). With areas given, a pixel is painted only inside one of them (count 0:
// nothing); with areas null everywhere. Always returns 1.
uint32_t DrawParticleOverlay(uint8_t* first, uint8_t* end, const WireRect* areas,
                             uint32_t areaCount, uint8_t colour1, uint8_t colour2, uint8_t colour3);

// Forgets both particle sets, so the next frame creates them anew (a new run, tests).
void ResetParticleOverlay();

// The start column of fine drop i (0..216): rising from 10 to 637.
int32_t FineDropColumn(uint32_t i);
