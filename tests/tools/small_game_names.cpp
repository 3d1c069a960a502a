/*
 * Builds by hand a small set of names that agree with one another: R1's hotspots recur as pages, a
 * picture and a machine's page.
 */
#include "tests/tools/small_game_names.h"

gamepub::GameNames SmallNames()
{
    gamepub::GameNames names;
    gamepub::PageNames& view = names.Page("R1");
    view.panorama = true;
    view.hotspots = {"L_R1R2", "fr1probe", "Y_R1R2"};
    view.features = {"fr1probe"};
    view.cursorKinds["L_R1R2"] = gamepub::kCursorLongPath;
    view.images = {"night", "Y_R1R2"};
    // Asking for a page is enough to add it, empty; Y_R1R2 gets none and stays a hotspot and
    // picture of R1.
    names.Page("L_R1R2");
    names.Page("fr1probe");
    names.machines = {{"CSensor", "R1", "fr1probe"}};
    names.Page(gamepub::kFirstPage).hotspots = {"controls", "intro", "startgame"};
    names.Page(gamepub::kFirstPage).images = {"title", "info", "controls"};
    names.objects["canteen"].variations = {"full", "empty"};
    // Raw strings, since in a plain one the \r of \rforest and the \n of \night would become
    // control characters.
    names.AddTimeFile(R"(sounds\rforest\night\rfnight.wav)");
    names.AddTimeFile(R"(sounds\features\bioalrm2.wav)");
    names.AddTimeFile(R"(movies\intro\intro1.avi)");
    names.AddTimeFile(R"(anims\prey\r3p_1.tan)");
    names.AddDataFile(R"(palettes\rforest\rf_day.pal)");
    names.AddDataFile(R"(palettes\rforest\rf_night.pal)");
    names.AddDataFile(R"(lookups\rforest\rf_night.xft)");
    names.AddDataFile(R"(fonts\highgfb.ttf)");
    return names;
}
