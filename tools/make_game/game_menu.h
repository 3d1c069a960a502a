// The game publication's menu: the sample's menu pages, with the game's own help, credits and
// reason for a greyed save.
#pragma once

#include <vector>

#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The menu's top, help and credits pages among `pages` redrawn with the game's texts.
void UseGameMenuTexts(std::vector<pubwriter::Page>& pages);

}  // namespace gamepub
