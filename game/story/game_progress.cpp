#include "game/story/game_progress.h"

CGameProgress g_GameProgress;
