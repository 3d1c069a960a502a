// Page jumps of the main window with a visual effect: the zoom into a hotspot of a panorama
// before the jump, the zoom out of a panorama on arrival, the cross-fade jump and the right
// button's reverse zoom back to the panorama (through the held page when there is one).
#pragma once

#include <cstdint>

#include "engine/pages/page_action_record.h"
#include "engine/window/return_zoom.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"

inline constexpr double kZoomedFieldOfView = 129.0;

// Zooms the panoramic main page into a hotspot rectangle (page coordinates) in twelve frames
// and records the return zoom; false (nothing done) when the main page is not a panorama.
bool ZoomIntoHotspot(const plat::Rect& hotspot, uint32_t targetPage);

// Verb 2 or 16 with p2 = 9 from a hotspot: zoom into the hotspot, then the jump (a panorama
// target zooms out on arrival). False when the record is not such a jump or it failed.
bool DoZoomInAndPageJump(ActionRecord& record);

// Jumps to a panoramic page and zooms out from 129 to 75 degrees on arrival, then pans by
// `pan` when given and not (0, 0). False when the jump failed (the engine then closes).
bool DoPanoramaZoomJump(uint32_t page, const plat::Point* start, bool pushHistory,
                        const plat::Point* pan);

// Verb 16 with a cross-fade number: the old picture fades into the new one. Every refusal
// runs the record as an ordinary jump.
bool DoCrossFadeAndPageJump(ActionRecord& record);

// The reverse of a recorded zoom into a hotspot: back to the panorama zoomed from.
bool DoReturnZoomJump(const ReturnZoomRecord& record, bool useHeldPage);

// Fills the main window's links for these jumps, the held page's services of the page jump,
// the composition's warp and the pan verb.
void InstallPageJumpEffects();
