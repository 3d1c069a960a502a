// The read-only palette pairs and the shared ambient sounds and one-shot sound sets that the
// sites point into, numbered from 1 as the site rows name them; 0 names none.
#pragma once

#include "game/world/site.h"

// The normal block of palette pair n; the alternative block follows it.
const PaletteSet* PalettePair(int n);
AmbientSound* AmbientRecord(int n);
AmbientSoundSet* AmbientSet(int n);
// Every ambient record and set entry back to no wave loaded, as the library loaded them.
void ResetAmbientSounds();
