// CAlarmClock: the face, the alarm, the ring and the tick that goes where the clock goes.
#include "game/objects/alarm_clock.h"

#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/local_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// On the face while the alarm is set.
constexpr const char* kAlarmSet = "AlarmOn";

// In seconds. Load and OnButton both keep the alarm time below this, from 0 to 86399.
constexpr uint32_t kDay = 86400;
constexpr uint32_t kFaceMsPerGameSecond = 1000;
// A game second lasts 40 ms in normal play, 25 times faster than real time; the face's 1000 ms
// makes it last a real second.
constexpr uint32_t kNormalMsPerGameSecond = 40;
constexpr const char kFontFile[] = "highgfb.ttf";
constexpr const char kFontFace[] = "HighlandGothicFLF";
constexpr uint32_t kFaceGreen = 0x00037703;
constexpr uint16_t kWakeByAlarm = 2;
constexpr int32_t kMainWindow = -1;
constexpr char kOn[] = "bOn";
constexpr char kUp[] = "bUp";
constexpr char kDown[] = "bDown";
// The face's pictures.
constexpr char kBell[] = "bell";
constexpr char kAlarmOn[] = "on";
constexpr char kAlarmOff[] = "off";

const char* TrueFalse(int32_t value)
{
    return value ? "TRUE" : "FALSE";
}

}  // namespace

// The alarm text is formatted here so that it is valid before the first display: the default 23400
// gives "06:30". The font file added here is removed again by the destructor.
CAlarmClock::CAlarmClock(const char* name, uint32_t nameStringId, const char* lookupPage,
                         CLocalWav* tickSound)
    : m_pTickSound(tickSound)
{
    Init(name, nameStringId);
    m_dWeight = 2.0;
    SetLookupPage(lookupPage);
    FormatAlarmText();
    g_EngineFX.CreateFontResource(kFontFile);
}

CAlarmClock::~CAlarmClock()
{
    g_EngineFX.DeleteFontResource(kFontFile);
}

uint32_t CAlarmClock::GetSize()
{
    return sizeof *this;
}

// Load reads the fields in this same order, so the two must change together. The ringing flag and
// the font handles are not part of the record.
uint32_t CAlarmClock::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteI32(m_bAlarmOn);
    out.WriteI32(m_bBeingCarried);
    out.WriteU32(m_dwAlarmTime);
    return 1;
}

uint32_t CAlarmClock::Load(plat::ByteReader& in)
{
    // Everything is read into locals first, so a short record or a refused alarm time returns 0
    // with the clock unchanged.
    BaseRecord base{};
    uint32_t alarmOn = 0, carried = 0, alarmTime = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(alarmOn) || !in.ReadU32(carried) ||
        !in.ReadU32(alarmTime)) {
        return 0;
    }
    // Within the day, so that the face's text fits its field.
    if (alarmTime >= kDay) return 0;
    ApplyBaseRecord(base);
    // Any nonzero number in the record becomes 1, which keeps the flags to 0 and 1.
    m_bAlarmOn = alarmOn ? 1 : 0;
    m_bBeingCarried = carried ? 1 : 0;
    m_dwAlarmTime = alarmTime;
    FormatAlarmText();
    return 1;
}

void CAlarmClock::Dump()
{
    LogLine("m_bAlarmOn \t\t%s", TrueFalse(m_bAlarmOn));
    LogLine("m_bBeingCarried \t\t%s", TrueFalse(m_bBeingCarried));
    LogLine("m_dwAlarmTime \t\t%d", static_cast<int>(m_dwAlarmTime));
}

// Gives the tick sound the player's location and site. Update later compares that site with the
// player's to decide whether the alarm can wake a sleeper, so both fields must move together.
void CAlarmClock::TickFollowsPlayer()
{
    if (!m_pTickSound) return;
    // Closed where it was, so that the next Play starts it where the player is.
    m_pTickSound->Silence();
    CopyName(g_Self.m_szLocation, m_pTickSound->m_szName);
    m_pTickSound->m_pSite = g_Self.m_pSite;
    m_pTickSound->m_bPlaying = 0;
}

void CAlarmClock::Refresh()
{
    if (m_bBeingCarried) TickFollowsPlayer();
}

