// CVent: built here; its update, parameter and record come with the other air devices.
#include "game/features/vent.h"

CVent::CVent(const char* name, uint32_t flags) : CFeature(name, flags, 0x80000000) {}
