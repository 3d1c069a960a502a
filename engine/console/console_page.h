// One page of the control-computer console: a page of VIVARN4.DAT held in memory and painted
// onto a surface of the console (main page exactly 640 x 480, embedded page, panel page), with
// its items: hotspots and image ornaments, numbered groups, by-name operations and hit tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/panel_gauge.h"
#include "engine/pages/page_file.h"
#include "engine/pages/page_records.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"

// The page names of the machines' technical data sheets begin so; the sheets select no unit.
inline constexpr std::string_view kDataSheetPrefix = "spec";

namespace plat {
class Surface;
}

inline constexpr uint32_t kConsoleMainPage = 1;
inline constexpr uint32_t kConsoleEmbeddedPage = 2;
inline constexpr uint32_t kConsolePanelPage = 3;
inline constexpr uint32_t kConsoleScreenWidth = 640;
inline constexpr uint32_t kConsoleScreenHeight = 480;
inline constexpr uint32_t kConsoleScrollVerb = 25;  // SCROLLEMBEDDEDPAGE
inline constexpr uint32_t kConsoleRefreshPeriod = 1000;
// Main page group of a readout's probe items (the selection goes with it).
inline constexpr uint32_t kReadoutGroup = 17;
inline constexpr uint32_t kConsoleCursorArrow = 0;
inline constexpr uint32_t kConsoleCursorHand = 2;

// The record every console action travels in.
struct ConsoleActionRecord {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint32_t sound = 0;  // one-shot sound 1..14 played first, 0 none
    uint32_t verb = 0;   // 17..27
    uint32_t p[8] = {};
    char szName[kPageNameSize] = {};
};

// What a panel's callback sees of a mouse event (phase 3).
struct PanelMouseEvent {
    uint32_t buttons = 0;  // bit 0 left button
    int32_t x = 0;
    int32_t y = 0;
    uint32_t kind = 0;     // 1 move, 2 left up, 3 left down, 4 highlight cleared
    uint32_t carryOn = 1;  // cleared by the callback to keep the page's own hit test out
};
inline constexpr uint32_t kPanelMouseMove = 1;
inline constexpr uint32_t kPanelMouseUp = 2;
inline constexpr uint32_t kPanelMouseDown = 3;
inline constexpr uint32_t kPanelHighlightCleared = 4;

// What the pages share with the console that owns them.
struct ConsolePageContext {
    uint8_t transparentIndex = 0;
    uint32_t cursorKind = kConsoleCursorArrow;
    uint32_t recompose = 0;
    // The selection highlight: painted on the main page while its group is shown.
    char szHighlight[kPageNameSize] = {};
    uint32_t highlightGroup = 0;
    // The run-time font (0: the surface's own) and the palette indices the readouts use.
    plat::GdiObject font = 0;
    uint8_t whiteIndex = 0;
    uint8_t greyIndex = 0;       // (206, 206, 206): gauges, knobs
    uint8_t greenIndex = 0;      // first times and thresholds
    uint8_t redIndex = 0;        // second times and thresholds
    uint8_t lightGreyIndex = 0;  // (231, 231, 231): half the alarm lamps' backgrounds
    // Where the panel is on the screen: a drag keeps the cursor inside it.
    const plat::Rect* panelRect = nullptr;
    // The console's main page, repainted when a panel's highlight changes.
    class TCConsolePage* mainPage = nullptr;
    // Sets the groups a page starts with while it loads (before its panel is built).
    std::function<void(class TCConsolePage& page)> selectGroups;
};

// A family of like units sharing one panel page.
struct PanelFamily;
// One row of the alarm or malfunction list.
struct ConsoleListRow;

// A unit of a panel family: its panel page, the group that picks it, and its feature.
struct PanelFamilyUnit {
    const char* page;
    uint32_t group;
    const char* feature;
};
// Every family's units, family by family.
std::vector<PanelFamilyUnit> PanelFamilyUnits();

// Bit kWorldAlarmSensor of the last WORLD_ALARMS value the main page read.
extern uint32_t g_dwConsoleWorldAlarm;

// Whether a main page of the given size fills the screen; false after reporting.
bool MainPageFillsScreen(const char* name, uint32_t width, uint32_t height);

class TCConsolePage {
public:
    TCConsolePage();
    ~TCConsolePage();
    TCConsolePage(const TCConsolePage&) = delete;
    TCConsolePage& operator=(const TCConsolePage&) = delete;

