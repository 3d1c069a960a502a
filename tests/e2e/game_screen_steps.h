// What the presented frame shows of the main page, read as a player sees it, and the pod's trip
// that tests read it around.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/window.h"

// The pointer on the view's top left corner, where it covers nothing that is read.
void PointerAside();
// The presented colours of the screen's pixels that show the main page inside a rectangle of
// it (right and bottom inclusive), those of the screen inside `leftOut` (right and bottom
// exclusive) left out.
std::vector<uint32_t> PresentedIn(const plat::Rect& rect, const plat::Rect& leftOut = {});
// A named picture's place on the main page as the screen shows it; empty when the page has none.
std::vector<uint32_t> PictureAsShown(const std::string& image, const plat::Rect& leftOut = {});
// The same with the pointer's square at the view's centre left out: on a panorama the pointer
// rests there over what the player looks at.
std::vector<uint32_t> PictureAsShownBesideThePointer(const std::string& image);

// In the pod at the rainforest: the savannah chosen, its word typed, and Go; true once the
// trip's movie plays.
bool SetOffForTheSavannah();
// True once the pod's trip has ended and its console shows again.
bool WaitOutThePodsTrip();
