// What the carried objects bring to the publication beyond the sites: the pages a paper's use
// opens, with the pictures shown there, and the fuses that start in a fuse box's holders.
#pragma once

#include <string>

#include "tools/make_game/game_names.h"

namespace gamepub {

// Every lookup page of the world's papers (maps, letters, poems, the alarm clock's face).
void AddLookupPages(GameNames& names);
// The object starts in the drop-zone `zone` of `page`, a place of that page, instead of where it
// was dealt before, which that page no longer holds.
void StartObjectAt(GameNames& names, ObjectNames& object, const std::string& page,
                   const std::string& zone);
// Each fuse the world puts in a box's holder starts in that holder's drop-zone, on the box's
// page, instead of the place a site's view would deal it. Each other holder whose fuse is an
// object (`CFuseBox::ObjectHolders`: one blown from the start, or one the dead biome's switch
// blows) gets a loose fuse of the world lying in it, the last ones first: a player pulls it.
void PlaceFusesInTheirBoxes(GameNames& names);
// An object the drop key puts back on its stand (the torch), which goes home from any site but
// the stand's, starts there, in the drop-zone the library drops it into; beside it the stand of the
// cylinder that feeds the torch, and the hotspot that drops the held cylinder there.
void PlaceObjectsOnTheirStands(GameNames& names);

}  // namespace gamepub
