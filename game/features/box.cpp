// The boxes and seals: opening and closing with their movies, their panel and how they look
// from a distance.
#include "game/features/box.h"

#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/feature_site.h"
#include "game/features/own_controls.h"
#include "game/features/seals.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// The club's box seen open from a club site's view, until it is mended.
constexpr const char* kClubBoxOpen = "fce7box_o";

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kWave = 4;
// Once reached, the club box no longer shows burnt open from a distance.
constexpr uint32_t kClubBoxMended = 0x10000000;

// Clears the whole field, then copies at most N - 1 characters, so the text stays terminated.
// Longer text is cut and null leaves the field empty.
template <size_t N>
void CopyField(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (text) std::strncpy(field, text, N - 1);
}

void Enable(const char* hotspot, uint32_t enabled)
{
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

void Show(const char* image, uint32_t visible)
{
    g_EngineFX.ShowImage(image, visible, kMainWindow);
}

// An unset link reads as no milestone reached, so a first-opening movie still counts as due.
uint32_t Milestones()
{
    return g_ProgressLinks.pdwMilestones ? *g_ProgressLinks.pdwMilestones : 0;
}

// The door used with a held object: whatever it is, it opens or closes the box.
const char* const kDoor = "yDoor";

// The cast is unchecked: the feature handed in must be a CBox. Both uses below pass the box
// itself. Only m_szPath1 is compared, not the way on the second side.
bool Guards(const CFeature& feature, const CPath& path)
{
    return WayHotspotLeadsAlong(feature, static_cast<const CBox&>(feature).m_szPath1, path);
}

// True only when the movie exists, opens and plays. On false, Open draws the panel at once, as no
// movie end will come to do it.
bool Starts(CSpotAvi* movie)
{
    return movie && movie->Open() && movie->Play();
}

// The blocked form of the way a path field names, in capitals as the page names it.
std::string ShownBlockedForm(const char* link)
{
    return BlockedForm(plat::AsciiUpper(plat::FieldText(link, CBox::kPathField)));
}

}  // namespace

// Replaces the first character with 'Y' and keeps the rest: "L_CE7CE7A" becomes "Y_CE7CE7A". An
// empty link stays empty, which callers take as no blocked form.
std::string BlockedForm(std::string_view link)
{
    std::string blocked(link);
    if (!blocked.empty()) blocked[0] = 'Y';
    return blocked;
}

// The box takes ownership of the three movies and deletes them in its destructor, so no movie may
// be shared between boxes. Each of them may be null.
CBox::CBox(const char* name, uint32_t flags, uint32_t powerMask, const char* page2, uint16_t id,
           uint32_t openAtStart, uint32_t closable, const char* path1, const char* path2,
           CSpotAvi* openMovie, CSpotAvi* closeMovie, CSpotAvi* firstOpenMovie)
    : CFeature(name, flags, powerMask),
      m_pOpenMovie(openMovie),
      m_pCloseMovie(closeMovie),
      m_pFirstOpenMovie(firstOpenMovie)
{
    m_wId = id;
    m_bOpen = openAtStart ? 1 : 0;
    m_bClosable = closable ? 1 : 0;
    CopyField(m_szPath1, path1);
    CopyField(m_szPath2, path2);
    CopyField(m_szPage2, page2);
}

CBox::~CBox()
{
    // Deleting a movie effect leaves its movie to the engine.
    delete m_pOpenMovie;
    delete m_pCloseMovie;
    delete m_pFirstOpenMovie;
}

bool CBox::IsCurrent() const
{
    return g_Self.m_pFeature == this;
}

// Sets the state and air flows of the other seals directly. Calling their Open or Close instead
// would come back here from each seal and never end.
void CBox::SetOtherSeals(int32_t open)
{
    for (CFeature* feature : g_World.m_features) {
        auto* seal = dynamic_cast<CBox*>(feature);
        if (!seal || seal == this || !seal->IsSeal()) continue;
        seal->m_bOpen = open;
        g_World.SetAirFlowsOn(seal->m_wId, open ? 1 : 0);
    }
}

void CBox::Open()
{
    m_bOpen = 1;
    g_World.SetAirFlowsOn(m_wId, 1);
    WithdrawShutWayWords();
    if (IsCurrent()) {
        // Read before the milestone is set further down; the other way round, the first-opening
        // movie would never be chosen.
        const bool first = m_dwMilestone && !(Milestones() & m_dwMilestone) && m_pFirstOpenMovie;
        // With a movie running, the panel waits for OnMediaReleased, so the open picture does not
        // appear before the movie has ended.
        if (!Starts(first ? m_pFirstOpenMovie : m_pOpenMovie)) DisplayPanel(1);
    }
    if (m_dwMilestone && g_ProgressLinks.SetMilestone) g_ProgressLinks.SetMilestone(m_dwMilestone);
    if (IsSeal()) {
        // One flag stands for all the seals, which open and close together.
        g_bSealsOpen = 1;
        SetOtherSeals(1);
    }
}

