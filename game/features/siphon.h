// CSiphon: the ocean tunnel's machine that siphons oxygen out of the tunnel's air into a
// reservoir, or lets it back out, and fills the player's cylinder or mask from the reservoir.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/feature.h"

class CBiomeCel;

inline constexpr uint16_t kSiphonIn = 1;
inline constexpr uint16_t kSiphonOut = 2;
inline constexpr double kSiphonFull = 10.0;

// The pictures of the siphon's states, all in one place on its page, each state painted over the
// one before: stopped, then siphoning in or letting out, three pictures each.
inline constexpr const char* kSiphonStopped = "SiphStop";
inline constexpr std::array<const char*, 3> kSiphonInPictures{"siphin", "res_in", "chem_out"};
inline constexpr std::array<const char*, 3> kSiphonOutPictures{"siphout", "res_out", "chem_in"};
// The seven, stopped first, then in, then out.
inline std::vector<std::string> SiphonStatePictures()
{
    std::vector<std::string> pictures{kSiphonStopped};
    pictures.insert(pictures.end(), kSiphonInPictures.begin(), kSiphonInPictures.end());
    pictures.insert(pictures.end(), kSiphonOutPictures.begin(), kSiphonOutPictures.end());
    return pictures;
}

// Its warnings, each painted over the page's ground only while it applies: the tunnel's air
// low, the store empty, the store full.
inline constexpr const char* kSiphonLow = "low";
inline constexpr const char* kSiphonEmpty = "empty";
inline constexpr const char* kSiphonFullPicture = "FULL";
inline constexpr std::array<const char*, 3> kSiphonWarnings{kSiphonLow, kSiphonEmpty,
                                                            kSiphonFullPicture};

class CSiphon : public CFeature {
public:
    // Siphoning in from the cel "TO", the reservoir empty.
    CSiphon(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // Id 2: 0 stops; any other stops, sets siphoning in and starts again, as the buttons do.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    // Id 34 the cel's oxygen, 120 the reservoir in percent of full, then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, the mode at 40 and the reservoir at 42. Load refuses a mode other than
    // 1 or 2 and a NaN, and holds the reservoir to 0..10.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    uint32_t OnButton(const char* hotspot) override;
    // The object takes what it can of the reservoir (code 240).
    void OnApply(CGameObj* object, const char* target) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t redraw) override;
    void Start() override;
    void Stop() override;
    // Its three buttons and the valve the oxygen cylinder is used on.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "oxygen siphon"; }
    void DeclareImages(PageImages& out) const override;
    // What the reservoir holds and the tunnel's oxygen, each a bar and a number.
    void DeclareReadouts(PageReadouts& out) const override;

    CBiomeCel* m_pCel = nullptr;  // not owned
    double m_dStored = 0.0;
    uint16_t m_wMode = kSiphonIn;

private:
    bool IsCurrent() const;
    // Stops, then runs in the mode.
    void RunIn(uint16_t mode);
    // Off, and the panel redrawn when it is on screen.
    void TurnOffShown();
};
