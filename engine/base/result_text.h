// Texts of DirectDraw- and DirectSound-style result codes for "DD error = %s" and
// "DS error = %s": the low 16 bits in decimal, each in its own static buffer.
#pragma once

#include <cstdint>

const char* DirectDrawErrorText(uint32_t result);
const char* DirectSoundErrorText(uint32_t result);