    void SetContext(ConsolePageContext* context) { m_pContext = context; }
    // 1, 2 or 3; any other value gives 1.
    void SetMode(uint32_t mode);
    uint32_t Mode() const { return m_dwMode; }

    // Reads page `page` (offset and length from the table) from the open page file and paints
    // it onto `target` (not owned). 1 on success; 0 after reporting, with the slot released.
    uint32_t Load(FILE* file, uint32_t offset, uint32_t length, plat::Surface* target,
                  uint32_t page);
    void Unload() { Release(); }
    bool IsShown() const { return m_bShown; }
    bool IsLoaded() const { return m_bLoaded; }
    uint32_t GetPageNumber(uint32_t* out) const;
    const char* Name() const { return m_Block.Header().szName; }
    uint32_t Width() const { return m_dwWidth; }
    uint32_t Height() const { return m_dwHeight; }

    // A full repaint of the shown page; 0 when not shown or a failed image in Release mode.
    uint32_t PaintOrnaments();
    // Image n at (x, y) on `surface`; `area` (when given) receives the painted rectangle.
    uint32_t PaintImage(uint32_t n, int32_t x, int32_t y, plat::Surface* surface,
                        uint32_t transparent, uint32_t colour, plat::Rect* area, uint32_t maxWidth);
    // Offset of image n's record in the page data, or 0xFFFFFFFF.
    uint32_t FindImageRecord(uint32_t n) const;
    // The page's refresh, at most once a second.
    void OnTimer();

    // --- Items ---------------------------------------------------------------------------------
    uint32_t OnMouseMove(uint32_t buttons, int32_t x, int32_t y, ConsoleActionRecord* out,
                         uint32_t* overHotspot);
    uint32_t OnLButtonDown(uint32_t buttons, int32_t x, int32_t y, ConsoleActionRecord* out);
    uint32_t OnLButtonUp(uint32_t buttons, int32_t x, int32_t y, ConsoleActionRecord* out);
    void ClearHighlight();

    uint32_t ShowGroup(uint32_t group, uint32_t show, uint32_t* changed);
    uint32_t GetGroupMask(uint32_t* mask) const;
    uint32_t SetGroupMask(uint32_t mask, uint32_t* changed);

    uint32_t SetImageVisible(const char* name, uint32_t show);
    uint32_t SetHotspotEnabled(const char* name, uint32_t enable);
    uint32_t MoveHotspot(const char* name, int32_t x, int32_t y, uint32_t* moved);
    uint32_t MoveImage(const char* name, int32_t x, int32_t y, uint32_t* moved);
    // At `at`, or at the ornament's own position when null.
    uint32_t DisplayImage(const char* name, const plat::Point* at, plat::Surface* surface,
                          uint32_t maxWidth);
    uint32_t GetHotspotRect(const char* name, plat::Rect* out, uint32_t* enabled) const;
    // `out` holds kPageNameSize bytes.
    uint32_t GetHotHotspotName(char* out) const;
    uint32_t IsOverImage(int32_t x, int32_t y) const;

    // --- Gauges and value editors --------------------------------------------------------------
    // Phase 1 paints the working gauge, phase 2 re-reads it and repaints on a change; any other
    // phase is returned as it is.
    uint32_t RefreshValue(uint32_t phase);
    // Stored slot 1..10 refreshed through the working gauge.
    void RefreshStoredGauge(uint32_t slot, uint32_t phase);
    void EditTimeLimit(uint32_t phase);
    void EditTimeWindow(uint32_t phase);
    // The window a builder shows: its start and the end `limit` seconds later (a whole day
    // after the start shows 24:00).
    void SetTimeWindowTimes(uint32_t start, uint32_t limit);
    void EditValue(uint32_t phase);
    PanelGauge& StoredGauge(uint32_t slot) { return m_aStoredGauges[slot - 1]; }
    // A builder's read of a value of the panel's feature: a failed read is reported (false,
    // building stops); a real value outside its range and a time above a day are reported and
    // clamped.
    bool ReadPanelValue(uint32_t id, int32_t* intValue, double* realValue);
    // A builder's gauge: the value, its text rectangle, the id's range and the bar image of that
    // name; false (reported, no bar) when the page has no such image.
    bool SetUpGauge(PanelGauge& gauge, double value, const plat::Rect& text, uint32_t id,
                    const char* barImage);
    // Whether stored slot 1..3 holds the main page's power bar.
    bool HasPowerBar(uint32_t n) const { return m_bPowerBar[n] != 0; }

