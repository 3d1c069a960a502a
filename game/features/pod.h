// CPod and CPodDoor: the small vehicle between the five stops (one in each biome, one at the
// house). Inside, the pod's console: a destination keypad, a charge gauge, Go and the access
// words of the locked stops. At each stop, the platform: call and charge buttons, gauges of
// the pod's charge and of the world's battery, and the door that opens when the pod is there.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

// The pod's states.
inline constexpr uint16_t kPodIdle = 10;
inline constexpr uint16_t kPodTravelling = 20;
inline constexpr uint16_t kPodCharging = 30;
inline constexpr uint16_t kPodComing = 40;
inline constexpr uint16_t kPodWaitingForWord = 50;

// Stop codes, the biome codes of the stops.
inline constexpr uint32_t kPodStopRainforest = 21;
inline constexpr uint32_t kPodStopSavannah = 22;
inline constexpr uint32_t kPodStopDeadBiome = 23;
inline constexpr uint32_t kPodStopOcean = 24;
inline constexpr uint32_t kPodStopHouse = 25;

// The pod's charge: its most, and what a trip or a call costs.
inline constexpr double kPodFullCharge = 20.0;
inline constexpr double kPodTripCost = 2.0;
// The demand charging books, per game second (5 units an hour).
inline constexpr double kPodChargingDemand = 1.0 / 720.0;

// The access bit of the word a stop is locked by (1, 2, 4 or 8); 0 for a free or unknown stop.
uint32_t PodStopAccessBit(uint32_t stop);
// Whether the pod may be sent to the stop now: its circuit and its fuse box's pod fuse; and the
// circuit (0 for an unknown stop).
bool PodStopPowered(uint32_t stop);
uint32_t PodStopCircuit(uint32_t stop);

// The pod's screen on its console, where its word is written and a word is typed (right and
// bottom exclusive): no button may lie there, and its background picture clears it.
struct PodScreenArea {
    int32_t left, top, right, bottom;
};
inline constexpr PodScreenArea kPodScreen{207, 276, 407, 300};

class CPod : public CFeature {
public:
    const char* Words() const override { return "pod"; }
    explicit CPod(const char* name);

    uint32_t GetSize() override;
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void StartLoadedGame() override;
    uint32_t OnButton(const char* hotspot) override;
    void Update(uint32_t now) override;
    void DisplayPage(const char* page) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void OnTextEntry(uint32_t cancelled, const char* text) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    void DeclareImages(PageImages& out) const override;
    // The screen where its word is written and a word is typed.
    void DeclareReadouts(PageReadouts& out) const override;

    void StartCharging();
    // The screen cleared and the text written on it.
    void WriteScreen(const char* text);
    void StopCharging();
    // From a stop's call button: the pod sets off for its destination when it can pay.
    void Call();
    void StartPasswordEntry();
    // The one way the state changes outside a load: the charging demand is booked exactly
    // while the state is charging.
    void SetState(uint16_t state);

    uint16_t m_wPodState = kPodIdle;
    double m_dPodPower = 4.0;
    uint32_t m_dwPosition = kPodStopRainforest;
    uint32_t m_dwDestination = kPodStopRainforest;
    int32_t m_bGoEnabled = 0;     // the Go the drawn panel offers
    uint32_t m_dwTimeCalled = 0;  // game seconds; 0 when no trip or charge is under way
    // Not saved: the last typed word was refused, and the trip movie Go opened (all ones for
    // none).
    uint32_t m_bWordRefused = 0;
    uint32_t m_hTripMovie = 0xFFFFFFFF;

private:
    // The buttons and pictures of the state, every other picture hidden; the screen's words,
    // none while travelling.
    const char* ShowState();
    void Go();
    // The trip's end: paid for, at the destination, the console drawn again.
    void Arrive();
    void ReachDestination();
};

class CPodDoor : public CFeature {
public:
    // The feature gets flags | 0x203 and mask | 0x8000 (the pod fuse of the stop's box).
    CPodDoor(const char* name, uint32_t flags, uint32_t powerMask, CPod* pod, uint32_t stop);

    uint32_t GetSize() override;
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    void StartLoadedGame() override;
    // Answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    void OnEnterPage(const char* page) override;
    // The panel's pictures chosen as the page is drawn; its gauges come once it is ready.
    void DisplayPage(const char* page) override;
    void OnLeave() override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // Its platform page: Call, Charge and the door, whose action opens it onto the open page
    // ("_O"); there a way leads into the pod.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "pod door"; }
    // The stop's way into the pod is walked only as the door lets a player in: with the pod
    // standing at this stop, not travelling, and the stop powered.
    bool ShutsWay(const CPath& path) const override;
    // The pod is called to its stop: its way says nothing of being shut.
    uint32_t ShutWayWords() const override;
    void DeclareImages(PageImages& out) const override;

    CPod* m_pPod;  // not owned
    uint32_t m_dwStop;
    // The arrival sound being tracked, shared by every stop; all ones for none. Not saved.
    static uint32_t s_hArrival;

private:
    void OpenDoor();
    // The pictures of the pod's state shown and the others hidden; false without power, when
    // the panel shows nothing.
    bool ShowPictures();
};
