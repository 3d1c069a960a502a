// Where a machine stands: the site whose view shows it, the page a machine's own page returns
// to when it opens a way there, and the ways it stands guard over.
#pragma once

#include <string>

#include "game/world/page_controls.h"

class CFeature;
class CPath;

// The first site of the world that holds the feature; empty when none does.
std::string SiteViewOf(const CFeature& feature);

// The path leaves a site that holds the feature, and the feature's way hotspot, "js_" and the
// name of a site ("js_ce3"), names the site it leads to.
bool WayHotspotLeadsAlong(const CFeature& feature, const char* wayHotspot, const CPath& path);

// The link name of the first path of the world that `guards` says the feature stands guard
// over: the page its way hotspot leads to. Empty when none.
std::string GuardedLink(const CFeature& feature, bool (*guards)(const CFeature&, const CPath&));

// On every site's view that shows the feature, the two hotspots of its state, named as the
// feature with "_c" (closed, down) and "_o" (open, up), each a link to what that state offers.
void DeclareStateHotspots(const CFeature& feature, PageControls& out, const std::string& closed,
                          const std::string& open);
