// CDatTape: only data, read by the tape player.
#include "game/objects/dat_tape.h"

#include <cstdio>

CDatTape::CDatTape(const char* name, uint32_t nameStringId, const char* soundFile)
    : CGameObj(name, nameStringId, 0, 0.0)
{
    std::snprintf(m_szSoundFile, sizeof m_szSoundFile, "%s", soundFile ? soundFile : "");
}

uint32_t CDatTape::GetSize()
{
    return sizeof *this;
}
