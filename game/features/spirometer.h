// CSpirometer: the house's breath test. Its movie and report follow the player's lung symptoms.
#pragma once

#include <cstdint>
#include <vector>

#include "game/world/feature.h"

class CSpirometer : public CFeature {
public:
    CSpirometer(const char* name, uint32_t flags, uint32_t powerMask);

    // One line of the report: the string, where it starts, and whether it is wrapped to the
    // report's width (to its foot) or written on one line.
    struct ReportLine {
        uint32_t stringId;
        int32_t top;
        int32_t bottom;  // 0: a single line
    };
    // The report for the symptom bits, top to bottom.
    static std::vector<ReportLine> ReportLines(uint32_t symptoms);

    uint32_t GetSize() override;
    // The way to its test page, the "U" page whose name ends in "O".
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "spirometer"; }
    void DisplayPage(const char* page) override;
    void OnPageReady(const char* page) override;
    // Returning from another application draws the report again.
    void OnResume() override;
    // The end of the test movie brings the report.
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;

private:
    bool AtPoweredTest(const char* page) const;
};
