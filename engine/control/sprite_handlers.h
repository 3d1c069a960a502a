// The control functions that open, play, stop, query and close sprite animations, set their
// visible width, hand out their sound, and dump the time-based media's statistics.
#pragma once

#include <cstddef>

// Puts the sprite-animation handlers into the control-function table.
void InstallSpriteAnimationControlFunctions();

// Resolves the sound path an animation's block carries in its pointer field into out (empty
// when none is named). A sound that cannot be had does not stop the animation: a name that
// cannot be resolved is no file, and is reported as a missing sound is.
void ResolveAnimationSound(const void* soundName, char* out, size_t size);
