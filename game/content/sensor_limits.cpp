/*
 * Defines the constant range tables declared in the header; that include must stay, because its
 * earlier extern declarations give these constexpr tables external linkage.
 */
#include "game/content/sensor_limits.h"

#include <limits>

namespace {
// As a bound, infinity leaves that side of a range open to any finite reading.
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// Air temperature, soil temperature, humidity, soil water; each (low, high).
constexpr SensorLimitTable kRainforestLimits = {
    {22.0, 35.0}, {22.0, 35.0}, {60.0, 100.0}, {20.0, 47.5}};
constexpr SensorLimitTable kSavannahLimits = {{10.0, 37.0}, {10.0, 37.0}, {0.0, 20.0}, {4.0, 40.0}};
constexpr SensorLimitTable kOceanLimits = {{22.0, 30.0}, {22.0, 30.0}, {0.0, 100.0}, {4.0, 38.0}};
constexpr SensorLimitTable kDeadBiomeLimits = {
    {10.0, 35.0}, {10.0, 35.0}, {20.0, 100.0}, {20.0, 38.0}};
constexpr SensorLimitTable kHouseLimits = {{10.0, 35.0}, {10.0, 35.0}, {0.0, 100.0}, {0.0, 100.0}};
constexpr SensorLimitTable kLungControlLimits = {
    {10.0, 35.0}, {10.0, 35.0}, {-kInf, kInf}, {-kInf, kInf}};
