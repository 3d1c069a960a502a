/*
 * Steps one unsigned 32-bit state per draw, wrapping modulo 2^32; seed 1 yields 41 first.
 */
#include "platform/base/random.h"

namespace plat {

namespace {
uint32_t g_randState = 1;
}

void Srand(uint32_t seed)
{
    g_randState = seed;
}

int Rand()
{
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

}  // namespace plat