    // --- Sensor alarms and readouts ------------------------------------------------------------
    void ShowSensorAlarm();
    void ShowWarning();
    void UpdateSensorAlarms();
    void ShowWeatherSensor();
    void SelectProbe(const ConsoleActionRecord* record);
    void ReadSensorValue(uint32_t phase);
    void DrawSensorValue();
    void PrepareSensorBar();
    uint32_t GetSensorBarLength(uint32_t* length) const;
    // The reading as its page shows it.
    void FormatSensorReading(char* out, size_t size) const;
    uint32_t GetSensorSelection(uint32_t* probe, uint32_t* readout) const;
    // The probe and readout selection and the bar given up (group 17 hidden).
    void DropSensorSelection();
    int32_t SensorAlarmRow() const { return m_nSensorAlarmRow; }
    int32_t ProbeRow() const { return m_nProbeRow; }
    int32_t ReadoutRow() const { return m_nReadoutRow; }
    double Reading() const { return m_dReading; }
    // Whether probe n of the alarm table (0..21) is in alarm.
    static uint32_t SensorAlarmState(uint32_t n);

    // --- Lights ---------------------------------------------------------------------------------
    // The light group of this page for the shown groups, and its lights computed.
    void SelectLightGroup(uint32_t mask);
    void UpdateLights();
    // After the main page's groups changed: the lights, and a readout whose group went.
    void OnGroupMaskChanged();
    int32_t LightGroupRow() const { return m_nLightGroupRow; }
    // Whether row n of the light table is lit.
    static uint32_t LightLit(uint32_t row);

    // --- Status screens, e-mail and panel indicators ------------------------------------------
    // Phase 0 at load (reported reads, the page painted afterwards), 1 on the refresh.
    void ShowHealthState(uint32_t phase);
    void ShowPodPosition(uint32_t phase);
    void DrawBiomeHealthScreen(uint32_t phase);
    void CheckHaskowEmail(uint32_t phase);
    void UpdateEmailPage(uint32_t phase);
    // A sump panel's level (stored gauge 2) as its range image: phase 2 chooses, 1 paints.
    void ShowRangeImage(uint32_t phase);
    // The alarm lamp left of `at`: phase 2 re-reads the feature's alarms, 1 paints.
    void ShowAlarms(uint32_t phase, const plat::Point& at, uint32_t fill, uint32_t maskA,
                    uint32_t maskB);
    // The active group 25 (and the page's loop sound) following FEATURE_ACTIVE.
    // False when FEATURE_ACTIVE could not be read (reported).
    bool RefreshActive(uint32_t phase);
    int32_t LampImage() const { return m_nLampImage; }
    const char* RangeName() const { return m_szRange; }

    // After a console action whose name does not begin with "tech".
    void AfterAction(const ConsoleActionRecord* record);

    // --- Panel building ------------------------------------------------------------------------
    // Builds a loaded panel page for its shown unit group, or hands a change of its control
    // groups to the page's switch handler.
    void BuildPanel();
    // The groups a built panel now shows are its own: a refresh that changed one keeps the next
    // unit's selection from reading as a control change.
    void KeepPanelMask()
    {
        if (m_dwPanelBuilt != 0) GetGroupMask(&m_dwPanelMask);
    }
    // 0 unless a loaded panel page; else its rebuild request, with the unit name (16 bytes) in
    // `out` when that is 1.
    uint32_t GetPanelUnitName(char* out) const;
    const char* UnitName() const { return m_szUnit; }
    uint32_t PanelBuilt() const { return m_dwPanelBuilt; }

    // The group families' builders (unit group 3..14 or 24).
    void BuildMixerPanel(uint32_t group);
    void BuildSoilFanPanel(uint32_t group);
    void BuildHeaterPanel(uint32_t group);
    void BuildMisterPanel(uint32_t group);
    void BuildRainPanel(uint32_t group);
    void BuildVentPanel(uint32_t group);
    void BuildAirHatchPanel(uint32_t group);
    void BuildSumpPanel(uint32_t group);
    void BuildOsmosisPanel(uint32_t group);
    void BuildUVPanel(uint32_t group);
    void BuildSprinklerPanel(uint32_t group);
    void BuildScrubberPanel(uint32_t group);
    void BuildCondenserPanel(uint32_t group);
    void BuildSubPanel(uint32_t group);
    void BuildSealPanel(uint32_t group);

