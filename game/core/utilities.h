// Small helpers the whole library shares: bounding a value, joining a directory and a name,
// and the chance and random helpers on the process's one 15-bit generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/files/paths.h"

// Below lo becomes lo; otherwise above hi becomes hi.
void Clamp(double* value, double lo, double hi);

using plat::JoinPath;

// True when the next number drawn is at most percent of the generator's range.
bool Chance(double percent);
// Uniform in lo..hi, both ends reachable; draws exactly one number.
double RandomBetween(double lo, double hi);
// Uniform in -x..x; draws exactly one number.
double RandomPlusMinus(double x);

// A saved game's fixed-size record, written or read whole; false for no file or a short write
// or read (nothing is known then of what the file holds).
bool WriteRecord(FILE* file, const std::vector<uint8_t>& bytes);
bool ReadRecord(FILE* file, void* out, size_t size);

namespace plat {
class ByteReader;
}
// The largest magnitude a saved simulation value may have: far beyond any the world reaches,
// and small enough that the world's sums and products of a few of them stay finite.
inline constexpr double kLargestSavedValue = 1e9;
// A value a saved simulation record may hold: a number no larger than kLargestSavedValue
// either way (so neither infinite nor NaN).
bool IsSavedValue(double value);
// Reads one; false, with out unchanged, when the bytes run out or the value is not one.
bool ReadSavedValue(plat::ByteReader& in, double& out);

// Blocks until the tick count has moved on by ms; the screen goes on showing what was drawn.
void WaitMs(uint32_t ms);
