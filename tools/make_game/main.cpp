// make_game: builds the world in-process, learns every name it can reach and writes the game
// publication that holds them, with the console's own publication and a settings file beside
// it; or, with --check, lists what vivarn refuses taking the publication's files in, every name
// a written publication lacks, every hotspot of a site's view that a player turning round cannot
// find, every control a machine or object declares that its page lacks, every jump to a missing
// page, every two hotspots that overlap, every label cut to what another hotspot's on its page
// begins with, every page that leaves a player no way out and every site, page and object a new
// game's player cannot reach.
//   make_game <directory> [--settings <file>] [--sites <file>] [--font <ttf file>]
//   make_game --check <directory>
//   make_game --list                    (every name the world reaches, one a line)
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/make_game/control_check.h"
#include "tools/make_game/engine_reads.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/way_out_check.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

int main(int argc, char** argv)
{
    std::string root;
    std::string settings;
    std::string sites;
    std::string font = sample::DefaultFontFile();
    bool check = false;
    bool list = false;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else if (std::strcmp(argv[i], "--settings") == 0 && hasValue) {
            settings = argv[++i];
        } else if (std::strcmp(argv[i], "--sites") == 0 && hasValue) {
            sites = argv[++i];
        } else if (std::strcmp(argv[i], "--font") == 0 && hasValue) {
            font = argv[++i];
        } else if (argv[i][0] != '-' && root.empty()) {
            root = argv[i];
        } else {
            usage = true;
        }
    }
    if ((root.empty() && !list) || usage) {
        std::fprintf(stderr,
                     "usage: make_game <directory> [--settings <file>] [--sites <file>] "
                     "[--font <ttf file>]\n"
                     "       make_game --check <directory>\n"
                     "       make_game --list\n");
        return 2;
    }
    const gamepub::GameNames names = gamepub::CollectGameNames();
    if (list) {
        for (const auto& [name, page] : names.pages) {
            std::printf("page %s%s", name.c_str(), page.panorama ? " (view)" : "");
            for (int32_t y : page.openingScrollY) std::printf(" opens at %d", y);
            std::printf("\n");
            for (const std::string& h : page.hotspots) std::printf("  hotspot %s\n", h.c_str());
            for (const std::string& i : page.images) std::printf("  image %s\n", i.c_str());
            for (const gamepub::MovieFrame& m : page.movies)
                std::printf("  movie %s at %d,%d\n", m.file.c_str(), m.x, m.y);
            for (const auto& [hotspot, control] : page.controls)
                std::printf("  control %s\n", hotspot.c_str());
        }
        for (const auto& [name, object] : names.objects) {
            std::printf("object %s%s\n", name.c_str(), object.wearable ? " (wearable)" : "");
            for (const std::string& v : object.variations)
                std::printf("  variation %s\n", v.c_str());
        }
        for (const gamepub::MachinePage& m : names.machines)
            std::printf("machine %s %s %s\n", m.featureClass.c_str(), m.site.c_str(),
                        m.feature.c_str());
        for (const std::string& f : names.timeFiles) std::printf("time file %s\n", f.c_str());
        for (const std::string& f : names.dataFiles) std::printf("data file %s\n", f.c_str());
        return 0;
    }
    if (check) {
        // First what vivarn itself refuses at start, in its own words.
        const gamepub::EngineReads engine = gamepub::ReadAsTheEngine(root);
        const std::vector<std::string>& refused = engine.refusals;
        for (const std::string& line : refused) std::printf("%s\n", line.c_str());
        std::printf("%zu problems vivarn meets taking the files in\n", refused.size());
        const std::vector<std::string> misses = gamepub::CheckPublication(root, names);
        for (const std::string& miss : misses) std::printf("missing %s\n", miss.c_str());
        std::printf("%zu names missing\n", misses.size());
        const std::vector<std::string> views = gamepub::CheckViewLayouts(root, names);
        for (const std::string& problem : views) std::printf("%s\n", problem.c_str());
        std::printf("%zu problems turning round the sites' views\n", views.size());
        const std::vector<std::string> controls = gamepub::CheckControls(root, names);
        for (const std::string& problem : controls) std::printf("%s\n", problem.c_str());
        std::printf("%zu problems with the machines' controls and the pages' hotspots\n",
                    controls.size());
        const std::vector<std::string> labels = gamepub::CheckLabels(root, names);
        for (const std::string& problem : labels) std::printf("%s\n", problem.c_str());
        std::printf("%zu labels cut to what another hotspot's begins with\n", labels.size());
        const std::vector<std::string> stuck = gamepub::CheckWaysOut(root, names);
        for (const std::string& page : stuck) std::printf("%s\n", page.c_str());
        std::printf("%zu pages without a way out\n", stuck.size());
        const gamepub::ReachReport reach = gamepub::CheckReach(root, names.reach, engine);
        for (const std::string& line : reach.lines) std::printf("%s\n", line.c_str());
        std::printf("%zu sites, pages and objects out of a new game's reach\n", reach.problems);
        return refused.empty() && misses.empty() && views.empty() && controls.empty() &&
                       labels.empty() && stuck.empty() && reach.problems == 0
                   ? 0
                   : 1;
    }
    std::string error;
    if (!gamepub::WriteGamePublication(root, font, names, &error) ||
        !sample::console::WriteConsolePublication(root, font, &error) ||
        (!settings.empty() && !sample::WriteSampleSettings(settings, root, &error)) ||
        (!sites.empty() && !gamepub::WriteSiteWays(sites, names.sites, &error))) {
        std::fprintf(stderr, "make_game: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "game publication written to %s: %zu pages, %zu objects, %zu time files, %zu "
        "data files\n",
        root.c_str(), names.pages.size(), names.objects.size(), names.timeFiles.size(),
        names.dataFiles.size());
    return 0;
}
