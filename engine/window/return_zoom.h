// The return zoom: what a zoom into a hotspot of a panoramic page records so that the right
// button can zoom back out to the panorama, and what a saved game carries of it.
#pragma once

#include <cstdint>

// The ten words of a recorded zoom, in the order they are saved.
struct ReturnZoomRecord {
    int32_t startX = 0;  // scroll position where the zoom began
    int32_t startY = 0;
    uint32_t startFieldOfView = 0;  // 72
    uint32_t fieldOfViewStep = 0;   // 3
    uint32_t stepCount = 0;         // 12
    float xStep = 0.0F;             // scroll step per zoom step
    float yStep = 0.0F;
    int32_t horizontalProjection = 0;  // kept through the zoom
    uint32_t panoramaPage = 0;         // page number of the panorama zoomed from
    uint32_t targetPage = 0;           // page number jumped to
};

inline constexpr uint32_t kReturnZoomWordCount = 10;
// A zoom into a hotspot takes twelve steps; the return retraces them.
inline constexpr int32_t kReturnZoomSteps = 12;

struct ReturnZoomState {
    uint32_t recorded = 0;  // 1 when `record` holds a zoom to return by
    ReturnZoomRecord record{};
};
extern ReturnZoomState g_ReturnZoom;

// Nothing to return by any more (used, or superseded by another zoom).
void ClearReturnZoom();

// The record as its ten little-endian-order words, and back (floats by their bit pattern).
void ReturnZoomToWords(const ReturnZoomRecord& record, uint32_t (&words)[kReturnZoomWordCount]);
ReturnZoomRecord ReturnZoomFromWords(const uint32_t (&words)[kReturnZoomWordCount]);

// Where the zoom ended: start plus the whole part of each step times twelve, a negative x
// wrapped by the panorama's width. False when a step or the position is not finite.
bool ReturnZoomEndPosition(const ReturnZoomRecord& record, int32_t pageWidth, int32_t* x,
                           int32_t* y);

struct PageHeader;

// The 92-byte header of page n in the page file, for a jump that must know the target's size
// first. Failures are reported with `who` in front of the message (may be "").
bool ReadPageHeaderOf(uint32_t page, PageHeader* header, const char* who);

// A return zoom read back from a saved game (its two pages as page numbers, 0 for a page the
// table does not know). The record is kept as given; it is recorded only when `recorded` is set
// and it can be retraced: both pages exist, the one zoomed from is a 2560 x 1024 panorama, the
// steps are finite and the zoom starts and ends on that panorama. True when it was recorded.
bool RestoreReturnZoom(const ReturnZoomRecord& record, bool recorded);