    // The panels of one fixed unit (or of the world's power) each.
    void BuildBubblerPanel();
    void BuildOxygenPanel();
    void BuildAlgaePanel();
    void BuildTidePanel();
    void BuildWavePanel();
    void BuildPodPanel();
    void BuildSolarPanel();
    void BuildWindmillPanel();
    void BuildReservePowerPanel();
    // The survey panels: a terrain probe (unit group 3..11 on the pages of many probes, 0 on a
    // page of one), the underwater probe, the weather and a biome's health.
    void BuildProbePanel(uint32_t group);
    void BuildUnderwaterProbePanel();
    void BuildWeatherPanel();
    void BuildHealthPanel();
    // A biome's water tank with its pump, and its lung.
    void BuildWaterUtilityPanel();
    void BuildAirUtilityPanel();

    // Switch handlers: act on the groups newly shown in `newMask`.
    void OnOnOffSwitch(uint32_t newMask, uint32_t oldMask);
    void OnActiveSwitch(uint32_t newMask, uint32_t oldMask);
    void OnActiveSwitchInverse(uint32_t newMask, uint32_t oldMask);
    void OnPodChargeSwitch(uint32_t newMask, uint32_t oldMask);
    void OnGasSourceSwitch(uint32_t newMask, uint32_t oldMask);
    void OnRainSourceSwitch(uint32_t newMask, uint32_t oldMask);
    void OnMistSourceSwitch(uint32_t newMask, uint32_t oldMask);
    void OnOpenSwitch(uint32_t newMask, uint32_t oldMask);
    // The utility panels' handlers: only the first step whose groups appeared runs.
    void OnWaterUtilitySwitch(uint32_t newMask, uint32_t oldMask);
    void OnAirUtilitySwitch(uint32_t newMask, uint32_t oldMask);

    // The power terminals: refresh 0 when the page is loaded, 1 from its callback's refresh.
    void BuildPowerTerminal(uint32_t refresh);
    void OnPowerTerminalPanel(uint32_t phase);
    // Adds `feature`'s power usage (clamped to 0..10) to `row`; false after reporting.
    static bool AddPowerUsage(const char* feature, double* row);
    // The alarm and malfunction lists: refresh 0 when the page is loaded, 1 after paging or on
    // the tick; their callbacks page them.
    void ShowAlarmList(uint32_t refresh);
    void ShowMalfunctionList(uint32_t refresh);
    void PageAlarmList(uint32_t phase);
    void PageMalfunctionList(uint32_t phase);
    uint32_t ListRows() const { return m_dwListRows; }
    uint32_t ListPage() const { return m_dwListPage; }
    uint32_t ListPages() const { return m_dwListPages; }

    // The group families' panel callbacks (phase 1 paint, 2 refresh, 3 mouse event).
    void OnMixerPanel(uint32_t phase);
    void OnScrubberPanel(uint32_t phase);
    void OnRainPanel(uint32_t phase);
    void OnSoilFanPanel(uint32_t phase);
    void OnVentPanel(uint32_t phase);
    void OnHeaterPanel(uint32_t phase);
    void OnMisterPanel(uint32_t phase);
    void OnOsmosisPanel(uint32_t phase);
    void OnUVPanel(uint32_t phase);
    void OnSumpPanel(uint32_t phase);
    void OnCondenserPanel(uint32_t phase);
    void OnSubPanel(uint32_t phase);
    void OnSprinklerPanel(uint32_t phase);
    void OnAirHatchPanel(uint32_t phase);
    void OnSealPanel(uint32_t phase);
    // The single, survey and utility panels' callbacks.
    void OnBubblerPanel(uint32_t phase);
    void OnOxygenPanel(uint32_t phase);
    void OnAlgaePanel(uint32_t phase);
    void OnTidePanel(uint32_t phase);
    void OnWavePanel(uint32_t phase);
    void OnPodPanel(uint32_t phase);
    void OnSolarPanel(uint32_t phase);
    void OnWindmillPanel(uint32_t phase);
    void OnReservePowerPanel(uint32_t phase);
    void OnProbePanel(uint32_t phase);
    void OnUnderwaterProbePanel(uint32_t phase);
    void OnWeatherPanel(uint32_t phase);
    void OnHealthPanel(uint32_t phase);
    void OnWaterUtilityPanel(uint32_t phase);
    void OnAirUtilityPanel(uint32_t phase);

