// The library's three media callbacks: the engine reports every wave, sprite animation and
// movie the library created, and each report is offered to the player's page, the current
// feature and the others who may own the media, until one claims it.
#pragma once

#include <cstdint>

// (handle, event, extra): events 2 started, 3 ended, 4 released; the rest and extra ignored.
void OnWaveEvent(uint32_t handle, uint32_t event, uint32_t extra);
void OnAnimEvent(uint32_t handle, uint32_t event, uint32_t extra);
void OnMovieEvent(uint32_t handle, uint32_t event, uint32_t extra);
