// CMedicalScanner: the medical room's scanner. Three tests of the player's body (heart trace,
// blood pressure, blood sample) whose verdicts are printed on its screen page from the body's
// values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/feature.h"

// The scanner's test sound; all ones when none.
extern uint32_t g_hScannerSound;

// What the scanner draws on its screen page, where no button may lie: the heart trace's movie,
// opened with its top left here, and the rectangle its heading and report are written in (right
// and bottom exclusive).
struct ScannerScreenArea {
    int32_t left, top, right, bottom;
};
inline constexpr int32_t kScannerTraceX = 410;
inline constexpr int32_t kScannerTraceY = 200;
inline constexpr char kScannerFastTrace[] = "movies\\house\\scanner\\fast.avi";
inline constexpr char kScannerSlowTrace[] = "movies\\house\\scanner\\slow.avi";
inline constexpr char kScannerHealthyTrace[] = "movies\\house\\scanner\\healthy.avi";
inline constexpr ScannerScreenArea kScannerText{210, 50, 630, 400};

class CMedicalScanner : public CFeature {
public:
    static constexpr uint16_t kNone = 0, kEcg = 1, kPressure = 2, kBloodTest = 3;
    static constexpr uint16_t kFirstReportPage = 4, kLastReportPage = 7;

    CMedicalScanner(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // Answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPage(const char* page) override;
    void OnPageReady(const char* page) override;
    void OnResume() override;
    void DisplayPanel(uint32_t redraw) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    void StartLoadedGame() override;
    void OnIdle() override;
    // Its room page leads to its screen page ("_O"), which holds the three tests' buttons and
    // the report's next page.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "blood scanner"; }
    // The screen page: the scanner's name and "_O".
    std::string ScreenPage() const;

    // The string ids of the body's verdicts.
    static uint32_t PulseVerdict();
    static uint32_t PressureVerdict();
    // A blood-test report page: its title, then its findings.
    static std::vector<uint32_t> ReportLines(uint16_t page);

    uint32_t m_dwResultDue = 0;  // tick of the heart trace's verdict; 0 none
    uint16_t m_wTest = kNone;
    uint16_t m_wReportPage = kFirstReportPage;

private:
    void StartTest();
    void DrawHeading(uint32_t redraw);
    void DrawReport(uint32_t redraw);
};
