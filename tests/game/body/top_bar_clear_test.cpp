// The top bar's state words drawn one over another: a word's place is cleared before its word is
// drawn, so no part of the longer word it replaces is left beside a shorter one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/body/self.h"
#include "tests/game/body/top_bar_fixture.h"

namespace {

using topbartest::kGrey;
using topbartest::kRed;
using topbartest::TopBarTest;

TEST_F(TopBarTest, AWordLeavesNothingOfTheWordItReplaces)
{
    const struct {
        const char* what;
        double* value;
        double before, after;  // the first drawn grey, the second red
        int32_t left, right;   // the word's place
    } words[] = {
        {"UNHEALTHY, then DYING", &g_Self.m_dHealth, 20.0, 5.0, 538, 638},
        {"COLD, then HOT", &g_Self.m_dTemperature, 39.9, 73.1, 414, 464},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.what);
        *w.value = w.before;
        g_Self.DisplayTopBar(0, 0, 0, 0);
        ASSERT_EQ(Colours(w.left, 18, w.right, 36), std::vector<uint8_t>{kGrey});
        *w.value = w.after;
        g_Self.DisplayTopBar(0, 0, 0, 0);
        EXPECT_EQ(Colours(w.left, 18, w.right, 36), std::vector<uint8_t>{kRed})
            << "grey of the word before is left in its place";
    }
}

}  // namespace
