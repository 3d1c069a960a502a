// Local sounds: looped sounds bound to a place, switched on and off by trigger id, that play
// while the player is at their page or site. The world owns them; the kinds' behaviour lives
// with the simulation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CSite;

// A local sound's record in the world section of a saved game: the on flag and the site name.
inline constexpr size_t kLocalWavRecordSize = 15;
inline constexpr size_t kLocalWavSiteField = 11;

class CLocalFX {
public:
    explicit CLocalFX(uint16_t id, int32_t on = 0) : m_wId(id), m_bOn(on ? 1 : 0) {}
    virtual ~CLocalFX() = default;
    CLocalFX(const CLocalFX&) = delete;
    CLocalFX& operator=(const CLocalFX&) = delete;

    virtual uint32_t GetSize() = 0;
    // A record of at most 16 bytes of the world section; Load reads from the slot.
    virtual uint32_t Save(plat::ByteWriter& out) = 0;
    virtual uint32_t Load(plat::ByteReader& slot) = 0;
    virtual void Dump();
    // Switches on and plays when the id is its own.
    virtual void StartById(uint16_t id);
    virtual void Stop();
    // Stop, when the id is its own.
    virtual void StopById(uint16_t id);
    // Follows the player: starts where it may be heard, stops elsewhere. Nothing in the base.
    virtual void Play() {}
    virtual void Silence() {}
    // A game was loaded and kept: the engine dropped every sound of the old one.
    virtual void ForgetEngineMedia() {}

    char m_szName[12] = {};  // the owning feature or object page; empty for rain
    uint16_t m_wId = 0;      // trigger id
    int32_t m_bOn = 0;
    int32_t m_bPlaying = 0;
};

class CLocalWav : public CLocalFX {
public:
    // Mode 1 plays on the owner's page at the page volume and elsewhere at the site at the site
    // volume; mode 2 anywhere at the site at the site volume; any other never. A site that is
    // not found is logged and leaves the sound without one: it then never plays. No hotspot
    // (null) leaves the sound unpositioned.
    CLocalWav(const char* wave, const char* owner, const char* site, uint16_t id, uint16_t mode,
              int32_t pageVolume, int32_t siteVolume, const char* hotspot, int32_t on);

    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Save(plat::ByteWriter& out) override;
    // Refuses a short slot or a site name that finds no site, and then changes nothing. The
    // wave does not play after a load; the next Play starts it.
    uint32_t Load(plat::ByteReader& slot) override;
    void Dump() override;
    void Stop() override;
    void Play() override;
    void Silence() override;
    void ForgetEngineMedia() override;

    char m_szWave[100] = {};
    uint32_t m_hWave = 0xFFFFFFFF;
    uint16_t m_wMode = 0;
    int32_t m_lPageVolume = 0;
    CSite* m_pSite = nullptr;
    int32_t m_lSiteVolume = 0;
    char m_szHotspot[12] = {};

protected:
    // The rain's own constructor: off, no owner, no hotspot.
    CLocalWav(const char* wave, const char* site, uint16_t id, int32_t siteVolume,
              const char* failure);
    void CloseWave();
};

// The rain of a site: while on, its cel counts as raining; while the player is there, the
// engine draws falling rain over the page.
class CRainFX : public CLocalWav {
public:
    CRainFX(const char* wave, const char* site, uint16_t id, int32_t siteVolume);

    uint32_t GetSize() override { return sizeof *this; }
    void Stop() override;
    void Play() override;
    void Silence() override;

    int32_t m_bOverlayStarted = 0;

private:
    void SetCelRaining(bool raining);
    bool PlayerHere() const;
};
