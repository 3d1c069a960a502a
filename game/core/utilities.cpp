#include "game/core/utilities.h"

#include <cmath>
#include <cstring>

#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"

void Clamp(double* value, double lo, double hi)
{
    if (*value < lo) {
        *value = lo;
    } else if (*value > hi) {
        *value = hi;
    }
}

bool Chance(double percent)
{
    // Compared in double precision so that no percentage overflows an integer.
    return double(plat::Rand()) <= std::trunc(percent * 0.01 * double(plat::RandMax));
}

double RandomBetween(double lo, double hi)
{
    return lo + (hi - lo) * plat::Rand() / double(plat::RandMax);
}

double RandomPlusMinus(double x)
{
    return x * 2 * plat::Rand() / double(plat::RandMax) - x;
}

void WaitMs(uint32_t ms)
{
    // Sleeping through the wait rather than spinning: the manual clock only moves when slept on.
    uint32_t due = plat::GetTickCount() + ms;
    for (uint32_t now = plat::GetTickCount(); !plat::TickReached(now, due);
         now = plat::GetTickCount()) {
        plat::SleepMs(plat::TickDiff(due, now));
    }
}

bool WriteRecord(FILE* file, const std::vector<uint8_t>& bytes)
{
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReadRecord(FILE* file, void* out, size_t size)
{
    return file && out && std::fread(out, 1, size, file) == size;
}

bool IsSavedValue(double value)
{
    return std::fabs(value) <= kLargestSavedValue;
}

bool ReadSavedValue(plat::ByteReader& in, double& out)
{
    double value = 0.0;
    if (!in.ReadF64(value) || !IsSavedValue(value)) return false;
    out = value;
    return true;
}
