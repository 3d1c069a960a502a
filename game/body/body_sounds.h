// Sounds and screen effects that several of the body's operations share.
#pragma once

#include <cstdint>

// The palette index that every flash and fade of the body leaves alone.
inline constexpr uint32_t kBodyKeepPaletteIndex = 54;

// A sigh of relief.
void PlaySigh();
// A white flash: a stimulant hits.
void FlashWhite();
// The burnt hands: a pain cry with the held object's burn animation.
void PlayBurntHands();
