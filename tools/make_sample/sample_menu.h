// The sample publication's in-game menu: its pages (the top page with its commands and their
// normal and highlighted markers, the save and load pages with twenty slots each, one under
// another, two credits and two help pages, the confirmation pictures), MENU.PAL and the menu's
// two cursors.
#pragma once

#include <string>
#include <vector>

#include "tools/pubwriter/page_writer.h"

namespace sample {

// A menu page of text lines (up to ten, of about 45 characters each) under its title, with the
// Back, Next and Menu commands along its bottom.
pubwriter::Page MenuTextPage(const char* name, const char* title,
                             const std::vector<const char*>& lines);

// The menu's top page with its commands, and the picture over its save that shows when saving
// is disabled, grey with the words given.
pubwriter::Page MenuTopPage(const char* greyedSave);

// Appends the menu's pages to the publication's (they keep the page numbers before them).
void AppendMenuPages(std::vector<pubwriter::Page>& pages);

// Writes MENU.PAL, CURSORS\MNUARROW.BMP and CURSORS\MENUHAND.BMP into the data directory.
bool WriteSampleMenuFiles(const std::string& dataDirectory, std::string* error);

}  // namespace sample
