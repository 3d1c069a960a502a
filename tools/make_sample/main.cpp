// make_sample: writes the sample publication with the console's own publication beside it, a
// settings file that points the engine at it and, with --new-game, the fresh game saved as
// "newgame.sav" into the engine's start directory (which needs the settings file and the game
// library beside this command).
//   make_sample <directory> [--settings <file>] [--new-game <start directory>] [--font <ttf file>]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_new_game.h"
#include "tools/make_sample/sample_publication.h"

int main(int argc, char** argv)
{
    std::string root;
    std::string settings;
    std::string newGame;
    std::string font = sample::DefaultFontFile();
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--settings") == 0 && hasValue) {
            settings = argv[++i];
        } else if (std::strcmp(argv[i], "--new-game") == 0 && hasValue) {
            newGame = argv[++i];
        } else if (std::strcmp(argv[i], "--font") == 0 && hasValue) {
            font = argv[++i];
        } else if (argv[i][0] != '-' && root.empty()) {
            root = argv[i];
        } else {
            root.clear();
            break;
        }
    }
    if (root.empty() || (!newGame.empty() && settings.empty())) {
        std::fprintf(stderr,
                     "usage: make_sample <directory> [--settings <file>] [--new-game <start "
                     "directory>] [--font <ttf file>]\n"
                     "       (--new-game needs --settings)\n");
        return 2;
    }
    std::string error;
    if (!sample::WriteSamplePublication(root, font, &error) ||
        !sample::console::WriteConsolePublication(root, font, &error) ||
        (!settings.empty() && !sample::WriteSampleSettings(settings, root, &error)) ||
        (!newGame.empty() && !sample::WriteNewGame(settings, newGame, &error))) {
        std::fprintf(stderr, "make_sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("sample publication written to %s\n", root.c_str());
    if (!newGame.empty()) std::printf("new game saved into %s\n", newGame.c_str());
    return 0;
}
