// The control functions that open, play, stop, query and close sprite animations, set their
// visible width, hand out their sound, and dump the time-based media's statistics.
#pragma once

// Puts the sprite-animation handlers into the control-function table.
void InstallSpriteAnimationControlFunctions();
