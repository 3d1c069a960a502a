#pragma once
// The process's one pseudo-random generator: the classic 15-bit linear congruential one
// (state * 214013 + 2531011, output bits 16..30), so that probabilities computed against
// RandMax behave as the game's formulas assume. Its state lives in libvivplatform.so, so
// the engine and the game library draw from the same sequence. User-interface thread only.

#include <cstdint>

namespace plat {

constexpr int RandMax = 32767;

// Restarts the sequence; the state before any call is as if seeded with 1.
void Srand(uint32_t seed);
// Next number, 0..RandMax.
int Rand();

}  // namespace plat
