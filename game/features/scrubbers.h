// CScrubber and CAlgaeScrubber: machines that clean water during their daily window. The flow
// scrubber unclogs one water flow; the algae scrubber clears the ocean's algae and shows the
// water's clarity on its panel.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterFlow;

class CScrubber : public CFeature {
public:
    const char* Words() const override { return "scrubber"; }
    // The feature gets mask | 0x1 and the window 13:00 to 14:00.
    CScrubber(const char* name, uint32_t flags, uint32_t powerMask, CWaterFlow* flow);

    uint32_t GetSize() override;
    // The base's window; while active and powered the flow's free fraction rises by one part
    // in 12000 a game second, up to 1.0.
    void Update(uint32_t now) override;

    CWaterFlow* m_pFlow = nullptr;  // not owned
};

class CAlgaeScrubber : public CFeature {
public:
    const char* Words() const override { return "algae scrubber"; }
    // The feature gets flags | 0x203, mask | 0x80 and the window 13:00 to 14:00; m_wId is its
    // spot effects' id.
    CAlgaeScrubber(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // "bStart" turns it on for the whole day, any other button off.
    uint32_t OnButton(const char* hotspot) override;
    // The base's window; while active and powered the ocean's algae falls by one in 1200 a
    // game second, down to 0.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    // Where its panel writes its readings, cleared before each writing.
    void DeclareReadouts(PageReadouts& out) const override;
    void Start() override;
    void Stop() override;
};
