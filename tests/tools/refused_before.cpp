/*
 * Writes one publication from each set of names and runs the same check over both, so only the
 * names can account for a differing verdict.
 */
#include "tests/tools/refused_before.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/make_game/game_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub_test {

void ExpectRefusedOnlyAsWrittenBefore(const std::string& dir, const gamepub::GameNames& before,
                                      const gamepub::GameNames& now, PublicationCheck check,
                                      const std::string& line)
{
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "as written now" : "as written before");
        const std::string root = dir + (mended ? "/now" : "/before");
        std::string error;
        // A failed write ends this function, skipping any later pass, but the calling test runs
        // on.
        ASSERT_TRUE(gamepub::WriteGamePublication(root, sample::DefaultFontFile(),
                                                  mended ? now : before, &error))
            << error;
        const std::vector<std::string> lines = check(root, now);
        std::string all;
        for (const std::string& said : lines) all += said + "\n";
        // Whole lines are counted, so a refusal said twice fails the first pass as surely as none;
        // other lines do not matter.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), mended ? 0 : 1) << line << "\n"
                                                                                << all;
    }
}

}  // namespace gamepub_test
