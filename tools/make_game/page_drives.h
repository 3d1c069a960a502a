// Each page driven through the library's page events against the recording stand-in for the
// engine, and what the library asks of it on the way taken down as names: the pages as first
// shown, again with every way closed, the sites' views in their later states, each machine's
// page left back to its view; and the story's sequences run through (the intro, death, the
// game's end, each path's journey). AddRecordedNames and AddSequenceNames (game_names.h) are
// made here.
#pragma once

class RecordingEngineWindow;

namespace gamepub {

// Hotspots are answered as missing, as a publication without them would answer: the library
// probes for its optional ones until one is missing. Media opened get handles of their own.
void AnswerAsAnEmptyPublication(RecordingEngineWindow& window);

}  // namespace gamepub
