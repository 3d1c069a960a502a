// CAlarmClock: a paper whose lookup page is the clock's face. It shows the time and the alarm
// time, sets and switches the alarm, ticks where the player carries it, rings for twenty game
// minutes and wakes a player asleep at its site.
#pragma once

#include <cstdint>

#include "game/objects/paper.h"

class CLocalWav;

// The local sounds of the clock (its tick and its ring).
inline constexpr uint16_t kAlarmSoundId = 5000;
// How long the alarm rings, in game seconds.
inline constexpr uint32_t kAlarmRingSeconds = 1200;
// The step of the face's buttons.
inline constexpr uint32_t kAlarmStep = 900;

// Its picture variations, the first its picture at the start.
inline constexpr const char* kClockQuiet = "OFF";
inline constexpr const char* kClockRinging = "RINGING";

class CAlarmClock : public CPaper {
public:
    // Adds the face's font file; the tick sound is not owned.
    CAlarmClock(const char* name, uint32_t nameStringId, const char* lookupPage,
                CLocalWav* tickSound);
    ~CAlarmClock() override;

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // The base record, then the alarm flag, the carried flag and the alarm time. Load reads
    // it whole and refuses an alarm time of a day or more.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The tick follows the player while the clock is carried.
    void Refresh() override;
    void Dump() override;
    uint32_t OnPickUp() override;
    uint32_t OnDrop(const char* target) override;
    // Rings from just after the alarm time for twenty game minutes.
    uint32_t Update(uint32_t now) override;
    // The face: the alarm's images, the time and the alarm time.
    uint32_t UpdateDisplay(uint32_t refresh) override;
    // "bOn" switches the alarm, "bUp" and "bDown" move it by a quarter hour.
    uint32_t OnButton(const char* hotspot) override;
    // On its face: the alarm switched on and off, and its time moved up and down.
    void DeclareControls(PageControls& out) const override;
    void DeclareImages(PageImages& out) const override;
    // Its face and the pictures of the alarm's state.
    void LookupPages(std::vector<LookupPage>& out) const override;
    uint32_t Select() override;
    // Any page but the face puts the clock back to its normal rate first.
    void OnPageLoaded(const char* page) override;
    void OnPageReady(const char* page) override;
    // The face shown: the game clock slows to real time, the fonts are made.
    void OnLookupOpen() override;
    void OnLookupClose() override;

    CLocalWav* m_pTickSound = nullptr;
    int32_t m_bBeingCarried = 0;
    uint32_t m_dwAlarmTime = 23400;
    char m_szAlarmText[8] = {};
    int32_t m_bAlarmOn = 0;
    int32_t m_bRinging = 0;
    uint32_t m_hFont72 = 0;
    uint32_t m_hFont48 = 0;
    // The face slowed the game clock and has not put it back (not saved).
    int32_t m_bSlowedClock = 0;

private:
    void TickFollowsPlayer();
    void StopRinging();
    void FormatAlarmText();
    void DrawFace(uint32_t refresh);
};
