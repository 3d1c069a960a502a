// The control functions that open, play, set up and close AVI movies.
#pragma once

// Puts the movie handlers into the control-function table.
void InstallMovieControlFunctions();
