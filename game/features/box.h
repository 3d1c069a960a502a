// CBox: a door that opens and closes with movies: the club's burnt-open box and the tunnel
// seals. Every seal opens and closes with the others and switches its air flows; the shared
// seals-open flag records which they are in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/feature.h"

class CSite;
class CSpotAvi;

// A box with this flag is a seal.
inline constexpr uint32_t kBoxSeal = 0x10000000;

// The pictures of a box's states, on its page and on the views a seal stands at in the foot of
// its door's frame: open, then shut.
inline constexpr std::array<const char*, 2> kBoxOpenPictures{"i_open", "i_open2"};
inline constexpr std::array<const char*, 2> kBoxClosedPictures{"i_closed", "i_closed2"};
// The four, open first.
inline std::vector<std::string> BoxStatePictures()
{
    std::vector<std::string> pictures(kBoxOpenPictures.begin(), kBoxOpenPictures.end());
    pictures.insert(pictures.end(), kBoxClosedPictures.begin(), kBoxClosedPictures.end());
    return pictures;
}

// A seal's way shut shows as the way's blocked form: the link's hotspot and picture named with a
// 'Y' for its 'L', in the link's place. Empty for no way.
std::string BlockedForm(std::string_view link);

class CBox : public CFeature {
public:
    // The three movies (each may be null) belong to the box from here on.
    CBox(const char* name, uint32_t flags, uint32_t powerMask, const char* page2, uint16_t id,
         uint32_t openAtStart, uint32_t closable, const char* path1, const char* path2,
         CSpotAvi* openMovie, CSpotAvi* closeMovie, CSpotAvi* firstOpenMovie);
    ~CBox() override;

    void Open();
    void Close();

    uint32_t GetSize() override;
    void DeclareImages(PageImages& out) const override;
    // FEATURE_OPEN: 0 closes, anything else opens.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Closed: "locked". Always lets the hotspot's action run.
    uint32_t OnButton(const char* hotspot) override;
    // Anything used on it opens it when closed and closes it when open.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    uint32_t OnMediaStarted(uint32_t handle, uint32_t mediaType) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // Where the player meets it (the views it is the own feature of, or its page when it stands
    // at a site), the door anything may be used on; on its page the way its path hotspot names.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "box"; }
    // Closed, it shuts the way its side-1 path hotspot names ("js_ce7a": the way to CE7A).
    bool ShutsWay(const CPath& path) const override;

    int32_t m_bOpen = 0;
    static constexpr size_t kPathField = 13;  // the longer path hotspot's field
    char m_szPath1[11] = {};                  // path hotspot of side 1, enabled while open
    char m_szPath2[13] = {};                  // path hotspot of side 2
    CSpotAvi* m_pOpenMovie = nullptr;
    CSpotAvi* m_pCloseMovie = nullptr;
    CSpotAvi* m_pFirstOpenMovie = nullptr;  // played while its milestone is not reached
    char m_szPage2[12] = {};
    int32_t m_bOnSide2 = 0;
    int32_t m_bClosable = 0;
    uint32_t m_dwMilestone = 0;  // reached when it is opened; 0 none

private:
    bool IsSeal() const { return (m_dwFlags & kBoxSeal) != 0; }
    bool IsCurrent() const;
    // The path hotspot of the side the site is: the second at the second page's site.
    const char* WayAt(const CSite& site) const;
    // The view of a site this box is the own feature of, while the player stands on it; null
    // elsewhere (its page among them).
    const CSite* ViewShown() const;
    // Every other seal to the state, without movies.
    void SetOtherSeals(int32_t open);
    // A movie released back to its closed state: the panel shows the box again.
    uint32_t MovieReleased(CSpotAvi* movie, uint32_t handle, uint32_t mediaType, const char* sound);
};
