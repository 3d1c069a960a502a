// A game object's record from a saved game: a plain object, a fruit and a weird plant each read
// whatever the bytes say and refuse a record that is short, holds a weight that is not finite
// or a state out of range, without changing. A record they accept writes back within its slot,
// loads back to the same bytes, and the object then lives through its updates, descriptions
// and dump as in play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/objects/baby.h"
#include "game/objects/fruit.h"
#include "game/world/game_object.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/support/game_reset.h"

namespace {

std::vector<uint8_t> Saved(CGameObj& object)
{
    plat::ByteWriter out;
    object.Save(out);
    if (out.Bytes().size() > kGameObjectRecordSize) std::abort();
    return out.Bytes();
}

void Check(CGameObj& fresh, CGameObj& other, const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> before = Saved(fresh);
    plat::ByteReader in(data, size);
    if (!fresh.Load(in)) {
        if (Saved(fresh) != before) std::abort();  // a refused record changed it
        return;
    }
    const std::vector<uint8_t> first = Saved(fresh);
    plat::ByteReader again(first.data(), first.size());
    if (!other.Load(again)) std::abort();
    if (Saved(other) != first) std::abort();
    fresh.Refresh();
    fresh.Describe();
    fresh.Dump();
    for (uint32_t now : {0u, 28800u, 0x7FFFFFFFu, 0xFFFFFFFFu}) fresh.Update(now);
    uint32_t allowed = 1;
    fresh.OnKey(kObjKeyDrop, &allowed);
    fresh.OnUse();
    Saved(fresh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetGameGlobals();
    CGameObj object("kukri", 249, 0, 5.0);
    CGameObj otherObject("apple", 247, kObjEndsFirstTrip, 2.0);
    Check(object, otherObject, data, size);

    CFruit fruit("r3p_1", kFruitRaw, 324, nullptr, 0, 34.6, 0.5, 2.0, 2.0, 86400, 172800, 345600,
                 340);
    CFruit otherFruit("honey", 0, 231, nullptr, 0, 75.0, 0.0, 1.0, 0.0, 172800, 259200, 345600, 1);
    Check(fruit, otherFruit, data, size);

    CBaby baby("baby1", 218);
    CBaby otherBaby("babylab", 218);
    Check(baby, otherBaby, data, size);
    return 0;
}
