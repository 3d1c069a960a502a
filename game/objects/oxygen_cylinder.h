// COxygenCylinder: a heavy cylinder of bottled oxygen, filled at the tunnel's siphon. Opened, it
// hisses oxygen into the air where it lies and holds the creature off; stood in the torch's
// drop zone it feeds the torch.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CLocalWav;

inline constexpr double kCylinderFull = 2.0;
// The world's local-sound id of the hiss.
inline constexpr uint16_t kCylinderHissId = 5001;

// The torch's cylinder stand, a drop-zone: standing there, it feeds the torch. The hotspot in
// reach beside it drops the held cylinder there.
inline constexpr char kCylinderStand[] = "dCylinder";
inline constexpr char kCylinderReach[] = "yCylinder";

// Its picture variations, the first its picture at the start.
inline constexpr const char* kValveClosed = "oxyoff";
inline constexpr const char* kValveOpen = "oxyon";

class COxygenCylinder : public CGameObj {
public:
    // Too bulky to stash, weight 30, empty, closed.
    COxygenCylinder(const char* name, uint32_t nameStringId, CLocalWav* hiss);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // The base record, then the oxygen (31), connected (39) and valve (43). Load refuses a NaN,
    // holds the oxygen to 0..2 and reads any flag other than 0 as 1.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Refresh() override;
    // The oxygen and how full it is.
    void Describe() override;
    // Opens or closes the valve.
    uint32_t OnUse() override;
    uint32_t OnPickUp() override;
    uint32_t OnDrop(const char* target) override;
    // "yOxygen" with a feature current: the feature fills it.
    uint32_t UseOn(const char* target) override;
    // Code 240: takes what fits of the amount offered.
    uint32_t Receive(double* amount, uint16_t code) override;
    uint32_t Update(uint32_t now) override;
    // Picked up, it leaves the torch.
    uint32_t Select() override;
    void OnPageLoaded(const char* page) override;
    void OnHotspot(const char* hotspot) override;
    uint32_t Destroy() override;

    CLocalWav* m_pHiss = nullptr;  // not owned
    int32_t m_bCarried = 0;
    double m_dOxygen = 0.0;
    int32_t m_bValveOpen = 0;
    int32_t m_bConnected = 0;

private:
    // The hiss follows the player: it takes the player's page, site and cel.
    void PlaceHiss();
    // The valve shut: the hiss stops and the cave's effects are put back.
    void RunOut();
    bool ValveShown() const;
};
