// The tape player: a tape put in, played, rewound, stopped and handed back.
#include "game/features/dat_player.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/features/tape_slot.h"
#include "game/objects/dat_tape.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kDatPlayerFlags = 0x800;
constexpr uint32_t kNoSound = 0xFFFFFFFF;
constexpr uint32_t kMediaWave = 4;
constexpr const char kClick[] = "sounds\\features\\click.wav";

void PlayWav(const char* file)
{
    g_EngineFX.PlayWav(file, 0, 0);
}

}  // namespace

CDatPlayer::CDatPlayer(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kDatPlayerFlags, powerMask)
{
}

uint32_t CDatPlayer::GetSize()
{
    return 112;
}

uint32_t CDatPlayer::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteBytes(m_szTape, sizeof m_szTape);
    return 1;
}

uint32_t CDatPlayer::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    char tape[kTapeNameSize] = {};
    if (!ReadBaseRecord(in, base) || !ReadTapeName(in, tape)) return 0;
    ApplyBaseRecord(base);
    FillTapeSlot(m_pTape, m_szTape, FindTape(tape));
    return 1;
}

void CDatPlayer::StartLoadedGame()
{
    m_dwSound = kNoSound;
}

void CDatPlayer::Dump() {}

void CDatPlayer::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (m_pTape) {
        PlayWav("sounds\\features\\vid_doh.wav");
        return;
    }
    if (!object) return;
    FillTapeSlot(m_pTape, m_szTape, object);
    PlayWav("sounds\\features\\vid.wav");
    DropHeldGameObject(kTapeSlot);
    DisplayPanel(1);
}

void CDatPlayer::DeclareControls(PageControls& out) const
{
    // It takes any object; only a tape has a sound to play.
    DeclareTapeDeck(m_szName, "*", out);
}

uint32_t CDatPlayer::OnButton(const char* hotspot)
{
    const char* name = hotspot ? hotspot : "";
    PlayWav(kClick);
    if (!FindDeclaredControl(*this, name)) return 1;
    if (plat::EqualsNoCase(name, kDeckPlay)) {
        if (!m_bActive && m_pTape) Activate();
    } else if (plat::EqualsNoCase(name, kDeckRewind)) {
        if (m_pTape && m_bActive) {
            PlayWav("sounds\\features\\rewind.wav");
            Deactivate();
        } else {
            PlayWav(kClick);
        }
    } else if (plat::EqualsNoCase(name, kDeckStop)) {
        if (m_pTape && m_bActive) Deactivate();
    } else if (plat::EqualsNoCase(name, kDeckEject) && m_pTape) {
        if (m_bActive) Deactivate();
        FillTapeSlot(m_pTape, m_szTape, nullptr);
        // The slot's own action hands the tape back.
        DoHotspotAction(kTapeSlot, kMainWindow);
        DisplayPanel(1);
    }
    return 1;
}

void CDatPlayer::PlayTape()
{
    // Only a tape has a sound to play; anything else slotted in stays silent.
    if (auto* tape = dynamic_cast<CDatTape*>(m_pTape)) {
        g_EngineFX.PlayTrackedWav(tape->m_szSoundFile, &m_dwSound, 0, 0);
    }
}

void CDatPlayer::Start()
{
    CFeature::Start();
    PlayTape();
}

void CDatPlayer::Refresh()
{
    // The world's record carries the running player's power: only the sound starts.
    if (m_bRunning && m_dwSound == kNoSound) PlayTape();
}

uint32_t CDatPlayer::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType != kMediaWave || m_dwSound == kNoSound || handle != m_dwSound) return 0;
    m_dwSound = kNoSound;
    // The tape ran out: the player stops as with Stop, so that Play plays it again.
    m_bActive = 0;
    if (m_bRunning) CFeature::Stop();
    return 1;
}

void CDatPlayer::Stop()
{
    CFeature::Stop();
    if (m_dwSound != kNoSound) g_EngineFX.StopWav(m_dwSound);
    m_dwSound = kNoSound;
}

void CDatPlayer::OnLeave()
{
    if (m_bRunning && plat::AsciiToUpper(g_Self.m_szLocation[0]) != 'F') Deactivate();
}

void CDatPlayer::DisplayPanel(uint32_t redraw)
{
    g_EngineFX.ShowImage("InUse", m_pTape ? 1 : 0, kMainWindow);
    if (redraw) g_EngineFX.RedrawMainWindow();
}
