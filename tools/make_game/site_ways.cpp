/*
 * Saves the ways leaving each site as plain text and reads them back, a "site" line followed by a
 * "path" line for each of its ways, so that a path belongs to the last site named before it.
 */
#include "tools/make_game/site_ways.h"

#include <fstream>
#include <sstream>

namespace gamepub {

bool WriteSiteWays(const std::string& file, const std::vector<SiteWays>& sites, std::string* error)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const SiteWays& site : sites) {
        out << "site " << site.name << '\n';
        for (const PathWay& path : site.paths)
            out << "path " << path.link << ' ' << path.destination << ' ' << path.arrivalPage
                << '\n';
    }
    // Flushed before the test, so that a failed write of buffered text is seen here, as a failed
    // open is.
    out.flush();
    if (out) return true;
    if (error) *error = "cannot write " + file;
    return false;
}

bool ReadSiteWays(const std::string& file, std::vector<SiteWays>& sites, std::string* error)
{
    sites.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return false;
    }
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        std::string kind, extra;
        words >> kind;
        bool good = false;
        if (kind == "site") {
            SiteWays site;
            good = static_cast<bool>(words >> site.name);
            if (good) sites.push_back(std::move(site));
        } else if (kind == "path" && !sites.empty()) {
            PathWay path;
            good = static_cast<bool>(words >> path.link >> path.destination >> path.arrivalPage);
            if (good) sites.back().paths.push_back(std::move(path));
        }
        // Words are split at white space, so a line with a word too few or too many is refused, a
        // blank one too; sites read before it stay in `sites`.
        if (!good || (words >> extra)) {
            if (error) *error = file + ":" + std::to_string(number) + ": not a site or path line";
            return false;
        }
    }
    return true;
}

}  // namespace gamepub
