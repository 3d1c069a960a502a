// A feature's record from a saved game: a plain feature and a sensor probe read whatever the
// bytes say, refuse what is short or holds a NaN without changing, and a record they accept
// writes back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/simulation/biome_cel.h"
#include "game/simulation/sensor.h"
#include "game/world/feature.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr SensorLimitTable kLimits = {{22.0, 35.0}, {22.0, 35.0}, {60.0, 100.0}, {20.0, 47.5}};

// Loads the bytes into a fresh feature; when accepted, the saved record must equal the bytes
// read (booleans aside, which read as 0 or 1) and load back to the same record.
template <typename Feature>
void Check(Feature& fresh, Feature& other, const uint8_t* data, size_t size)
{
    plat::ByteWriter before;
    fresh.Save(before);
    plat::ByteReader in(data, size);
    if (!fresh.Load(in)) {
        plat::ByteWriter after;
        fresh.Save(after);
        if (after.Bytes() != before.Bytes()) std::abort();  // a refused record changed it
        return;
    }
    plat::ByteWriter first;
    fresh.Save(first);
    plat::ByteReader again(first.Bytes().data(), first.Bytes().size());
    if (!other.Load(again)) std::abort();
    plat::ByteWriter second;
    other.Save(second);
    if (second.Bytes() != first.Bytes()) std::abort();
    // Past the four booleans the bytes are kept as they were read.
    const size_t kept = first.Bytes().size() - 16;
    if (std::memcmp(first.Bytes().data() + 16, data + 16, kept) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFeature feature("f", 0, 0);
    CFeature otherFeature("g", 0, 0);
    Check(feature, otherFeature, data, size);

    static CBiomeCel cel("R1", nullptr, nullptr, 0);
    CSensor sensor("s", 0, 0, &cel, 1, "p", &kLimits, 0.0);
    CSensor otherSensor("t", 0, 0, &cel, 2, "q", &kLimits, 0.0);
    Check(sensor, otherSensor, data, size);
    return 0;
}
