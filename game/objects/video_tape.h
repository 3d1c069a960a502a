// CVideoTape: a video tape whose movie the house's video player shows; the tape itself behaves
// as any carried object.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CVideoTape : public CGameObj {
public:
    // The movie path is cut to its field; the tape weighs 1.0 and reaches no milestone.
    CVideoTape(const char* name, uint32_t nameStringId, const char* movieFile);

    uint32_t GetSize() override;

    char m_szMovieFile[100] = {};
    uint32_t m_dwPlayMilestone = 0;  // reached when it is played; 0 none
};
