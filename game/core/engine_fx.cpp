#include "game/core/engine_fx.h"

CEngineFX g_EngineFX;
uint32_t g_bMediaMuted = 0;