void CBox::Close()
{
    m_bOpen = 0;
    g_World.SetAirFlowsOn(m_wId, 0);
    if (IsCurrent()) {
        bool shown = false;
        if (m_pCloseMovie && m_pCloseMovie->Open()) {
            // The way is switched off before the movie plays, because the panel that would
            // otherwise do it is drawn only once the movie is released.
            Enable(m_szPath1, 0);
            // A movie that opens but does not play leaves this false, so the panel is still drawn
            // below.
            shown = m_pCloseMovie->Play() != 0;
        }
        if (!shown) DisplayPanel(1);
    }
    if (IsSeal()) {
        g_bSealsOpen = 0;
        SetOtherSeals(0);
    }
}

// The site named by m_szPage2 gets the second path, any other site the first. DisplayPanel makes
// the same choice from the player's location.
const char* CBox::WayAt(const CSite& site) const
{
    return plat::EqualsNoCase(site.m_szName, m_szPage2) ? m_szPath2 : m_szPath1;
}

// Null when the player is at none of the sites that have this box as their feature; DisplayPanel
// then leaves the blocked way alone.
const CSite* CBox::ViewShown() const
{
    for (const CSite* site : g_World.m_sites) {
        if (site && site->m_pFeature == this && g_Self.IsAtPage(site->m_szName)) return site;
    }
    return nullptr;
}

void CBox::DeclareImages(PageImages& out) const
{
    // Shown from a club site ('C'), where this box stands.
    const std::string view = SiteViewOf(*this);
    if (!view.empty() && plat::AsciiToUpper(view[0]) == 'C') out.push_back({view, kClubBoxOpen});
    // Whether the seal is open, read where the player facing its door looks.
    for (const CSite* site : g_World.m_sites) {
        if (!site || site->m_pFeature != this) continue;
        for (const std::string& image : BoxStatePictures())
            out.push_back({site->m_szName, image, kDoor, PictureOf::kWay});
    }
}

uint32_t CBox::GetSize()
{
    return 152;
}

uint32_t CBox::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_OPEN) return CFeature::SetParameter(id, intValue, doubleValue);
    // Any nonzero value opens, with everything that Open brings: movie, milestone and the other
    // seals.
    if (intValue) {
        Open();
    } else {
        Close();
    }
    return 1;
}

uint32_t CBox::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_OPEN) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outInt) return 0;
    *outInt = static_cast<uint32_t>(m_bOpen);
    return 1;
}

uint32_t CBox::Save(plat::ByteWriter& out)
{
    // Load reads in this same order: base record, own state, shared seal flag. The flag is written
    // with each box, so the last box loaded decides it.
    CFeature::Save(out);
    out.WriteI32(m_bOpen);
    out.WriteU32(g_bSealsOpen);
    return 1;
}

uint32_t CBox::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t open = 0, sealsOpen = 0;
    // Everything is read into locals first, so a record that ends early returns 0 without changing
    // the box or the seal flag.
    if (!ReadBaseRecord(in, base) || !in.ReadU32(open) || !in.ReadU32(sealsOpen)) return 0;
    ApplyBaseRecord(base);
    // The field is set directly; going through Open or Close could play a movie and would carry a
    // seal's state over to the others.
    m_bOpen = open ? 1 : 0;
    g_bSealsOpen = sealsOpen ? 1 : 0;
    return 1;
}

// The hotspot is ignored: a press on a shut box only says that it is locked. Opening goes through
// OnApply or SetParameter.
uint32_t CBox::OnButton(const char*)
{
    if (!m_bOpen) ShowMessage(kMsgLocked);
    return 1;
}

void CBox::OnApply(CGameObj*, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (m_bOpen) {
        Close();
    } else {
        Open();
    }
}

