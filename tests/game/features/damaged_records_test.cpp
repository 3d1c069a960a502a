// Saved records damaged in a value that no game writes: an infinite vent flow, sensor reading or
// mister threshold, a negative object weight. Each is refused whole, as a NaN is, and leaves
// what it was loaded into as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/features/mister.h"
#include "game/features/vent.h"
#include "game/features/water_sensors.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_tank.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/features/machine_test.h"

namespace {

using Record = std::vector<uint8_t>;
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<uint8_t> SaveObject(CGameObj& object)
{
    plat::ByteWriter out;
    EXPECT_EQ(object.Save(out), 1u);
    return out.Take();
}

// Hands back the result of Load without checking it, because the test needs refused loads as well
// as accepted ones.
uint32_t LoadObject(CGameObj& object, const Record& record)
{
    plat::ByteReader in(record.data(), record.size());
    return object.Load(in);
}

class DamagedRecordTest : public MachineTest {};

TEST_F(DamagedRecordTest, AnInfiniteOrNegativeValueIsRefusedAndChangesNothing)
{
    auto* tank = new CWaterTank("RFCOND", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.7);
    g_World.AddWaterTank(tank);
    CVent vent("fr7vent", 0);
    CSensor probe("fr1probe", 0, 0x1000000, nullptr, 2000, "probe", nullptr, 0.0);
    CTankSensor tankSensor("fbr3cond", 0, 0x1000000, tank, 2505);
    CMister mister("fr1mist", 0x8, 0x1000000, "fr1probe", "RFCOND", "RFCOND", 104);
    CGameObj apple("apple", 0, 0, 0.2);

    // The two functions hide whether a row's target is a feature or a plain object, so one loop
    // can serve both kinds. The offset is the byte where the damaged value is written.
    struct Row {
        const char* what;
        std::function<Record()> save;
        std::function<uint32_t(const Record&)> load;
        size_t offset;
        double value;
    };
    // The functions hold a reference to the device, not a copy, so the devices must outlive the
    // table.
    const auto feature = [](CFeature& f) {
        return Row{"", [&f] { return SaveOf(f); }, [&f](const Record& r) { return LoadInto(f, r); },
                   0, 0.0};
    };
    const auto object = [](CGameObj& o) {
        return Row{"", [&o] { return SaveObject(o); },
                   [&o](const Record& r) { return LoadObject(o, r); }, 0, 0.0};
    };
    // Takes the base row by value, fills in what is damaged and returns it.
    const auto row = [](Row base, const char* what, size_t offset, double value) {
        base.what = what;
        base.offset = offset;
        base.value = value;
        return base;
    };
    // Offsets count bytes from the record's start. The probe's last error lies twenty doubles
    // after its first reading, at 44 + 160 = 204. The weight of -0.1 is finite, so a check for
    // infinity alone would let it through.
    const Row rows[] = {
        row(feature(vent), "vent flow +inf", 40, kInf),
        row(feature(vent), "vent target -inf", 48, -kInf),
        row(feature(probe), "probe's first reading +inf", 44, kInf),
        row(feature(probe), "probe's last error -inf", 44 + 20 * 8, -kInf),
        row(feature(tankSensor), "tank sensor's reading +inf", 44, kInf),
        row(feature(mister), "mister start +inf", 44, kInf),
        row(feature(mister), "mister stop -inf", 52, -kInf),
        row(object(apple), "object weight -0.1", 19, -0.1),
        row(object(apple), "object weight +inf", 19, kInf),
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Record good = r.save();
        // The whole double must fit inside the record, or the copy below would write past its end:
        // the vent target at 48 needs at least 56 bytes.
        ASSERT_GE(good.size(), r.offset + sizeof r.value);
        Record bad = good;
        // Copied as bytes because offsets such as 19 and 44 are not aligned for a double.
        std::memcpy(bad.data() + r.offset, &r.value, sizeof r.value);
        EXPECT_EQ(r.load(bad), 0u);
        // Comparing a whole new save, not just the damaged field, also catches a load that stored
        // earlier fields before refusing.
        EXPECT_EQ(r.save(), good);
        // The same record undamaged loads.
        EXPECT_EQ(r.load(good), 1u);
    }
}

}  // namespace
