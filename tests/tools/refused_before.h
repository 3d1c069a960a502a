// A check's refusal of a publication as make_game wrote it before a mend, and not as it writes
// it now.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"

namespace gamepub_test {

using PublicationCheck = std::vector<std::string> (*)(const std::string& root,
                                                      const gamepub::GameNames& names);

// Publications written under `dir` from the names as they were `before` the mend and as they
// are `now`, each checked against the names now: `check` says `line` once of the first and
// never of the second.
void ExpectRefusedOnlyAsWrittenBefore(const std::string& dir, const gamepub::GameNames& before,
                                      const gamepub::GameNames& now, PublicationCheck check,
                                      const std::string& line);

}  // namespace gamepub_test
