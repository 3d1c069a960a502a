// CVidLink and CVidMessage: the video phones of the house and the club, each holding recorded
// messages that become available as the game reaches their milestones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/feature.h"

class CVidMessage {
public:
    // A milestone of 0 makes the message available from the start.
    CVidMessage(const char* movie, const char* name, const char* palette, int32_t x, int32_t y,
                uint32_t milestone, int32_t seen);

    // Marks it seen and plays its movie once as the library's current movie.
    void Play(int32_t x, int32_t y, int32_t volume);
    // Available once its milestone bit is in the game's milestone word.
    void CheckMilestone();
    bool IsNew() const { return m_bAvailable && !m_bSeen; }

    int32_t m_dwX = 0;
    int32_t m_dwY = 0;
    char m_szMovie[100] = {};
    char m_szName[20] = {};  // also the image shown for it on the phone's page
    char m_szPalette[100] = {};
    uint32_t m_dwMilestone = 0;
    int32_t m_bAvailable = 0;
    int32_t m_bSeen = 0;
};

class CVidLink : public CFeature {
public:
    // Messages play at (x, y); the effects signal a new message.
    CVidLink(const char* name, uint32_t flags, uint32_t powerMask, uint16_t effectId,
             const char* palette, int32_t x, int32_t y);
    ~CVidLink() override;

    // Takes the message over; a missing one is logged and refused.
    uint32_t AddMessage(CVidMessage* message);

    // The current index, then each message's available and seen flags, follow the base record.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Its buttons: the next and the previous message, and play.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "video phone"; }
    void DeclareImages(PageImages& out) const override;
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    void OnResume() override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;

    char m_szPalette[100] = {};
    uint32_t m_dwCurrent = 0;
    std::vector<std::unique_ptr<CVidMessage>> m_messages;
    int32_t m_dwX = 0;
    int32_t m_dwY = 0;
    int32_t m_bSignalling = 0;

private:
    // The club's phone works only on the club's circuit.
    bool Unpowered() const;
    // The next available message after the current one going forward or back, wrapping; the
    // current one when none is available.
    uint32_t NextAvailable(int32_t step) const;
};
