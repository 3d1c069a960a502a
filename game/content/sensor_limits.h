// The sensor probes' limit sets, one per biome and one for the lung controls: a probe raises
// its alarm bits when a reading leaves a range of its set.
#pragma once

#include "game/simulation/sensor.h"

extern const SensorLimitTable kRainforestLimits;
extern const SensorLimitTable kSavannahLimits;
extern const SensorLimitTable kOceanLimits;
extern const SensorLimitTable kDeadBiomeLimits;
extern const SensorLimitTable kHouseLimits;
// Humidity and soil water unbounded: a lung control never raises those two alarms.
extern const SensorLimitTable kLungControlLimits;
