// The words the game's pages write in their hotspots' frames, and the check that none of them,
// cut to fit its frame, reads as the beginning of another hotspot's words on its page: a player
// could not tell the two apart ("FUSE_" for every holder of a fuse box).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

// What a page writes in a hotspot's frame, a paragraph beginning each line: a control's label
// (else its name) and, for the target of a held object's use, the objects that fit it (its
// page's useWords); any other hotspot's name. None for a place only the library hands over,
// where nothing shows, nor for one over the animation that alone shows it (a fire's flames).
std::vector<std::string> HotspotLabel(const PageNames& page, const std::string& hotspot);

// A hotspot that only tells a state while the library switches it on ("No power" at a pod's
// door): off, it shows nothing, not its words dimmed.
bool IsNotice(const std::string& hotspot);

using ObjectsByName = std::map<std::string, ObjectNames, NoCaseLess>;
// The objects a use target's pattern takes (a name, or a trailing '*' for every name it
// begins), as the top bar names them: each name once, joined by "or"; "any object" for "*".
// The pattern itself when no object fits it.
std::string UseWordsOf(const std::string& fits, const ObjectsByName& objects);
// Every use target of every page given the words of the objects it takes: those it names as
// taken (PageControl::takes), else those its pattern fits.
void NameUseTargets(GameNames& names);
// On a page whose door is worked by a held object (a seal's, a box's), the open and close
// buttons the machine switches without declaring them show nothing: a click there only says
// "locked", and a frame would read as the door's control.
void HideButtonsOfHandWorkedDoors(GameNames& names);

// The words each hotspot's frame shows, by its place in `placed`: hotspots that share one frame
// write theirs together in the first one's (the others' empty), one under the other, so that
// none is written over another; a closed way over its way writes its own, on a picture of its
// own there or on its frame shown only while the way is closed.
std::vector<std::vector<std::string>> FrameLabels(const PageNames& page,
                                                  const std::vector<PlacedHotspot>& placed);

// One line "hotspot H on page P reads "W", cut to what hotspot O's label begins with" for each
// hotspot of the page whose label is cut to what another's begins with, bounded as a report is.
void ReportCutLabels(const std::string& pageName, const PageNames& page,
                     const std::vector<PlacedHotspot>& placed, ReportLines& report);
std::vector<std::string> CutLabelProblems(const std::string& pageName, const PageNames& page,
                                          const std::vector<PlacedHotspot>& placed);

// CutLabelProblems of every page the game draws (the first page and the status window draw
// their own) as the written publication holds it; a page file missing or refused is said so
// once (ReadCheckedPages).
std::vector<std::string> CheckLabels(const std::string& root, const GameNames& names);

}  // namespace gamepub
