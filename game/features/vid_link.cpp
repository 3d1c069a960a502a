// The video phones: new messages signalled with the phone's effects, browsed and played.
#include "game/features/vid_link.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/features/device_movie.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// Over the screen: the link without power, and a message not yet seen.
constexpr const char* kNoPower = "poweroff";
constexpr const char* kNewMessage = "new";
constexpr const char* kBlank = "blank";

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMovie = 1;
constexpr const char kClubPhone[] = "fce9vidpho";
constexpr const char kNext[] = "bNext";
constexpr const char kPrevious[] = "bPrevious";
constexpr const char kPlay[] = "bPlay";

template <size_t N>
void CopyField(char (&field)[N], const char* text)
{
    // Zero filling first and copying at most N - 1 characters keeps the text terminated: a field
    // of 20 holds 19. A null text leaves the field empty.
    std::memset(field, 0, N);
    if (text) std::memcpy(field, text, strnlen(text, N - 1));
}

// Painted with the option word 1; nonzero when the engine drew it.
uint32_t Paint(const char* image)
{
    return g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 1);
}

}  // namespace

CVidMessage::CVidMessage(const char* movie, const char* name, const char* palette, int32_t x,
                         int32_t y, uint32_t milestone, int32_t seen)
    : m_dwX(x), m_dwY(y), m_dwMilestone(milestone), m_bAvailable(milestone == 0), m_bSeen(seen)
{
    CopyField(m_szMovie, movie);
    CopyField(m_szName, name);
    CopyField(m_szPalette, palette);
}

void CVidMessage::CheckMilestone()
{
    // One shared bit is enough: milestone 4 matches a word of 6. The flag is only ever set here,
    // so a message once available stays so even if the bit is cleared.
    if (m_dwMilestone && g_ProgressLinks.pdwMilestones &&
        (*g_ProgressLinks.pdwMilestones & m_dwMilestone)) {
        m_bAvailable = 1;
    }
}

void CVidMessage::Play(int32_t x, int32_t y, int32_t volume)
{
    // Marked before the movie is opened, so a message whose movie fails to open also stops being
    // new.
    m_bSeen = 1;
    if (!OpenDeviceMovie(m_szMovie, x, y, 0)) return;
    // Only a negative volume is applied; 0 leaves the movie's volume as it is.
    if (volume < 0) SetAVIMovieVolume(g_EngineFX.m_hAvi, volume);
    PlayAVIMovie(g_EngineFX.m_hAvi, 1);
}

CVidLink::CVidLink(const char* name, uint32_t flags, uint32_t powerMask, uint16_t effectId,
                   const char* palette, int32_t x, int32_t y)
    : CFeature(name, flags, powerMask), m_dwX(x), m_dwY(y)
{
    m_wId = effectId;
    CopyField(m_szPalette, palette);
}

CVidLink::~CVidLink() = default;

uint32_t CVidLink::AddMessage(CVidMessage* message)
{
    if (!message) {
        LogLine("VivaGame.dll: CVidLink::AddMessage - pMsg = NULL, %s", m_szName);
        return 0;
    }
    // The list owns the message from here on. The order of adding is both the browsing order and
    // the order of the flags in a save.
    m_messages.emplace_back(message);
    return 1;
}

uint32_t CVidLink::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwCurrent);
    for (const auto& message : m_messages) {
        out.WriteI32(message->m_bAvailable);
        out.WriteI32(message->m_bSeen);
    }
    return 1;
}

uint32_t CVidLink::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t current = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(current)) return 0;
    // The record holds no message count, so the same messages must have been added before loading:
    // three of them mean six values. Reading them all first leaves the phone unchanged when the
    // record is short.
    std::vector<int32_t> flags(m_messages.size() * 2);
    for (int32_t& flag : flags)
        if (!in.ReadI32(flag)) return 0;
    ApplyBaseRecord(base);
    // An index past the list falls back to the first message.
    m_dwCurrent = current < m_messages.size() ? current : 0;
    for (size_t i = 0; i < m_messages.size(); ++i) {
        m_messages[i]->m_bAvailable = flags[2 * i] ? 1 : 0;
        m_messages[i]->m_bSeen = flags[2 * i + 1] ? 1 : 0;
    }
    return 1;
}

bool CVidLink::Unpowered() const
{
    // Only the club's phone can be without power here; for a phone of another name this is false
    // whatever its mask.
    return IsNamed(kClubPhone) && !g_World.IsPowered(kPowerAeb);
}

