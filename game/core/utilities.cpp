#include "game/core/utilities.h"

#include <cmath>
#include <cstring>

#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/ui/queue.h"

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
    // Slept on the platform tick (the manual clock moves only when slept on) while the host
    // shows what was drawn before the wait: a walker's pause shows the walk's page.
    plat::SleepShowingScreen(ms);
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
