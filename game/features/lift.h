// CLift: a lift between a biome's basement and the places above it. Outside, at each stop, a
// call panel that a lift of an access group keeps locked until its access word is typed; inside,
// the car with a button per stop, whose ride lasts as long as its sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/feature.h"

class CSite;

// Where the one car of the game stands, shared by every lift and not saved.
struct LiftState {
    uint32_t currentStop = 0;  // 1..3, 0 before any call panel was seen
    uint32_t requestedStop = 0;
    uint32_t rideSound = 0xFFFFFFFF;  // all ones while no ride is under way
    uint32_t keypadRefused = 0;
};
extern LiftState g_LiftState;

inline constexpr uint32_t kLiftStops = 3;
// Path hotspot names are at most 10 characters.
inline constexpr size_t kLiftPathSize = 11;

class CLift : public CFeature {
public:
    // The feature gets flags | 0x220 and mask | 0x4000; a null path name stands for "js_<n>",
    // a null or unknown site for none.
    CLift(const char* name, uint32_t flags, uint32_t powerMask, uint32_t accessGroup,
          const char* path1, const char* path2, const char* path3, const char* site1,
          const char* site2, const char* site3);

    uint32_t GetSize() override;
    uint32_t OnButton(const char* hotspot) override;
    void OnPageReady(const char* page) override;
    void OnLeave() override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void OnTextEntry(uint32_t cancelled, const char* text) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // Where the car stands is no part of a saved game: after a load it stands at no stop until
    // a call panel calls it or a stop button rides it, so that no way out opens at a stop it
    // is not at. A ride under way lost its sound with the game before.
    void StartLoadedGame() override;
    // A stop's way into the car is walked only as the call panel lets a player in: with power
    // and, for a lift of an access group, its word entered.
    bool ShutsWay(const CPath& path) const override;
    // The car is called at its panel: its way says nothing of being shut.
    uint32_t ShutWayWords() const override;
    // At each stop with a site, its call panel's "b_Call" (into the car) and "b_Unlock" (the
    // keypad); in the car, a button "b_<n>" for each of those stops.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "lift"; }
    void DeclareImages(PageImages& out) const override;

    // The call panel at a stop: the lift's name, '_' and the stop in three digits, the digits
    // the panel reads its stop from. Empty for a stop outside 1..3.
    std::string CallPanelPage(uint32_t stop) const;
    // The car: the inside page of the site whose feature the lift is; empty when none is.
    std::string CarPage() const;

    uint32_t m_dwAccessGroup = 0;  // 0 free, else the access bit 1, 2, 4 or 8
    char m_szStopPath[kLiftStops][kLiftPathSize] = {};
    CSite* m_pStopSite[kLiftStops] = {};  // not owned

private:
    void DisplayCallPanel(const char* page, uint32_t redraw);
    void DisplayCar(uint32_t redraw);
    void ShowStopView();
    void EnableStopPaths(uint32_t stop);
    uint32_t AccessWordLabel() const;
    bool LetsPlayerIn() const;
    void EndRide();
};
