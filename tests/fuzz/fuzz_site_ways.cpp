// The sites-and-paths file make_game writes beside the game publication for the whole-game
// walk: read, written again and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/make_game/site_ways.h"

namespace {

// Reads the input as a list of sites, writes it to a second file, reads that back and aborts
// unless this comparison finds the lists equal. Sites and paths are matched by position, so a
// changed order counts as a difference, and sizes are compared before either list is indexed.
bool Same(const std::vector<gamepub::SiteWays>& a, const std::vector<gamepub::SiteWays>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].paths.size() != b[i].paths.size()) return false;
        for (size_t p = 0; p < a[i].paths.size(); ++p) {
            const gamepub::PathWay& x = a[i].paths[p];
            const gamepub::PathWay& y = b[i].paths[p];
            if (x.link != y.link || x.destination != y.destination ||
                x.arrivalPage != y.arrivalPage)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    vivfuzz::WriteInput("sites", data, size);
    std::vector<gamepub::SiteWays> sites;
    std::string error;
    // Refused input ends the run here; from this point on a failure to write or read back aborts.
    if (!gamepub::ReadSiteWays(vivfuzz::HostPath("sites"), sites, &error)) return 0;
    // A separate name leaves the input file as it was.
    const std::string again = vivfuzz::HostPath("sites.again");
    if (!gamepub::WriteSiteWays(again, sites, &error)) std::abort();
    std::vector<gamepub::SiteWays> back;
    if (!gamepub::ReadSiteWays(again, back, &error) || !Same(sites, back)) std::abort();
    return 0;
}