    // --- State (the console, panels, tests) ----------------------------------------------------
    std::function<void(uint32_t phase)> m_PanelCallback;
    PanelMouseEvent m_MouseEvent;
    int32_t m_nLoopSound = -1;
    uint32_t m_dwTickCounter = 0;
    // Panel members the builders fill and the editors use.
    char m_szFeature[21] = {};
    char m_szFeature2[23] = {};  // a water utility panel's pump
    uint32_t m_dwOn = 0;
    uint32_t m_dwActive = 0;
    uint32_t m_dwOpen = 0;
    uint32_t m_dwRebuild = 0;
    uint32_t m_dwAlarmBits = 0;    // the FEATURE_ALARMS bits shown
    uint32_t m_dwGasSource = 0;    // 91 or 92 shown
    uint32_t m_dwWaterSource = 0;  // 96 or 97 shown
    // A utility panel: its tank or lung fed by a unit of any biome, its lung drawing from its
    // own biome, and where its pump or lung sends (-1: none shown, else a biome code or 26).
    uint32_t m_dwWaterReceiving = 0;
    uint32_t m_dwAirReceiving = 0;
    uint32_t m_dwDrawAir = 0;
    int32_t m_nDestination = -1;
    PanelGauge m_Gauge;
    PanelGauge m_aStoredGauges[kStoredGaugeCount];
    TimeLimitEditor m_TimeLimit;
    TimeWindowEditor m_TimeWindow;
    ValueEditor m_ValueEditor;
    KnobDrag m_Drag;
    int32_t m_nKnobRowY = 0;  // the time editors' knob row
    ThresholdPair m_DayPair, m_NightPair, m_MistPair;
    double m_dMistScale = 0.0;
    int32_t HoveredHotspot() const { return m_nHovered; }
    const std::vector<OrnamentRecord>& Ornaments() const { return m_Ornaments; }
    const std::vector<HotspotRecord>& Hotspots() const { return m_Hotspots; }
    const std::vector<plat::Rect>& OrnamentAreas() const { return m_Areas; }
    // Image numbers of the special ornaments (-1 absent) and the positions kept with some.
    struct Specials {
        int32_t markon = -1, markof = -1, dangerlev = -1, lev = -1, litlev = -1, broke = -1,
                litbro = -1, ewait = -1, ewaitoff = -1, numail = -1;
        plat::Point levAt{}, brokeAt{}, ewaitAt{}, numailAt{};
    };
    const Specials& SpecialImages() const { return m_Specials; }

private:
    void Release();
    void FillTransparent();
    // Paints the image ornaments in record order (step 15 of a load, and the repaint);
    // false when a failed image stops the page (Release build mode).
    bool PaintImageOrnaments(bool recordSpecials);
    void RecordSpecial(const OrnamentRecord& ornament);
    void ReadWorldAlarms();
    // Load's panel step: the builder, terminal or list the page's name calls for.
    void BuildListedPanel();
    int32_t FindHotspotAt(int32_t x, int32_t y) const;
    bool CallPanel(uint32_t kind, uint32_t buttons, int32_t x, int32_t y);
    void FillAction(const HotspotRecord& h, uint32_t sound, ConsoleActionRecord* out) const;
    int32_t FindImageOrnament(const char* name) const;
    int32_t FindHotspot(const char* name) const;
    bool NameIs(const char* name) const;
    // Text in a rectangle of the target surface (console font, transparent background); false
    // when the surface gives no device context.
    bool DrawPageText(const char* text, const plat::Rect& rect, plat::ColorRef colour,
                      uint32_t format);
    void FillRect(const plat::Rect& rect, uint8_t index);
    // A readout's or an editor's value on its background, centred on its rectangle. The
    // rectangle is grown to a line of the console font and a margin each side, so that the
    // figures show whole; the grown area is cleared first. False as for DrawPageText.
    bool WriteValue(const char* text, const plat::Rect& rect, plat::ColorRef colour,
                    uint8_t background);
    void RequestRecompose();
    // One light's state by its group's value; false when a read failed.
    bool ReadLight(uint32_t row, uint32_t id, uint32_t* lit) const;
    void DrawLitLights();
    void PaintEmailLamp();
    void DrawEmailDate();
    // The lamp and the inbox's date in a repaint.
    void PaintEmail();
    // The main page's power bars: read at load (step 11) and drawn or refreshed in a phase.
    void LoadPowerBars();
    void RefreshPowerBars(uint32_t phase);
    // Editors' helpers.
    void ResetPanelState();
    void StartDrag(int32_t x, int32_t knobLeft);
    void EndDrag();
    // Erases the knob's last place (when it has one), paints it at (left, top) and keeps that.
    bool PaintKnob(int32_t image, int32_t left, int32_t top, plat::Rect* knob);
    // Sends a value of the panel's feature; false after reporting.
    bool SetParameter(uint32_t id, int32_t intValue, double realValue);
    void DrawTimeLimitText(uint32_t hours, uint32_t minutes);
    void DrawTimeWindowText(uint32_t startHours, uint32_t startMinutes, uint32_t endHours,
                            uint32_t endMinutes);
    void DrawValueEditorText(double first, double second);
    void PaintTimeWindowKnobs();
    void PaintValueKnobs();
    // Phase 3 of the two-knob editors: a press takes a knob, a move drags it, a release or a
    // cleared highlight ends the drag. `first` tells the knob, `left` its new place.
    enum class KnobPairStep { kNone, kMoved, kDropped, kCleared };
    struct KnobPair {
        plat::Rect* first;
        plat::Rect* second;
        uint32_t* draggingFirst;
        uint32_t* draggingSecond;
        int32_t firstImage, secondImage;
        int32_t rowY;
        bool keepApart;
    };
    KnobPairStep DriveKnobPair(const KnobPair& pair, bool* first, int32_t* left);
    // Phase 2 of the two-knob editors: a unit switched on or off ends any drag and asks for a
    // rebuild.
    void CheckOnStateChanged();
    // The sump's range image for the level in stored gauge 2: its name, and the image taken
    // (false, range image -1, when the page has none of that name).
    const char* RangeImageName() const;
    bool TakeRangeImage(const char* name);
    // Panel building's shared steps; each false stops the build.
    // The family's row of the group (false: none, nothing changes) taken as the panel's unit.
    bool StartFamily(const PanelFamily& family, uint32_t group);
    bool CheckMalfunction(const uint32_t* stateGroups, size_t count);
    bool ReadOnOffState();
    bool ReadTimeWindow();
    bool ReadTimeWindow(int32_t rowY, const plat::Rect& start, const plat::Rect& end);
    bool ReadWaterSource();
    // A source read as one of two values: `value17` shows group 17, `value18` group 18; any
    // other is reported.
    bool ReadSource(uint32_t id, uint32_t value17, uint32_t value18, uint32_t* source);
    bool ReadActiveState(uint32_t runningGroup, uint32_t stoppedGroup);
    // A flag of the unit (active, charging) as the active state, shown by one of groups 1, 2.
    bool ReadTwoState(uint32_t id, uint32_t runningGroup, uint32_t stoppedGroup);
    // The panel's names: no unit, `feature` (null: none) and the console's highlight (null:
    // left cleared).
    void NamePanel(const char* feature, const char* highlight, uint32_t highlightGroup);
    // A value of the panel's feature read and set up as the working gauge in the first text
    // rectangle.
    bool ReadWorkingGauge(uint32_t id, const char* barImage);
    // Readouts read in order into stored slots 1.. and then set up; false after reporting.
    bool ReadStoredGauges(const PanelReadout* readouts, size_t count);
    // Stored slots 1..count refreshed, then the alarm lamps of the readouts that have one.
    void RefreshReadouts(const PanelReadout* readouts, size_t count, uint32_t phase);
    // A world or biome value for a builder: `failed` logged when the read fails, `outside`
    // (which formats the value with %f) when the value passes the id's range, then clamped.
    bool ReadUnnamedValue(uint32_t id, const char* failed, const char* outside, double* value);
    // SetUpGauge without its report: the caller names the missing bar its own way.
    bool PlaceGauge(PanelGauge& gauge, double value, const plat::Rect& text, uint32_t id,
                    const char* barImage);
    bool ReadOpenState(uint32_t openGroup, uint32_t closedGroup, bool keep);
    bool ReadAlarmBits();
    // The pair's activate value must not pass its deactivate value (`message` names both).
    bool ReadOrder(const ThresholdPair& pair, const char* message);
    void BuildWaterUnit(const PanelFamily& family, uint32_t group, const char* levelBar,
                        int32_t loop, void (TCConsolePage::*callback)(uint32_t));
    void BuildTankPanel(const PanelFamily& family, uint32_t group, bool alarms,
                        void (TCConsolePage::*callback)(uint32_t));
    void FinishPanel(int32_t loopSound, bool running, void (TCConsolePage::*callback)(uint32_t));
    // The two-state switches' steps (bit 2, then bit 1).
    void SwitchStates(uint32_t newMask, uint32_t oldMask, uint32_t id, const char* name,
                      int32_t bit2Value, uint32_t* state, bool loop);
    // A list's refresh and layout over its table; `readAlways` false waits for a world alarm.
    void ShowList(ConsoleListRow* rows, size_t count, uint32_t id, const char* failedRead,
                  bool readAlways, uint32_t refresh, void (TCConsolePage::*callback)(uint32_t));
    void DrawListPageText();
    // Phase 3 of a list: the arrow released over turns the page (`show` refreshes it).
    bool TurnListPage();
    // The source switches' steps (bit 17, then bit 18).
    void SwitchSource(uint32_t newMask, uint32_t oldMask, uint32_t id, const char* name,
                      uint32_t value17, uint32_t value18, uint32_t* source);
    // A switch's write; false after reporting under `name`.
    bool SendSwitch(uint32_t id, int32_t value, const char* name);
    void SetLoop(bool running);
    // Phase 2's checks: a library state unlike the shown one asks for a rebuild.
    void CheckActive();
    void CheckFlag(uint32_t id);
    void CheckSource(uint32_t id, uint32_t shown, uint32_t first, uint32_t second);
    void OnWaterPanel(uint32_t phase, uint32_t gauges, uint32_t alarmGauge, uint32_t maskA,
                      uint32_t maskB);
    void RunThresholds(ThresholdPair& pair, const plat::Rect& first, const plat::Rect& second,
                       int32_t rowY, uint32_t firstId, uint32_t secondId, uint32_t phase);

