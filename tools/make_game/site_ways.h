// The places a player can stand in and the ways between them, in the world's order: what a walk
// through every site needs, written beside the publication by make_game (one source: the built
// world) and read back by those who walk it without the game library.
//   site <name>
//   path <link hotspot> <destination site> <page the journey arrives on>
// Each path line belongs to the site line above it.
#pragma once

#include <string>
#include <vector>

namespace gamepub {

struct PathWay {
    std::string link;         // the path's hotspot on its site's page, also its journey's page
    std::string destination;  // the site it leads to
    std::string arrivalPage;  // the page its journey ends on
};

struct SiteWays {
    std::string name;
    std::vector<PathWay> paths;
};

// False with a reason when the file cannot be written.
bool WriteSiteWays(const std::string& file, const std::vector<SiteWays>& sites, std::string* error);
// False with a reason when the file cannot be read or a line is not one of the two forms.
bool ReadSiteWays(const std::string& file, std::vector<SiteWays>& sites, std::string* error);

}  // namespace gamepub
