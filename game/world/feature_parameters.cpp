// The feature base's parameters, read and set by the console by number.
#include "interface/feature_parameters.h"
#include "game/world/feature.h"
#include "game/world/timeline.h"

uint32_t CFeature::SetParameter(uint32_t id, uint32_t intValue, double)
{
    switch (id) {
        case FEATURE_ON:
            if (intValue) {
                TurnOn();
            } else {
                TurnOff();
            }
            break;
        case FEATURE_ACTIVE:
            if (intValue) {
                Activate();
            } else {
                Deactivate();
            }
            break;
        case FEATURE_TIME_ACTIVATE:
            // The deactivation time is stored as a time of day, not a length, so it does not move
            // along. To keep a given length, set the daily limit again after this.
            m_dwTimeActivate = intValue;
            break;
        case FEATURE_TIME_LIMIT:
            m_dwTimeLimit = intValue;
            break;
        case FEATURE_DAILY_TIME_LIMIT:
            // The modulo would turn a full day from midnight into 0, and GetParameter would then
            // read the length back as 0 instead of 86400.
            if (intValue == kSecondsPerDay && m_dwTimeActivate == 0) {
                m_dwTimeDeactivate = kSecondsPerDay;  // the whole day
            } else {
                // A start of 79200 with a length of 14400 gives 93600, stored as 7200: the window
                // wraps midnight.
                m_dwTimeDeactivate = (m_dwTimeActivate + intValue) % kSecondsPerDay;
            }
            break;
        default:
            return 0;
    }
    // Applies the new value at once. It can also undo the request: activating a feature outside
    // its set window is reversed here.
    Update(g_Timeline.m_dwTime);
    return 1;
}

uint32_t CFeature::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id == FEATURE_POWER_USAGE) {
        // Usage is kept per second and reported per hour: 0.5 gives 1800. An active feature that
        // is waiting for power reports it too.
        if (!outDouble) return 0;
        *outDouble = m_bActive ? m_dPowerUsage * 3600.0 : 0.0;
        return 1;
    }
    uint32_t value = 0;
    switch (id) {
        case FEATURE_ON:
            value = m_bOn ? 1 : 0;
            break;
        case FEATURE_ACTIVE:
            // Running, not merely wanting to run.
            value = m_bRunning ? 1 : 0;
            break;
        case FEATURE_TIME_ACTIVATE:
            value = m_dwTimeActivate;
            break;
        case FEATURE_TIME_LIMIT:
            value = m_dwTimeLimit;
            break;
        case FEATURE_DAILY_TIME_LIMIT:
            value = m_dwTimeDeactivate - m_dwTimeActivate;
            // 7200 - 79200 wraps round as unsigned; adding 86400 wraps it back to 14400.
            if (m_dwTimeActivate > m_dwTimeDeactivate) value += kSecondsPerDay;
            break;
        case FEATURE_MALFUNCTION:
            value = (!m_bWorking || !HasCircuitPower()) ? 1 : 0;
            break;
        default:
            return 0;
    }
    if (!outInt) return 0;
    *outInt = value;
    return 1;
}
