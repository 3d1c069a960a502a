/*
 * A function-local static runs the collection once, between two resets, so later calls return the
 * same object and reset nothing.
 */
#include "tests/tools/world_names.h"

#include "tests/support/game_reset.h"

namespace gamepub_test {

const gamepub::GameNames& WorldNames()
{
    static const gamepub::GameNames names = [] {
        ResetGameGlobals();
        gamepub::GameNames collected = gamepub::CollectGameNames();
        ResetGameGlobals();
        return collected;
    }();
    return names;
}

}  // namespace gamepub_test