uint32_t CAlarmClock::OnPickUp()
{
    CGameObj::OnPickUp();
    m_bBeingCarried = 1;
    return 1;
}

uint32_t CAlarmClock::OnDrop(const char* target)
{
    CGameObj::OnDrop(target);
    // From here Refresh and OnPageLoaded no longer move the tick, which stays where it was last
    // put.
    m_bBeingCarried = 0;
    return 1;
}

uint32_t CAlarmClock::Select()
{
    return CGameObj::Select();
}

// Ends the sound, the flag and the ringing picture together. Update calls it when the ringing time
// is over, OnButton when the alarm is switched off in the middle of a ring.
void CAlarmClock::StopRinging()
{
    g_World.StopLocalFX(kAlarmSoundId);
    m_bRinging = 0;
    SetVariant(kClockQuiet, -2);
}

uint32_t CAlarmClock::Update(uint32_t)
{
    const uint32_t t = g_Timeline.m_dwTimeOfDay;
    // Both ends are exclusive: an alarm at 23400 rings from 23401 to 24599.
    const bool due = m_bAlarmOn && t > m_dwAlarmTime && t < m_dwAlarmTime + kAlarmRingSeconds;
    if (!due) {
        // Tested first because the tick and the ring share one sound id: stopping it at every
        // quiet update would stop the tick too.
        if (m_bRinging) StopRinging();
        return 1;
    }
    m_bRinging = 1;
    if (g_Self.m_bConscious) {
        // A conscious player hears the ring. An unconscious one is woken instead, and only at the
        // tick's own site; the test for a null site keeps two missing sites from counting as the
        // same place.
        g_World.StartLocalFX(kAlarmSoundId);
    } else if (m_pTickSound && m_pTickSound->m_pSite && g_Self.m_pSite == m_pTickSound->m_pSite) {
        g_Self.m_bWoken = 1;
        g_Self.m_wWakeReason = kWakeByAlarm;
    }
    // The picture is changed once, when the ring begins, and not again at each update while it
    // lasts.
    if (std::strcmp(m_szVariant, kClockRinging) != 0) SetVariant(kClockRinging, -2);
    return 1;
}

void CAlarmClock::FormatAlarmText()
{
    // Seconds are dropped: 85500 gives "23:45". The five characters and the terminator fit the
    // field of eight.
    std::snprintf(m_szAlarmText, sizeof m_szAlarmText, "%02u:%02u",
                  static_cast<unsigned>(m_dwAlarmTime / 3600 % 24),
                  static_cast<unsigned>(m_dwAlarmTime % 3600 / 60));
}

void CAlarmClock::LookupPages(std::vector<LookupPage>& out) const
{
    out.push_back({m_szLookupPage, {kBell, kAlarmOn, kAlarmOff}});
}

// OnPageReady comes with 0 and displays the pictures that suit the alarm's state; OnButton comes
// with 1 and only changes which of them are visible. The two times are drawn in both cases, with
// the fonts that OnLookupOpen made.
void CAlarmClock::DrawFace(uint32_t refresh)
{
    if (refresh) {
        g_EngineFX.ShowImage(kBell, m_bAlarmOn ? 1 : 0, kMainWindow);
        g_EngineFX.ShowImage(kAlarmOn, m_bAlarmOn ? 1 : 0, kMainWindow);
        g_EngineFX.ShowImage(kAlarmOff, m_bAlarmOn ? 0 : 1, kMainWindow);
        g_EngineFX.RedrawMainWindow();
    } else if (m_bAlarmOn) {
        g_EngineFX.DisplayImage(kBell, kMainWindow, 0, 0, CEngineFX::kAllColumns, 0);
        g_EngineFX.DisplayImage(kAlarmOn, kMainWindow, 0, 0, CEngineFX::kAllColumns, 0);
    } else {
        g_EngineFX.DisplayImage(kAlarmOff, kMainWindow, 0, 0, CEngineFX::kAllColumns, 0);
    }
    g_EngineFX.SetTextStyle(kFaceGreen, 1, 0);
    g_EngineFX.DrawText(g_Timeline.m_szClock, 235, 185, m_hFont72);
    g_EngineFX.DrawText(m_szAlarmText, 286, 124, m_hFont48);
    RepaintMainPage();
}

