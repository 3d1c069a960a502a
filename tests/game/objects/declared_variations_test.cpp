// Each carried object asks the engine only for the picture variations it declares, which is all
// the publication gives it: an undeclared name would be refused in the game ("SafeSetVariant
// ... error"). Each object worked through its uses against the fake engine, every variation it
// asked for is among its declared ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/blowpipe.h"
#include "game/objects/container.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/sleeping_bag.h"
#include "game/objects/torch.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/ascii.h"
#include "tests/support/object_fixture.h"

namespace {

// One case: make builds the object with whatever it depends on, and use drives it through the
// calls whose variation requests are then checked.
struct Row {
    const char* what;
    std::function<CGameObj*()> make;
    std::function<void(CGameObj&)> use;
};

// The variation names the calls recorded ask for: set on an object (70), parked for the
// object of the running event (87), or given after a held animation.
std::vector<std::string> AskedFor(const FakeEngineWindow& engine)
{
    // Names are gathered in call order and repeats are kept, since the caller only looks each one
    // up.
    std::vector<std::string> asked;
    for (const FakeEngineWindow::Call& call : engine.calls) {
        if (call.code == kCfChangeGameObjectVariation || call.code == kCfChangeGameObjectVariation1)
            asked.push_back(call.text);
        // A held animation carries its variation in the page field, not in the text, and an empty
        // page means it asks for none. The field has a fixed size, so strnlen bounds the read.
        if (call.code == kCfPlayHeldGameObjectAnimation && call.block.page[0])
            asked.emplace_back(call.block.page, strnlen(call.block.page, sizeof call.block.page));
    }
    return asked;
}

using DeclaredVariationsTest = ObjectTest;

TEST_F(DeclaredVariationsTest, EachObjectAsksOnlyForTheVariationsItDeclares)
{
    // Each use function relies on the order of its calls: a second OnUse starts from the variant
    // the first one left, which is how both directions of a toggle are reached.
    const Row rows[] = {
        {"the torch lit, put out, taken up",
         [] {
             auto* cylinder = new COxygenCylinder("oxy_cyl", 232, nullptr);
             // Only the torch is returned and added by the loop below, so its cylinder has to be
             // put into the world here.
             g_World.AddGameObject(cylinder);
             cylinder->m_dOxygen = 2.0;
             auto* torch = new CTorch("torch", 233);
             torch->m_pCylinder = cylinder;
             return torch;
         },
         [](CGameObj& o) {
             o.OnUse();
             o.OnUse();
             o.Select();
         }},
        {"the cylinder's valve opened, closed, the cylinder used on a hotspot",
         [] {
             auto* cylinder = new COxygenCylinder("oxy_cyl", 232, nullptr);
             cylinder->m_dOxygen = 2.0;
             return cylinder;
         },
         [](CGameObj& o) {
             o.OnUse();
             o.OnUse();
             o.UseOn("yOxygen");
         }},
        {"the sleeping bag unrolled and taken up rolled",
         [] { return new CSleepingBag("survibag", 234); },
         [](CGameObj& o) {
             o.OnUse();
             o.OnUse();
             o.Select();
         }},
        {"the blowpipe taken up, put to the mouth, fired",
         [] { return new CBlowpipe("blowpipe", 235); },
         [](CGameObj& o) {
             o.Select();
             o.OnUse();
             o.OnUse();
         }},
        {"the fishing rod taken up, cast, reeled in, baited",
         [] { return new CFishingRod("rod", 236); },
         [](CGameObj& o) {
             o.Select();
             o.UseOn("yWater");
             o.OnUse();
             // Bait is called through the concrete class; the cast holds because this row's make
             // returns a CFishingRod. The rod is cast once before it and once after, so requests
             // with and without bait are both recorded.
             static_cast<CFishingRod&>(o).Bait();
             o.UseOn("yWater");
             o.Update(1000000);
         }},
        {"the latex extractor filled with each kind and drunk empty",
         [] { return new CContainer("latex", 220, 0x40001006, 1, 1, 4.0, 0.4); },
         [](CGameObj& o) {
             // Kind 1 empties the extractor and so comes last. The refill with 190 afterwards
             // gives OnUse something to drink.
             for (uint32_t kind : {190u, 270u, 130u, 1u}) o.Fill(kind, -1.0);
             o.Fill(190, -1.0);
             o.OnUse();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CGameObj* object = row.make();
        g_World.AddGameObject(object);
        ObjectVariations declared;
        object->DeclareVariations(declared);
        // An object that declares nothing ends the whole test here, before the lookups below could
        // report each of its names separately.
        ASSERT_FALSE(declared.empty());
        // Requests made while the object was built or added are dropped, so only those from its
        // uses are judged.
        engine->calls.clear();
        row.use(*object);
        const std::vector<std::string> asked = AskedFor(*engine);
        // Without this check a row whose uses asked for nothing would pass without testing
        // anything.
        EXPECT_FALSE(asked.empty()) << "its uses asked for no variation";
        // The check runs one way only: a declared name that is never asked for is no failure.
        for (const std::string& name : asked) {
            bool found = false;
            // Case is ignored in the comparison, so a request that differs from the declaration
            // only in capitals counts as declared.
            for (const char* d : declared) found = found || plat::EqualsNoCase(d, name.c_str());
            EXPECT_TRUE(found) << name << " is asked for but not declared";
        }
    }
}

}  // namespace
