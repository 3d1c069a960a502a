// The numeric readouts and drag editors a console panel shares: a gauge (a value as text and a
// bar), the two-knob threshold pair a panel keeps, the editors' state, and the arithmetic that
// turns values into bars and knob places and back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/rect.h"

inline constexpr plat::Rect kNoRect{-1, -1, -1, -1};

// One numeric readout: its value written into a text rectangle and a bar up to 151 pixels.
struct PanelGauge {
    double value = 0.0;
    plat::Rect text = kNoRect;
    double minimum = 0.0;
    double maximum = 0.0;
    int32_t barImage = -1;  // -1: no bar
    plat::Rect bar = kNoRect;
    uint32_t barLength = 0;  // 0..151
    uint32_t id = 0;         // FeatureParameterId read
};

// The stored state of one two-knob threshold editor.
struct ThresholdPair {
    double first = 0.0;
    double second = 0.0;
    uint32_t draggingFirst = 0;
    uint32_t draggingSecond = 0;
    plat::Rect firstKnob = kNoRect;
    plat::Rect secondKnob = kNoRect;
};

// A drag in progress: where the pointer held the knob and where the press was.
struct KnobDrag {
    int32_t grab = 0;    // pointer x - knob left
    int32_t pressX = 0;  // pointer x when the drag began
};

// The one-knob running-time editor.
struct TimeLimitEditor {
    uint32_t hours = 0;
    uint32_t minutes = 0;
    plat::Rect knob = kNoRect;
    uint32_t dragging = 0;
    plat::Rect hoursText = kNoRect;
    plat::Rect minutesText = kNoRect;
};

// The two-knob daily time window (start and end of the day's running).
struct TimeWindowEditor {
    uint32_t startHours = 0, startMinutes = 0;
    uint32_t endHours = 0, endMinutes = 0;
    plat::Rect startText = kNoRect;
    plat::Rect endText = kNoRect;
    uint32_t draggingStart = 0, draggingEnd = 0;
    plat::Rect startKnob = kNoRect;
    plat::Rect endKnob = kNoRect;
};

// The two-knob threshold editor at work (a panel copies a stored pair in and out).
struct ValueEditor {
    double first = 0.0, second = 0.0;
    plat::Rect firstText = kNoRect;
    plat::Rect secondText = kNoRect;
    uint32_t draggingFirst = 0, draggingSecond = 0;
    int32_t rowY = 0;
    plat::Rect firstKnob = kNoRect;
    plat::Rect secondKnob = kNoRect;
    double scale = 1.0;  // value units per pixel
    uint32_t firstId = 0, secondId = 0;
};

// The background of a readout's alarm lamp; a readout without a lamp has none.
enum class LampBackground : uint8_t { kNone, kWhite, kLightGrey };

// One readout of a survey or utility panel, held in stored slot n (from 1) with its value
// written at (143, 85 + 26 (n - 1)): the id it reads, its bar image and its alarm lamp, lit
// while FEATURE_ALARMS holds a bit of either mask.
struct PanelReadout {
    uint32_t id;
    const char* bar;
    LampBackground lamp = LampBackground::kNone;
    uint32_t maskA = 0, maskB = 0;
};

inline constexpr uint32_t kStoredGaugeCount = 10;
inline constexpr int32_t kGaugeBarWidth = 151;
inline constexpr int32_t kGaugeBarHeight = 4;
// A knob's left edge moves between these; for times each pixel is ten minutes.
inline constexpr int32_t kKnobLeftMin = 24;
inline constexpr int32_t kKnobLeftMax = 168;
inline constexpr uint32_t kSecondsPerKnobPixel = 600;
inline constexpr uint32_t kSecondsPerDay = 86400;

// Bar length of a value on [minimum, maximum] for a bar `full` pixels long, truncated; the
// value is taken as clamped and a bar never passes its full length.
uint32_t ScaledBarLength(double value, double minimum, double maximum, uint32_t full);
// "%.1f" of the value, with "100.0" shortened to "100"; always terminated.
void FormatGaugeText(double value, char* out, size_t size);
// The knob's left edge for a time of day or running time.
int32_t KnobLeftForTime(uint32_t hours, uint32_t minutes);
// Seconds meant by a knob's left edge (24 is 0, 168 a whole day).
uint32_t SecondsForKnobLeft(int32_t left);
// The knob's left edge for a threshold value, and back.
int32_t KnobLeftForValue(double value, double scale);
double ValueForKnobLeft(int32_t left, double scale);
// The range the console accepts for a real-valued id; false for an id without one.
bool FindParameterRange(uint32_t id, double* low, double* high);
// Ids read without a feature name: the world values and the biome summaries.
bool IsUnnamedParameter(uint32_t id);
