// make_game: builds the world in-process, learns every name it can reach and writes the game
// publication that holds them, with the console's own publication and a settings file beside
// it; or, with --check, lists what vivarn refuses taking the publication's files in, every name
// a written publication lacks (those the library asks for as a game runs too), every object
// used on something that no place a player reaches takes, every hotspot
// of a site's view that a player turning round cannot find, every control a machine or object
// declares that its page lacks, every jump to a missing page, every two hotspots that overlap,
// every picture of an insect or an animal lying outside the frame that takes it, every label
// cut to what another hotspot's on its page begins with, every page that leaves a
// player no way out and every site, page and object a new game's player cannot reach.
//   make_game <directory> [--settings <file>] [--sites <file>] [--font <ttf file>]
//   make_game --check <directory>
//   make_game --list                    (every name the world reaches, one a line)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/make_game/control_check.h"
#include "tools/make_game/engine_reads.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/picture_frames_check.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/seen_overlaps.h"
#include "tools/make_game/use_targets.h"
#include "tools/make_game/way_out_check.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

struct Options {
    std::string root;
    std::string settings;
    std::string sites;
    std::string font = sample::DefaultFontFile();
    bool check = false;
    bool list = false;
};

// False when the arguments are none of the forms above.
bool ReadOptions(int argc, char** argv, Options& options)
{
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--list") == 0) {
            options.list = true;
        } else if (std::strcmp(argv[i], "--check") == 0) {
            options.check = true;
        } else if (std::strcmp(argv[i], "--settings") == 0 && hasValue) {
            options.settings = argv[++i];
        } else if (std::strcmp(argv[i], "--sites") == 0 && hasValue) {
            options.sites = argv[++i];
        } else if (std::strcmp(argv[i], "--font") == 0 && hasValue) {
            options.font = argv[++i];
        } else if (argv[i][0] != '-' && options.root.empty()) {
            options.root = argv[i];
        } else {
            usage = true;
        }
    }
    return !usage && (!options.root.empty() || options.list);
}

void ListNames(const gamepub::GameNames& names)
{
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
        for (const std::string& v : object.variations) std::printf("  variation %s\n", v.c_str());
    }
    for (const gamepub::MachinePage& m : names.machines)
        std::printf("machine %s %s %s\n", m.featureClass.c_str(), m.site.c_str(),
                    m.feature.c_str());
    for (const std::string& f : names.timeFiles) std::printf("time file %s\n", f.c_str());
    for (const std::string& f : names.dataFiles) std::printf("data file %s\n", f.c_str());
}

// A check's lines and the heading that counts them; the count of lines.
size_t Report(const std::vector<std::string>& lines, const char* heading)
{
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::printf("%zu %s\n", lines.size(), heading);
    return lines.size();
}

// Every check in turn; 0 when none finds anything, else 1.
int Check(const std::string& root, const std::string& font, const gamepub::GameNames& names)
{
    // Words are measured as the publication's font draws them.
    gamepub::MeasureWordsIn(font);
    // First what vivarn itself refuses at start, in its own words.
    const gamepub::EngineReads engine = gamepub::ReadAsTheEngine(root);
    size_t problems = Report(engine.refusals, "problems vivarn meets taking the files in");
    std::vector<std::string> misses = gamepub::CheckPublication(root, names);
    for (std::string& line : misses) line = gamepub::MissingLine(line);
    problems += Report(misses, "names missing");
    std::vector<std::string> asked = gamepub::CheckRunTimeNames(root, names);
    for (std::string& line : asked) line = gamepub::MissingLine(line);
    problems += Report(asked, "names the library asks for as a game runs missing");
    problems += Report(gamepub::CheckUseTargets(root, names),
                       "problems using objects where the library takes them");
    problems +=
        Report(gamepub::CheckViewLayouts(root, names), "problems turning round the sites' views");
    problems += Report(gamepub::CheckControls(root, names),
                       "problems with the machines' controls and the pages' hotspots");
    problems += Report(gamepub::CheckPictureFrames(root, names),
                       "pictures lying outside the frames that take them");
    problems += Report(gamepub::CheckLabels(root, names),
                       "labels cut to what another hotspot's begins with");
    problems += Report(gamepub::CheckSeenOverlaps(root, names, font),
                       "frames, words and plates seen one over another");
    problems += Report(gamepub::CheckWaysOut(root, names), "pages without a way out");
    const gamepub::ReachReport reach = gamepub::CheckReach(root, names.reach, engine);
    for (const std::string& line : reach.lines) std::printf("%s\n", line.c_str());
    std::printf("%zu sites, pages and objects out of a new game's reach\n", reach.problems);
    return problems == 0 && reach.problems == 0 ? 0 : 1;
}

int Write(const Options& options, const gamepub::GameNames& names)
{
    std::string error;
    if (!gamepub::WriteGamePublication(options.root, options.font, names, &error) ||
        !sample::console::WriteConsolePublication(options.root, options.font, &error) ||
        (!options.settings.empty() &&
         !sample::WriteSampleSettings(options.settings, options.root, &error)) ||
        (!options.sites.empty() && !gamepub::WriteSiteWays(options.sites, names.sites, &error))) {
        std::fprintf(stderr, "make_game: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "game publication written to %s: %zu pages, %zu objects, %zu time files, %zu "
        "data files\n",
        options.root.c_str(), names.pages.size(), names.objects.size(), names.timeFiles.size(),
        names.dataFiles.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: make_game <directory> [--settings <file>] [--sites <file>] "
                     "[--font <ttf file>]\n"
                     "       make_game --check <directory>\n"
                     "       make_game --list\n");
        return 2;
    }
    const gamepub::GameNames names = gamepub::CollectGameNames();
    if (options.list) {
        ListNames(names);
        return 0;
    }
    return options.check ? Check(options.root, options.font, names) : Write(options, names);
}
