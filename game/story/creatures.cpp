#include "game/story/creatures.h"

CSynth g_Synth;
CSubTechHandler g_SubTechHandler;
