// The video recorder: a tape put in, played round on the house's screen until it is stopped,
// rewound and handed back.
#include "game/features/video_player.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/device_movie.h"
#include "game/features/own_controls.h"
#include "game/features/tape_slot.h"
#include "game/objects/video_tape.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kVideoPlayerFlags = 0x840;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kMovie = 1;
// Where the house's screen lies on its page.
constexpr int32_t kScreenX = 2330;
constexpr int32_t kScreenY = 411;
constexpr const char kScreenPage[] = "ph1";
constexpr const char kClick[] = "sounds\\features\\click.wav";

void PlayWav(const char* file)
{
    g_EngineFX.PlayWav(file, 0, 0);
}

bool AtFeaturePage()
{
    return plat::AsciiToUpper(g_Self.m_szLocation[0]) == 'F';
}

}  // namespace

CVideoPlayer::CVideoPlayer(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kVideoPlayerFlags, powerMask)
{
}

uint32_t CVideoPlayer::GetSize()
{
    return sizeof *this;
}

uint32_t CVideoPlayer::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteBytes(m_szTape, sizeof m_szTape);
    return 1;
}

uint32_t CVideoPlayer::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    char tape[kTapeNameSize] = {};
    if (!ReadBaseRecord(in, base) || !ReadTapeName(in, tape)) return 0;
    ApplyBaseRecord(base);
    // Only a video tape is ever in the player; any other name leaves it empty.
    FillTapeSlot(m_pTape, m_szTape, dynamic_cast<CVideoTape*>(FindTape(tape)));
    return 1;
}

void CVideoPlayer::Dump() {}

void CVideoPlayer::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (m_pTape || !dynamic_cast<CVideoTape*>(object)) {
        PlayWav("sounds\\features\\vid_doh.wav");
        return;
    }
    FillTapeSlot(m_pTape, m_szTape, object);
    PlayWav("sounds\\features\\vid.wav");
    DropHeldGameObject(kTapeSlot);
    DisplayPanel(1);
}

void CVideoPlayer::DeclareControls(PageControls& out) const
{
    DeclareTapeDeck(m_szName, "video*", out);
}

uint32_t CVideoPlayer::OnButton(const char* hotspot)
{
    const char* name = hotspot ? hotspot : "";
    if (!FindDeclaredControl(*this, name)) return 1;
    if (plat::EqualsNoCase(name, kDeckPlay)) {
        PlayWav(kClick);
        if (m_pTape && !m_bActive) Activate();
    } else if (plat::EqualsNoCase(name, kDeckStop)) {
        PlayWav(kClick);
        m_bRewound = 0;
        if (m_pTape && m_bActive) Deactivate();
    } else if (plat::EqualsNoCase(name, kDeckRewind)) {
        m_bRewound = 1;
        if (m_pTape && m_bActive) {
            PlayWav("sounds\\features\\rewind.wav");
            Deactivate();
        } else {
            PlayWav(kClick);
        }
    } else if (plat::EqualsNoCase(name, kDeckEject)) {
        PlayWav(kClick);
        if (m_pTape) {
            PlayWav("sounds\\features\\eject.wav");
            if (m_bActive) Deactivate();
            FillTapeSlot(m_pTape, m_szTape, nullptr);
            m_bRewound = 1;
            // The slot's own action hands the tape back.
            DoHotspotAction(kTapeSlot, kMainWindow);
            DisplayPanel(1);
        }
    }
    return 1;
}

bool CVideoPlayer::PlayTape()
{
    auto* tape = dynamic_cast<CVideoTape*>(m_pTape);
    // A tape plays round until it is stopped.
    if (!tape || !OpenDeviceMovie(tape->m_szMovieFile, kScreenX, kScreenY, 1)) return false;
    m_hTapeMovie = g_EngineFX.m_hAvi;
    SetAVIMovieOwnerPage(m_hTapeMovie, kScreenPage);
    PlayAVIMovie(m_hTapeMovie, 1);
    return true;
}

void CVideoPlayer::Start()
{
    CFeature::Start();
    if (!PlayTape()) return;
    const auto* tape = dynamic_cast<CVideoTape*>(m_pTape);
    if (tape->m_dwPlayMilestone && g_ProgressLinks.SetMilestone)
        g_ProgressLinks.SetMilestone(tape->m_dwPlayMilestone);
}

void CVideoPlayer::Refresh()
{
    // The world's record carries the running player's power and the milestone: only the
    // picture starts.
    if (m_bRunning) PlayTape();
}

void CVideoPlayer::Stop()
{
    CFeature::Stop();
    if (g_Self.m_pFeature == this) g_bPageChanged = 1;
    g_EngineFX.CloseAvi();
    g_EngineFX.m_hAvi = kNone;
    m_hTapeMovie = kNone;
}

void CVideoPlayer::StartLoadedGame()
{
    m_hTapeMovie = kNone;
    m_hNoise = kNone;
}

uint32_t CVideoPlayer::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType == kMovie && handle != kNone && handle == m_hNoise) m_hNoise = kNone;
    if (mediaType == kMovie && m_bRunning && handle != kNone && handle == m_hTapeMovie) {
        // The engine let the tape go: the player stops as with Stop, so that Play plays it
        // again, and the screen goes back to noise.
        m_hTapeMovie = kNone;
        m_bActive = 0;
        CFeature::Stop();
        DisplayPanel(0);
    }
    return 0;
}

void CVideoPlayer::ShowNoise()
{
    // The noise of an earlier visit is held with its page and plays again there: another would
    // take one more of the engine's few movies at every visit.
    if ((m_bRunning && m_pTape) || g_EngineFX.m_hAvi != kNone || m_hNoise != kNone) return;
    if (g_EngineFX.PlayLoopedAvi("movies\\house\\fph1vid\\noise.avi", kScreenX, kScreenY, 0, 0,
                                 kScreenPage, 1, 0, 0))
        m_hNoise = g_EngineFX.m_hAvi;
}

void CVideoPlayer::DisplayPanel(uint32_t refresh)
{
    if (!AtFeaturePage()) {
        ShowNoise();
        return;
    }
    g_EngineFX.ShowImage("InUse", m_pTape ? 1 : 0, kMainWindow);
    if (refresh) g_EngineFX.RedrawMainWindow();
}

void CVideoPlayer::OnPageJump()
{
    ShowNoise();
}

void CVideoPlayer::OnLeave()
{
    if (m_bRunning && !AtFeaturePage()) Deactivate();
}
