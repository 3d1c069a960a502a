// GameObjectEvent: the codes the engine passes with the library's game-object event when a
// carried object moves or is used.
#pragma once

#include <cstdint>

enum GameObjectEvent : uint32_t {
    kGameObjectTaken = 1,      // taken from a drop-zone into the hand
    kGameObjectStashed = 2,    // put on the objects status bar
    kGameObjectUnstashed = 3,  // taken from the status bar into the hand
    kGameObjectUsed = 4,       // used, and it had uses left
    kGameObjectUsedUp = 5,     // used with no uses left
    kGameObjectDropped = 6,    // dropped into a drop-zone; target: the drop-zone's hotspot
    kGameObjectUsedOnHotspot =
        7,                    // held object used on a hotspot; target: it ("" for a timed action)
    kGameObjectWorn = 8,      // worn
    kGameObjectTakenOff = 9,  // taken off
    kGameObjectTakingNotice = 10,      // first notice of kGameObjectTaken
    kGameObjectStashingNotice = 11,    // first notice of kGameObjectStashed
    kGameObjectUnstashingNotice = 12,  // first notice of kGameObjectUnstashed
    kGameObjectDroppingNotice = 13,    // first notice of kGameObjectDropped
    kGameObjectWearingNotice = 14,     // first notice of kGameObjectWorn
    kGameObjectTakingOffNotice = 15,   // first notice of kGameObjectTakenOff
    kGameObjectDropRefused = 16,  // a drop was asked for and no drop-zone would take the object
};
