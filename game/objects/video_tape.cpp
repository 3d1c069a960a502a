// The video tapes: a movie path and the milestone its showing reaches.
#include "game/objects/video_tape.h"

#include <cstring>

CVideoTape::CVideoTape(const char* name, uint32_t nameStringId, const char* movieFile)
    : CGameObj(name, nameStringId, 0, 1.0)
{
    m_dwFlags |= kObjChangesHeldPage;
    if (movieFile) std::strncpy(m_szMovieFile, movieFile, sizeof m_szMovieFile - 1);
}

uint32_t CVideoTape::GetSize()
{
    return 168;
}
