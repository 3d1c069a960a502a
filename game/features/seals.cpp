/*
 * Defines the seals' shared flag, closed until something sets it.
 */
#include "game/features/seals.h"

uint32_t g_bSealsOpen = 0;