void CBox::DeclareControls(PageControls& out) const
{
    for (const CSite* site : g_World.m_sites) {
        if (!site || site->m_pFeature != this) continue;
        out.push_back({site->m_szName, kDoor, ControlKind::kUseTarget, "*", "", "Door"});
        // Its way shut takes a held object as its door does.
        const std::string blocked = ShownBlockedForm(WayAt(*site));
        // A box without a path on this side has an empty blocked form and declares no control for
        // it.
        if (!blocked.empty())
            out.push_back(
                {site->m_szName, blocked, ControlKind::kUseTarget, "*", "", "Blocked way"});
    }
    // The controls below belong to the page named after the box itself and are declared only when
    // the box has a site view.
    if (SiteViewOf(*this).empty()) return;
    out.push_back({m_szName, kDoor, ControlKind::kUseTarget, "*", "", "Door"});
    const std::string way = GuardedLink(*this, &Guards);
    if (!way.empty())
        out.push_back({m_szName, m_szPath1, ControlKind::kPageLink, "", way, "Through"});
}

bool CBox::ShutsWay(const CPath& path) const
{
    return !m_bOpen && Guards(*this, path);
}

void CBox::DisplayPanel(uint32_t redraw)
{
    // The side is worked out afresh at each drawing, since the same box can be seen from two
    // pages.
    m_bOnSide2 = plat::EqualsNoCase(g_Self.m_szLocation, m_szPage2) ? 1 : 0;
    const char* path = m_bOnSide2 ? m_szPath2 : m_szPath1;
    const uint32_t open = m_bOpen ? 1 : 0;
    Enable(path, open);
    Enable("b_open", !open);
    // An open box that cannot be closed has its way on and "b_open", "b_close" and "yDoor" all
    // off, so nothing on the panel offers to shut it.
    Enable("b_close", open && m_bClosable);
    if (open && !m_bClosable) Enable("yDoor", 0);
    for (const char* image : kBoxOpenPictures) Show(image, open);
    for (const char* image : kBoxClosedPictures) Show(image, !open);
    // On the view it stands at, the way a shut seal keeps shut shows blocked where the way lies,
    // and a click there says why.
    if (ViewShown()) {
        const std::string blocked = ShownBlockedForm(path);
        if (!blocked.empty()) {
            Enable(blocked.c_str(), !open);
            Show(blocked.c_str(), !open);
        }
    }
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CBox::DisplayInDistance(const char* location, uint32_t)
{
    // Only locations whose name starts with 'C', in either case, show the box from afar.
    if (!location || plat::AsciiToUpper(location[0]) != 'C') return;
    if (m_bOpen) {
        if (!(Milestones() & kClubBoxMended)) {
            g_EngineFX.DisplayImage(kClubBoxOpen, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
        }
        // The box's hotspot and the way's link are opposites: open, the link takes the clicks;
        // shut, the box does.
        Enable("fce7box", 0);
        Enable("l_ce7ce7a", 1);
        // The way's blocked form, lit while the box kept it shut, would take its clicks.
        Enable("y_ce7ce7a", 0);
    } else {
        Enable("fce7box", 1);
        Enable("l_ce7ce7a", 0);
    }
}

uint32_t CBox::OnMediaStarted(uint32_t handle, uint32_t mediaType)
{
    // Open and Close set m_bOpen before they start a movie, so the state already tells which movie
    // a start can belong to.
    if (!m_bOpen) return m_pCloseMovie ? m_pCloseMovie->OnStarted(handle, mediaType) : 0;
    if (m_pOpenMovie) {
        // The ordinary movie is asked first; only if it does not claim the handle is the
        // first-opening one tried.
        if (uint32_t claimed = m_pOpenMovie->OnStarted(handle, mediaType)) return claimed;
    }
    return m_pFirstOpenMovie ? m_pFirstOpenMovie->OnStarted(handle, mediaType) : 0;
}

// Returns 0 when the movie does not claim the handle, so the caller can try another.
uint32_t CBox::MovieReleased(CSpotAvi* movie, uint32_t handle, uint32_t mediaType,
                             const char* sound)
{
    if (!movie || !movie->OnReleased(handle, mediaType)) return 0;
    // The release of a wave is claimed but draws nothing. The panel is drawn only if the box is
    // still the player's feature, as the player may have left during the movie.
    if (mediaType != kWave && IsCurrent()) {
        if (sound) g_EngineFX.PlayWav(sound, 0, 0);
        DisplayPanel(1);
    }
    return 1;
}

uint32_t CBox::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (!m_bOpen) return MovieReleased(m_pCloseMovie, handle, mediaType, nullptr);
    // Only the ordinary opening movie of this one box ends with the sound; the closing and
    // first-opening movies pass null.
    const char* burnt = IsNamed("fce7box") ? "sounds\\features\\burndoor.wav" : nullptr;
    if (MovieReleased(m_pOpenMovie, handle, mediaType, burnt)) return 1;
    return MovieReleased(m_pFirstOpenMovie, handle, mediaType, nullptr);
}
