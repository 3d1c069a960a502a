// CFeature: the base of every machine, door, panel and device of the world. The world owns
// every feature; the core reaches them through the operations below, which each concrete
// class answers in its own way. The base keeps the switch, the daily window or countdown, the
// running state that books power, the parameters the console reads and sets, and the 40-byte
// head of the feature's saved record.
#pragma once

#include <cstdint>

#include "game/world/page_controls.h"

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CGameObj;
class CPath;

// The unset value of the time fields.
inline constexpr uint32_t kFeatureTimeUnset = 0xFFFFFFFF;
// The bytes the base writes at the head of a feature's record.
inline constexpr uint64_t kFeatureBaseRecordSize = 40;
// Every feature's slot in the world section of a saved game.
inline constexpr uint64_t kFeatureRecordSize = 256;

// m_dwFlags bits read by the base.
inline constexpr uint32_t kFeaturePanelWhenReady = 0x2;
inline constexpr uint32_t kFeatureSiteHealthImages = 0x8;
inline constexpr uint32_t kFeatureRefreshSiteOnLeave = 0x10;
inline constexpr uint32_t kFeatureDayNightPage = 0x20;
inline constexpr uint32_t kFeatureHidesObjects = 0x200;
inline constexpr uint32_t kFeatureDrawsInDistance = 0x400;
inline constexpr uint32_t kFeatureRechargePoint = 0x200000;
inline constexpr uint32_t kFeatureMessagesWithoutPower = 0x8000000;
inline constexpr uint32_t kFeatureTakesDrops = 0x40000000;
// m_dwPowerMask bit 31: powered whatever the circuits say.
inline constexpr uint32_t kPowerAlways = 0x80000000;

// Message ids the base shows.
inline constexpr uint32_t kMsgNoPower = 190;
inline constexpr uint32_t kMsgRecharge = 320;
inline constexpr uint32_t kMsgLocked = 217;
inline constexpr uint32_t kMsgRightClickReturns = 369;

// What the features need of the player's body, filled by the body when the library loads. An
// empty slot answers as if the body were not there: nothing shown, help off, no location.
struct FeatureBodyHooks {
    // Shows a message on the top text bar.
    void (*showMessage)(uint32_t id);
    // Takes that message off the top text bar at once when it is the one shown.
    void (*withdrawMessage)(uint32_t id);
    uint32_t (*isHelpOn)();
    // The first letter of the player's location (the page kind), 0 when unknown.
    char (*locationKind)();
};
extern FeatureBodyHooks g_FeatureBodyHooks;

class CFeature {
public:
    // The name is cut to 11 characters.
    CFeature(const char* name, uint32_t flags, uint32_t powerMask);
    virtual ~CFeature() = default;
    CFeature(const CFeature&) = delete;
    CFeature& operator=(const CFeature&) = delete;

    // Sets every field to its initial value; subclass constructors call it with their own
    // first three arguments.
    void Init(const char* name, uint32_t flags, uint32_t powerMask);
    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    // t in seconds since midnight; both bounds exclusive.
    bool IsInTimeWindow(uint32_t t) const;

