/*
 * Redraws in place the menu's top, help and credits pages among those it is given, matching names
 * without regard to case. Other pages stay as they are, and a page that is absent is not added. A
 * table supplies the texts; the sample's page makers draw them.
 */
#include "tools/make_game/game_menu.h"

#include <strings.h>

#include "tools/make_sample/sample_menu.h"

namespace gamepub {

namespace {

struct TextPage {
    const char* name;
    const char* title;
    std::vector<const char*> lines;
};

// Lines short enough for the menu's small style across the page.
const TextPage kPages[] = {
    {"menuhelp1",
     "Help: getting about",
     {"Move the mouse to turn the view round.", "Click a path to walk on to the next site.",
      "Click a machine to look at it closely;", "the right button backs out again.",
      "Hold Ctrl to free the cursor from the centre.",
      "Escape opens this menu; F5 saves, F6 loads."}},
    {"menuhelp2",
     "Help: staying alive",
     {"Click an object to pick it up; Space uses", "or wears it, D drops it, S stashes it.",
      "Hold Shift for the objects you stash or wear.", "Hold Tab to read your body's state.",
      "Drink, eat and sleep at night to keep going.",
      "The console in the house runs the machines."}},
    {"menucred1",
     "Credits",
     {"SEALED WORLD", "A survival adventure in a sealed ecosystem.", "",
      "World, story and machines", "by the Sealed World team."}},
    {"menucred2", "Credits", {"Thank you for playing.", "Space or Next: back to the menu."}},
};

}  // namespace

void UseGameMenuTexts(std::vector<pubwriter::Page>& pages)
{
    // The reference lets an assignment replace the whole page in the caller's vector, so anything
    // set on it earlier goes too.
    for (pubwriter::Page& page : pages) {
        // The game greys the save only once it is over: the player reads why.
        if (strcasecmp(page.name.c_str(), "menutop") == 0)
            page = sample::MenuTopPage("Save: the game is over");
        // The scan runs on after a match, comparing later entries with the page just drawn, so
        // names in kPages must stay distinct.
        for (const TextPage& text : kPages) {
            if (strcasecmp(page.name.c_str(), text.name) == 0)
                page = sample::MenuTextPage(text.name, text.title, text.lines);
        }
    }
}

}  // namespace gamepub
