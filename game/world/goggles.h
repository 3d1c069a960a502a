// What the sites ask of the worn infra-red goggles, filled by their class when the library
// loads. An empty slot does nothing.
#pragma once

#include <cstdint>

class CGameObj;

struct GogglesHooks {
    // The worn object, when it is a pair of goggles, puts the site's goggles palette back on
    // the screen: a site entry has just loaded the site's own.
    void (*applySitePalette)(CGameObj* worn);
};
extern GogglesHooks g_GogglesHooks;