    ConsolePageContext* m_pContext = nullptr;
    uint32_t m_dwMode = kConsoleMainPage;
    TCPageBlock m_Block;
    bool m_bLoaded = false;
    bool m_bShown = false;
    uint32_t m_dwPageNumber = 0;
    uint32_t m_dwWidth = 0;
    uint32_t m_dwHeight = 0;
    int32_t m_nHovered = -1;
    std::vector<OrnamentRecord> m_Ornaments;
    std::vector<HotspotRecord> m_Hotspots;
    std::vector<plat::Rect> m_Areas;
    plat::Surface* m_pTarget = nullptr;
    uint32_t m_dwLastRefresh = 0;
    Specials m_Specials;
    uint32_t m_bPowerBar[4] = {};  // index 1..3
    int32_t m_nLightGroupRow = -1;
    uint32_t m_dwPodPosition = 0;
    int32_t m_nLampImage = -1;  // the e-mail lamp painted last
    int32_t m_nRangeImage = -1;
    plat::Rect m_rcRange = kNoRect;
    char m_szRange[12] = {};
    // Panel building: built once, the group mask it was built or last switched with, and the
    // unit (the main page's image of it) it shows.
    uint32_t m_dwPanelBuilt = 0;
    // The lists: rows flagged, the page shown (from 1) and the page count.
    uint32_t m_dwListRows = 0;
    uint32_t m_dwListPage = 1;
    uint32_t m_dwListPages = 1;
    uint32_t m_dwPanelMask = 0;
    // The failures the last refresh reported: the next one reports only those that are new.
    std::vector<std::string> m_RefreshFailures;
    char m_szUnit[16] = {};
    int32_t m_nSensorAlarmRow = -1;
    int32_t m_nProbeRow = -1;
    int32_t m_nReadoutRow = -1;
    double m_dReading = 0.0;
    plat::Point m_ptSensorBar{};
    std::unique_ptr<plat::Surface> m_pSensorBar;
};
