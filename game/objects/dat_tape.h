// CDatTape: a data tape that carries the name of its sound file for the tape player.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CDatTape : public CGameObj {
public:
    // The sound file is cut to the field.
    CDatTape(const char* name, uint32_t nameStringId, const char* soundFile);

    uint32_t GetSize() override;

    char m_szSoundFile[104] = {};
};
