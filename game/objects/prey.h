// The animals the library alone hands to the player: a prey animal, shown by a page's object
// effect while it may be shot with the blowpipe, and a site's fish, caught on the rod's line.
// Each lies unseen in a place named as itself, which the blowpipe's or the rod's use runs.
#pragma once

#include <vector>

class CFruit;
class CPage;
class CSite;
class CSpotFX;

// The prey animal an object effect shows, "Y" + its name the effect's button: the fruit object
// named by the effect's file; null for another effect or when the world has no such object.
CFruit* PreyOf(const CSpotFX& fx);

// An object effect of a page that shows a prey animal.
struct PreyEffect {
    const CPage* page;
    const CSpotFX* fx;
    CFruit* prey;
};
// Every one of the world's pages, in the world's order.
std::vector<PreyEffect> PreyEffects();

// The site's fish number `n` (from 1), "<site>fish_<n>"; null when there is none, or when an
// object of that name is no fish.
CFruit* SiteFish(const CSite& site, int n);

// The place of what the library alone hands over (an animal by the blowpipe or the rod, an insect
// by its slot's button at the log or the mound): a player's click there takes nothing.
bool IsHandOverOnlyPlace(const char* hotspot);