    virtual uint32_t GetSize();
    // Ids 1, 2, 3, 5, 6; TRUE after an Update at the current game time, FALSE and nothing
    // changed for any other id.
    virtual uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue);
    // Ids 1, 2, 3, 5, 6, 7 (integer) and 142 (double); FALSE for others or a missing output.
    virtual uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble);
    // The feature's record; Load refuses a short record or a NaN and then changes nothing.
    virtual uint32_t Save(plat::ByteWriter& out);
    virtual uint32_t Load(plat::ByteReader& in);
    virtual void Refresh();
    // A load was kept: the engine dropped every sound, movie and animation of the game before,
    // so their handles and the runtime fields no record keeps start afresh. Nothing is sent.
    virtual void StartLoadedGame();
    virtual void Dump();
    // TRUE lets the hotspot's own action run.
    virtual uint32_t OnButton(const char* hotspot);
    // A click on a place of its own page named 'F...' (a fuse box's holders), the name upper
    // case: 0 when the feature worked it and the hotspot's own action must not run. The base
    // works none.
    virtual uint32_t OnPlace(const char* hotspot);
    virtual void DisplayPage(const char* page);
    virtual void OnPageReady(const char* page);
    virtual void OnEnterPage(const char* page);
    virtual void ClosePage();
    virtual void OnApply(CGameObj* object, const char* target);
    // An object dropped at a feature with kFeatureTakesDrops is handed to it; the base keeps
    // nothing.
    virtual void ReceiveObject(CGameObj* object);
    virtual void OnPageJump();
    virtual void OnLeave();
    virtual void OnRightButton();
    virtual void OnResume();
    virtual void Update(uint32_t now);
    virtual void DisplayPanel(uint32_t refreshOnly);
    // flag 0 at site entry, 1 after a page jump.
    virtual void DisplayInDistance(const char* location, uint32_t flag);
    virtual void ShowMessage(uint32_t id);
    virtual void OnPowerOn();
    virtual void OnPowerOff();
    virtual void TurnOn();
    virtual void TurnOff();
    virtual void Activate();
    virtual void Deactivate();
    // Start and Stop alone book and unbook the power usage.
    virtual void Start();
    virtual void Stop();
    virtual void Break();
    virtual void Repair();
    virtual void OnTextEntry(uint32_t cancelled, const char* text);
    virtual void GoToPage();
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the feature claims it.
    virtual uint32_t OnMediaStarted(uint32_t handle, uint32_t mediaType);
    virtual uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType);
    virtual uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType);
    // The feature's own media go on after the player has left its pages (a sound whose end
    // still matters), so their notices reach it wherever the player is. The base's do not.
    virtual bool HearsMediaAway() const;
    virtual void OnIdle();
    // Every control this feature handles on its pages; the base handles none.
    virtual void DeclareControls(PageControls& out) const;
    // What it is, in a player's words ("fan"), by which its pages and frames are titled; null
    // for the base, a machine of no kind of its own.
    virtual const char* Words() const;
    // The feature stands at the path's site and keeps that way shut for now (a locked gate, a
    // closed hatch, a lift or pod that does not let the player in): its hotspot stays off
    // whatever the path's own state. The base shuts none.
    virtual bool ShutsWay(const CPath& path) const;
    // What a player who tries a way it keeps shut is told: 217 "locked" unless it says more;
    // 0 where the way opens by calling (a lift's car, a pod), not by opening: the way's
    // blocked form then stays off, as it would take no object.
    virtual uint32_t ShutWayWords() const;
    // Every picture it shows by name on its pages; the base shows none.
    virtual void DeclareImages(PageImages& out) const;
    // Every place it writes words or numbers on its pages; the base writes none.
    virtual void DeclareReadouts(PageReadouts& out) const;

    char m_szName[12] = {};
    uint32_t m_dwFlags = 0;
    // Circuit bits 24..28, bit 29 the world's bit 29, bit 31 always powered, bit 16 runs
    // without the dead-biome circuit, the low bits fuses (for a fuse box: the fuses in place).
    uint32_t m_dwPowerMask = 0;
    uint16_t m_wId = 0;
    int32_t m_bOn = 0;
    uint32_t m_dwTimeStarted = kFeatureTimeUnset;
    uint32_t m_dwTimeActivate = kFeatureTimeUnset;
    uint32_t m_dwTimeDeactivate = kFeatureTimeUnset;
    uint32_t m_dwTimeLimit = kFeatureTimeUnset;
    int32_t m_bWorking = 1;
    int32_t m_bActive = 0;
    // 1 exactly while m_dPowerUsage is booked in the world's demand.
    int32_t m_bRunning = 0;
    double m_dMalfunctionProb = 0.0;
    double m_dPowerUsage = 0.0;  // per game second while running
    uint32_t m_dwTimeLastUpdate = 28800;
    // The feature's page uses a window of its own.
    int32_t m_bOwnsWindow = 0;

protected:
    // A feature that its subclass initialises itself.
    CFeature();

    // The base head of the record, read whole before anything is stored.
    struct BaseRecord {
        int32_t bOn, bWorking, bActive, bRunning;
        double dPowerUsage;
        uint32_t dwTimeLimit, dwTimeActivate, dwTimeDeactivate, dwTimeLastUpdate;
    };
    static bool ReadBaseRecord(plat::ByteReader& in, BaseRecord& out);
    void ApplyBaseRecord(const BaseRecord& record);
    // The page is the feature's own close view ("F..."), not the site's view it stands in nor
    // one of its other pages; null is no page.
    static bool IsOwnPage(const char* page);
    // Shows a message on the top text bar as it is, without the "no power" rule.
    static void ShowPlainMessage(uint32_t id);
    // Opened, it takes back what the top bar still says of it being shut (ShutWayWords), so
    // that the bar does not say "locked" as the way opens.
    void WithdrawShutWayWords() const;
    // The feature's circuit has power (its mask alone, bit 31 not counted).
    bool HasCircuitPower() const;
    // Shows the current site's health images on the main window (flag 0x8's pages).
    static void ShowSiteHealth();
};
