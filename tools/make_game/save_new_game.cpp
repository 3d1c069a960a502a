// save_new_game: starts the engine headless on the publication a settings file points at, with
// the game library beside this command, and saves the fresh game as "newgame.sav" into the
// start directory, where the menu's New Game starts from: the intro keyed away first, so that a
// new game begins on the first site. make_game cannot do it itself: the
// game library's code it links would meet the engine's in one executable.
//   save_new_game <settings file> <start directory>
#include <cstdio>
#include <string>

#include "tools/make_game/game_start.h"
#include "tools/make_sample/sample_new_game.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_new_game <settings file> <start directory>\n");
        return 2;
    }
    std::string error;
    if (!sample::WriteNewGame(argv[1], argv[2], &error, game_start::SkipIntro)) {
        std::fprintf(stderr, "save_new_game: %s\n", error.c_str());
        return 1;
    }
    std::printf("new game saved into %s\n", argv[2]);
    return 0;
}