uint32_t CAlarmClock::UpdateDisplay(uint32_t refresh)
{
    // Done even when the face is not shown, so the text keeps up with the alarm time.
    FormatAlarmText();
    // The face's pictures and text exist only while the face is shown.
    if (m_bSlowedClock && AtLookupPage()) DrawFace(refresh);
    return 1;
}

void CAlarmClock::DeclareImages(PageImages& out) const
{
    out.push_back({m_szLookupPage, kAlarmSet});
}

void CAlarmClock::DeclareControls(PageControls& out) const
{
    out.push_back({m_szLookupPage, kOn, ControlKind::kButton, "", "", "Alarm on/off"});
    out.push_back({m_szLookupPage, kUp, ControlKind::kButton, "", "", "Later"});
    out.push_back({m_szLookupPage, kDown, ControlKind::kButton, "", "", "Earlier"});
}

uint32_t CAlarmClock::OnButton(const char* hotspot)
{
    PageControl control;
    // A hotspot the clock did not declare changes nothing and draws nothing.
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    if (control.hotspot == kOn) {
        m_bAlarmOn = m_bAlarmOn ? 0 : 1;
        // Silenced at once, without waiting for the next Update to find the alarm off.
        if (!m_bAlarmOn && m_bRinging) StopRinging();
    } else if (control.hotspot == kUp) {
        // Wraps past midnight: 85500 + 900 is 86400, which becomes 0.
        m_dwAlarmTime = (m_dwAlarmTime + kAlarmStep) % kDay;
    } else if (control.hotspot == kDown) {
        // The time is unsigned, so a plain subtraction could wrap far beyond a day. From 0 it goes
        // to 85500, from 600 it stops at 0, and from 23400 it goes to 22500.
        if (m_dwAlarmTime == 0) {
            m_dwAlarmTime = kDay - kAlarmStep;
        } else {
            m_dwAlarmTime = m_dwAlarmTime <= kAlarmStep ? 0 : m_dwAlarmTime - kAlarmStep;
        }
    } else {
        return 1;
    }
    UpdateDisplay(1);
    return 1;
}

void CAlarmClock::OnPageLoaded(const char* page)
{
    // Leaving the face by any way but its own return (a hotspot's jump, death) must not leave
    // the game running at the face's rate.
    if (m_bSlowedClock && !(page && plat::EqualsNoCase(page, m_szLookupPage))) OnLookupClose();
    CPaper::OnPageLoaded(page);
    if (m_bBeingCarried) TickFollowsPlayer();
}

void CAlarmClock::OnPageReady(const char* page)
{
    // Pages whose name begins with X, in either case, get this far; UpdateDisplay then draws only
    // if the face is the page shown.
    if (page && plat::AsciiToUpper(page[0]) == 'X') UpdateDisplay(0);
}

void CAlarmClock::OnLookupOpen()
{
    g_Timeline.SetTicksPerGameSec(kFaceMsPerGameSecond);
    // UpdateDisplay draws only while this is set, and OnPageLoaded uses it to tell that the normal
    // rate still has to be restored.
    m_bSlowedClock = 1;
    // Opened again without a close between (the face loaded twice): the fonts are made anew.
    if (m_hFont48) g_EngineFX.DeleteLogicalFont(m_hFont48);
    if (m_hFont72) g_EngineFX.DeleteLogicalFont(m_hFont72);
    g_EngineFX.CreateLogicalFont(kFontFace, 48, &m_hFont48);
    g_EngineFX.CreateLogicalFont(kFontFace, 72, &m_hFont72);
    g_EngineFX.ShowImage(kAlarmSet, m_bAlarmOn ? 1 : 0, kMainWindow);
    // Moved here whether or not the clock is carried, unlike in Refresh and OnPageLoaded.
    TickFollowsPlayer();
}

void CAlarmClock::OnLookupClose()
{
    g_Timeline.SetTicksPerGameSec(kNormalMsPerGameSecond);
    m_bSlowedClock = 0;
    g_EngineFX.DeleteLogicalFont(m_hFont48);
    g_EngineFX.DeleteLogicalFont(m_hFont72);
    // Zeroed so that the next OnLookupOpen does not delete the same fonts a second time.
    m_hFont48 = m_hFont72 = 0;
}

void CAlarmClock::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kClockQuiet, kClockRinging});
}
