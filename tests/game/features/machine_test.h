// The machines' fixture: the panel ink (165, 132, 41) at index 8, the five fuse boxes as the
// game starts with them, the clock at game second 100000 in the day; and a feature's saved record
// written and read back in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/world/feature.h"
#include "game/world/timeline.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/support/world_rows.h"

class MachineTest : public FeaturePanelTest {
protected:
    static constexpr uint8_t kInk = 8;
    static constexpr uint32_t kNow = 100000;

    MachineTest() : FeaturePanelTest({165, 132, 41, 0}) {}

    void SetUp() override
    {
        FeaturePanelTest::SetUp();
        AddFuseBoxes();
        g_Timeline.m_dwTime = kNow;
        g_Timeline.m_wDiurnalState = kDiurnalDay;
    }
    // The topmost ink pixel of column x from row `from` to the base, -1 for none.
    int32_t TopOfColumn(int32_t x, int32_t from, int32_t base) const
    {
        return surface.TopOfColumn(kInk, x, from, base);
    }
};

inline std::vector<uint8_t> SaveOf(CFeature& feature)
{
    plat::ByteWriter out;
    EXPECT_EQ(feature.Save(out), 1u);
    return out.Take();
}

inline uint32_t LoadInto(CFeature& feature, const std::vector<uint8_t>& record)
{
    plat::ByteReader in(record.data(), record.size());
    return feature.Load(in);
}

// The little-endian value at the offset of a record.
template <typename T>
T RecordValueAt(const std::vector<uint8_t>& record, size_t offset)
{
    T value{};
    if (offset + sizeof value <= record.size())
        std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}
