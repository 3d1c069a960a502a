// The vines across a way: every picture of them the library shows is declared where the player
// facing the way reads it, as how that way stands.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/world/page_controls.h"
#include "game/world/path.h"
#include "interface/control_codes.h"
#include "tests/game/world/site_rows.h"

namespace {

using VinesPictureTest = SiteRowsTest;

TEST_F(VinesPictureTest, EachVinePictureShownIsDeclaredAsHowItsWayStands)
{
    Stand(rows.r4);
    auto* vine = new CPath(rows.r4, "R10", 100, "L_R4R7", 0x400000, 0x80020000, 10.0);
    rows.r4->AddPath(vine);
    // Drawn as the view opens, and shown as the cel's plants grow while the player looks.
    std::set<std::string> shown;
    for (const double health : {0.5, 0.7, 0.95}) {
        engine->calls.clear();
        rows.celR4->m_dPlantHealth = health;
        vine->Display();
        rows.r4->FollowVines("R4");
        for (const auto& c : engine->calls) {
            if (c.code != kCfDisplayImage && c.code != kCfSetImageVisibility) continue;
            const std::string image = Field(c.block.image);
            if (image.rfind("vine", 0) == 0) shown.insert(image);
        }
    }
    ASSERT_GE(shown.size(), 3u) << "young, growing and grown";
    PageImages images;
    vine->DeclareImages(images);
    std::set<std::string> ofTheWay;
    for (const PageImage& image : images) {
        if (image.page == "R4" && image.at == "L_R4R7" && image.of == PictureOf::kWay)
            ofTheWay.insert(image.image);
    }
    for (const std::string& image : shown)
        EXPECT_EQ(ofTheWay.count(image), 1u) << image << " is not declared across its way";
}

}  // namespace
