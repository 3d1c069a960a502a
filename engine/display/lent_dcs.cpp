/*
 * Keeps a table from lent device contexts to their surfaces; noting one again replaces its
 * surface, zero is ignored, and taking one back needs the same pair.
 */
#include "engine/display/lent_dcs.h"

#include <unordered_map>

namespace {

std::unordered_map<plat::DcHandle, const plat::Surface*>& LentDCs()
{
    static std::unordered_map<plat::DcHandle, const plat::Surface*> lent;
    return lent;
}

}  // namespace

void NoteLentDC(plat::DcHandle dc, const plat::Surface* surface)
{
    if (dc != 0) LentDCs()[dc] = surface;
}

bool TakeBackLentDC(plat::DcHandle dc, const plat::Surface* surface)
{
    auto found = LentDCs().find(dc);
    if (surface == nullptr || found == LentDCs().end() || found->second != surface) return false;
    LentDCs().erase(found);
    return true;
}
