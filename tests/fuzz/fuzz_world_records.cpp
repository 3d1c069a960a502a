// The simulation's records of a saved game: every cel, water tank, the ocean, air and water flow
// of a small world reads its record from the input in the world's list order. A refused record
// changes nothing of its object. A world that takes them all runs four game hours, and what it
// saves then must load into a world built afresh and save again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/world/timeline.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/fuzz/sim_world.h"

namespace {

// Loads one object's record; a refusal must leave the object's own record as it was.
template <typename Object>
bool LoadOne(Object* object, plat::ByteReader& in)
{
    plat::ByteWriter before;
    object->Save(before);
    if (object->Load(in)) return true;
    plat::ByteWriter after;
    object->Save(after);
    if (after.Bytes() != before.Bytes()) std::abort();
    return false;
}

bool LoadAll(plat::ByteReader& in)
{
    for (CBiomeCel* cel : g_World.m_biomeCels)
        if (!LoadOne(cel, in)) return false;
    for (CWaterTank* tank : g_World.m_waterTanks)
        if (!LoadOne(tank, in)) return false;
    for (CAirFlow* flow : g_World.m_airflows)
        if (!LoadOne(flow, in)) return false;
    for (CWaterFlow* flow : g_World.m_waterflows)
        if (!LoadOne(flow, in)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::BuildSimWorld();
    plat::ByteReader in(data, size);
    if (!LoadAll(in)) return 0;
    g_Timeline.SkipTime(4 * 3600, 0);
    const std::vector<uint8_t> saved = vivfuzz::SaveSimRecords();

    vivfuzz::BuildSimWorld();
    plat::ByteReader again(saved.data(), saved.size());
    if (!LoadAll(again)) std::abort();  // the world saved records its own load refuses
    if (vivfuzz::SaveSimRecords() != saved) std::abort();
    return 0;
}
