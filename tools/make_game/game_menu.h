// The game publication's menu: the sample's menu pages, with the game's own help and credits.
#pragma once

#include <vector>

#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The menu's help and credits pages among `pages` redrawn with the game's texts.
void UseGameMenuTexts(std::vector<pubwriter::Page>& pages);

}  // namespace gamepub
