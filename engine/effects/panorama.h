// The panoramic view: the perspective warp of a 2560 x 1024 cylindrical picture into the
// 640 x 368 view, and PanView, which scrolls the main view through a script of moves.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kPanoramaColumns = 2560;
inline constexpr int32_t kPanoramaRows = 1024;
inline constexpr int32_t kWarpViewWidth = 640;
inline constexpr int32_t kWarpViewHeight = 368;
inline constexpr int32_t kWarpGridRows = 13;
inline constexpr int32_t kWarpGridColumns = 21;

// What the composition hands the warp each frame. Yaw and pitch are corrected in place.
struct PanoramaViewState {
    const uint8_t* source = nullptr;  // 2560 x 1024, rows 2560 bytes apart
    uint8_t* destination = nullptr;   // the visible area's top-left byte
    ptrdiff_t destinationPitch = kWarpViewWidth;
    int32_t yaw = 0;          // panorama column at the view's centre
    int32_t pitch = 0;        // 1/1024 degree, positive looking down
    int32_t fieldOfView = 0;  // horizontal, 1/1024 degree
};

// One grid point: panorama column and row, signed 16.16.
struct WarpPoint {
    int32_t u = 0;
    int32_t v = 0;
};

// The exact projection at the grid points, with the corrected view values.
struct WarpGrid {
    double focalLength = 0.0;
    double pitchLimit = 0.0;  // degrees
    int32_t yaw = 0;
    int32_t pitch = 0;
    WarpPoint points[kWarpGridRows][kWarpGridColumns];
};

// Steps 1 to 5 of the warp: corrects yaw and pitch and projects the 13 x 21 grid points.
void ComputeWarpGrid(int32_t yaw, int32_t pitch, int32_t fieldOfView, WarpGrid* grid);

// Draws one 640-pixel line from 21 points (20 spans of 32 pixels, each walked from its right
// end). Every sample stays inside the panorama: a span whose two end samples lie inside is
// walked with plain adds; any other one wraps its columns and holds its rows per pixel.
void RenderPanoramaSpan(const uint8_t* source, uint8_t* line, const WarpPoint points[21]);

// Draws the whole view; state.yaw and state.pitch receive the corrected values.
void WarpPanoramaView(PanoramaViewState& state);

// One move of a pan script: the whole scroll and the largest scroll per step (0: one step).
struct PanMove {
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t stepX = 0;
    uint32_t stepY = 0;
};

// Runs moves first..last of the list repeats + 1 times, scrolling and redrawing the main view
// step by step with actions refused meanwhile. A move whose distance fits in its step has that
// step set to 0 in the caller's list. False (nothing done) without a main window, for a null
// list, first > last or last >= count.
bool PanView(PanMove* moves, uint32_t count, uint32_t repeats, uint32_t first, uint32_t last);

// Verb 16's pan: one move.
bool PanViewOnce(int32_t dx, int32_t dy, int32_t stepX, int32_t stepY);

// Fills the composition's warp hook and the dispatcher's pan service.
void InstallPanoramicView();