void CVidLink::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    bool anyNew = false;
    // Going backward leaves the lowest new message as the current one: with 1 and 3 new, 3 is
    // chosen first and then replaced by 1. The loop does not stop at the first find, since each
    // message needs its milestone checked.
    for (size_t i = m_messages.size(); i-- > 0;) {
        CVidMessage& message = *m_messages[i];
        message.CheckMilestone();
        if (message.IsNew()) {
            m_dwCurrent = static_cast<uint32_t>(i);
            anyNew = true;
        }
    }
    // The effects are switched only when the signal changes.
    if (anyNew != (m_bSignalling != 0)) {
        m_bSignalling = anyNew ? 1 : 0;
        g_World.SwitchFX(m_wId, m_bSignalling);
    }
}

void CVidLink::DisplayPanel(uint32_t refresh)
{
    m_bRunning = 1;
    if (Unpowered()) {
        g_EngineFX.ShowImage(kNoPower, 1, kMainWindow);
        return;
    }
    // Also covers a phone with no messages, where index 0 is already out of range.
    if (m_dwCurrent >= m_messages.size()) return;
    const CVidMessage& message = *m_messages[m_dwCurrent];
    if (!refresh) {
        g_EngineFX.ShowImage(message.m_szName, 1, kMainWindow);
        if (message.IsNew()) g_EngineFX.ShowImage(kNewMessage, 1, kMainWindow);
        return;
    }
    Paint(message.m_szName);
    // The mark has to be taken away explicitly, because the message shown before, or this one
    // before it was played, may have left it on the screen.
    if (message.IsNew())
        Paint(kNewMessage);
    else
        g_EngineFX.ShowImage(kNewMessage, 0, kMainWindow);
}

uint32_t CVidLink::NextAvailable(int32_t step) const
{
    const size_t count = m_messages.size();
    for (size_t k = 1; k <= count; ++k) {
        // With four messages and current 1, forward tries 2, 3, 0, 1 and back tries 0, 3, 2, 1.
        // Adding count - k instead of subtracting k keeps the unsigned sum from going below zero.
        // With no messages the loop never runs, so there is no remainder by zero.
        const size_t i = (m_dwCurrent + (step > 0 ? k : count - k)) % count;
        if (m_messages[i]->m_bAvailable) return static_cast<uint32_t>(i);
    }
    return m_dwCurrent;
}

void CVidLink::DeclareImages(PageImages& out) const
{
    out.push_back({m_szName, kNoPower});
    out.push_back({m_szName, kNewMessage});
    // The screen shows each message's still, and goes blank while one plays.
    out.push_back({m_szName, kBlank});
    for (const auto& message : m_messages)
        if (message) out.push_back({m_szName, message->m_szName});
}

void CVidLink::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kNext, ControlKind::kButton, "", "", "Next"});
    out.push_back({m_szName, kPrevious, ControlKind::kButton, "", "", "Previous"});
    out.push_back({m_szName, kPlay, ControlKind::kButton, "", "", "Play"});
}

uint32_t CVidLink::OnButton(const char* hotspot)
{
    // The click comes before the power check, so a phone without power still clicks but does
    // nothing else.
    g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
    if (Unpowered()) return 1;
    // The index is brought into range and an empty list turned away before anything below uses
    // m_dwCurrent.
    if (m_dwCurrent >= m_messages.size()) m_dwCurrent = 0;
    if (m_messages.empty()) return 1;
    if (!hotspot || !FindDeclaredControl(*this, hotspot)) return 1;
    const char* name = hotspot;
    if (plat::EqualsNoCase(name, kNext) || plat::EqualsNoCase(name, kPrevious)) {
        m_dwCurrent = NextAvailable(plat::EqualsNoCase(name, kNext) ? 1 : -1);
        g_EngineFX.StopAvi();
        DisplayPanel(1);
    } else if (plat::EqualsNoCase(name, kPlay)) {
        // The movie before is stopped and closed, and its handle set to none, before Play opens
        // the next one.
        g_EngineFX.StopAvi();
        g_EngineFX.CloseAvi();
        g_EngineFX.m_hAvi = 0xFFFFFFFF;
        // A blank that fails to paint is only logged; the message plays all the same.
        if (!Paint(kBlank)) LogLine("test: %d", static_cast<int>(GetLastControlError()));
        m_messages[m_dwCurrent]->Play(m_dwX, m_dwY, 0);
    }
    return 1;
}

uint32_t CVidLink::OnMediaReleased(uint32_t, uint32_t mediaType)
{
    // The handle is not compared, so the end of any movie reported here brings the still back,
    // without the "new" mark if the message has been played. Returning 0 does not depend on the
    // media type.
    if (mediaType == kMovie) DisplayPanel(1);
    return 0;
}

void CVidLink::OnResume()
{
    DisplayPanel(1);
}
