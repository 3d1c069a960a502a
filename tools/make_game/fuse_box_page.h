// A fuse box's page laid out as its holders stand: in number order, row by row, each holder's
// drop-zone (where its fuse lies) with its button beside it, which names the holder's number and
// what it powers, and under the button the pictures of the fuse the box counts there (good or
// blown) and of the holder's lamp. The box's other controls and pictures (the switch, the
// fire's parts, the power route) lie in a row of their own below the holders.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/report_lines.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

// The page carries a fuse box's holders: buttons "bFUSE_n" over drop-zones "FUSE_n".
bool IsFuseBoxPage(const PageNames& page);

// Every hotspot of the page and every named picture placed, none over another, and its title.
PageLayout LayOutFuseBoxPage(const PageNames& page);

// A fuse box's page as written, read as a player reads it: each holder's button stands beside
// the place where its fuse lies, level with it and a few pixels to its side, nearer to it than
// to any other holder's place, and on the same side of it as every other holder's button. A
// line "holder N's button on page P stands away from its fuse" for each one that does not; none
// for a page without holders.
void CheckFuseBoxPage(const pubwriter::PageRecordNames& page, ReportLines& lines);

}  // namespace gamepub
