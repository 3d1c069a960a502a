// CFuseBox: a biome's fuse box in its basement. The low bits of its power mask are the holders
// whose fuse is in and good; m_dwHolders the holders that hold any fuse. The dead biome's box
// also carries the switch that routes the club's power to the dead biome and sets the box on
// fire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/feature.h"

class CSite;

// m_dwFire bits: burning, then parts 1 to 4 alight.
inline constexpr uint32_t kFuseFireBurning = 0x1;
inline constexpr uint32_t kFuseFireParts = 0x1E;
// The holders a fuse may sit in: the content's fuse bits, never the circuit or route bits.
inline constexpr uint32_t kFuseHolderBits = 0x00FFFFFF;

class CFuseBox : public CFeature {
public:
    // Flags | 0x8000440; the site is found by name (logged when missing).
    CFuseBox(const char* name, uint32_t flags, const char* site, uint32_t powerMask,
             uint32_t holders);

    uint32_t GetSize() override;
    // The base record, then holders, power mask, fire and fire stage time at 40..55; Load
    // refuses a short record or fire bits outside 0x1F.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // "b_connect" throws the switch; "?FUSE_n" pulls the fuse lying in holder n (1..24), or
    // plugs the held fuse into it when it is empty.
    uint32_t OnButton(const char* hotspot) override;
    // A click on holder n's place, its drop-zone ("FUSE_n"), works the holder as its button
    // does, pulling the fuse lying there or plugging the held one in: 0, the engine to do
    // nothing more. 1 for any other hotspot.
    uint32_t OnPlace(const char* hotspot) override;
    // The held fuse let go over holder n's place or button ("FUSE_n", "bFUSE_n"): it goes into
    // the holder when that is empty. False when the hotspot is none of its holders'.
    bool DropIntoHolder(const char* hotspot);
    // An extinguisher on a part of the fire.
    void OnApply(CGameObj* object, const char* target) override;
    // The fire spreads and pollutes.
    void Update(uint32_t now) override;
    // A game an earlier version saved kept the fire's effects on its site's view only: each
    // part alight burns again on every page that shows it.
    void StartLoadedGame() override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // On its site's view, the pod shown unpowered as the player comes back from the box.
    void DeclareImages(PageImages& out) const override;
    // Every holder, filled or empty, a button over its drop-zone; the dead biome's box also its
    // switch and the four parts of the fire an extinguisher is used on.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "fuse box"; }

    // The box's circuit bits of its power mask.
    uint32_t CircuitBits() const { return m_dwPowerMask & 0x3F000000; }
    // The holders whose fuse is a game object when a game begins, one the publication lays
    // there: a fuse placed in it, a blown one, or any of the box whose switch blows them. The
    // others hold a fuse fixed in place, which no player pulls.
    uint32_t ObjectHolders() const;

    // However a fuse left holder `bit` (its button, a click on it, its own pick-up), the holder
    // is empty and its power cut; nothing when it was empty.
    void EmptyHolder(uint32_t bit);
    // A fuse has come to lie in holder `bit`: the holder holds it, powered unless it is burnt;
    // nothing when the holder held one already.
    void FillHolder(uint32_t bit, bool burnt);

    CSite* m_pSite = nullptr;  // not owned
    uint32_t m_dwHolders = 0;
    // The holders and power mask a new game begins with; no record keeps them.
    uint32_t m_dwStartHolders = 0;
    uint32_t m_dwStartPowerMask = 0;
    uint32_t m_dwFire = 0;
    uint32_t m_dwTimeFireStage = 0;

private:
    // The box that carries the switch to the dead biome (and so can catch fire).
    bool HasSwitch() const;
    // The hotspot of fire part k (1..4): on the box's page and on its site's view alike.
    std::string FirePart(uint32_t k) const;
    // Each part's hotspot enabled exactly while that part burns.
    void ShowFireTargets() const;
    void ThrowSwitch();
    void PressHolder(uint32_t bit, const char* button);
    // On the box's own page, where the engine tells what lies in each holder, the box and its
    // fuses are brought in line with it: each fuse lying in a holder takes that holder as its
    // position (a fuse the publication lays there starts loose), and one lying in a filled
    // holder that has lost its power turns burnt; a holder whose fuse is an object but that
    // holds none is emptied (a game saved by a version that let a fuse go without the box
    // counting it). Every holder's place is enabled again, which the engine switches off once
    // its fuse is taken: an empty holder takes a fuse there.
    void RecordWhatLiesInTheHolders();
    void AddFireHeat(double heat);
};

// The box and holder bit of a fuse at this position (a box's circuit bits with one holder's
// bit); null for a loose fuse or a position no box of the world has.
CFuseBox* FuseBoxAt(uint32_t position, uint32_t* bit);

// Where a fuse at this position lies: the box's page and the holder's drop-zone. False for a
// loose fuse or a position no box of the world has.
bool FuseHolderPlace(uint32_t position, std::string* page, std::string* dropZone);

// The text id of what holder n powers, the caption of its button; 0 for a holder without one.
uint32_t FuseHolderCaptionId(uint32_t holder);

// The holder number of a holder button or drop-zone name: the decimal number after the first
// `skip` characters; 0 when there is none or it is not a holder 1..24.
uint32_t FuseHolderNumber(const char* name, size_t skip);
