// CPath: a one-way way from its site to a destination site, walked as a journey through a
// link page. A site owns its paths.
#pragma once

#include <cstdint>

#include "platform/base/reader.h"
#include "platform/base/writer.h"

class CSite;

class CPath {
public:
    CPath() = default;
    // The destination is looked up among the world's sites; an unknown name is logged and the
    // path has none.
    CPath(CSite* site, const char* destination, int32_t viewX, const char* linkName,
          uint32_t journeyFlags, uint32_t displayFlags, double length);
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // The journey's arrival, stepped by the idle event; nonzero while it wants more idle calls.
    uint32_t Arrive();

    // The display flag word, the only part of a path a saved game keeps.
    void Save(plat::ByteWriter& w) const;
    bool Load(plat::ByteReader& r);
    // The energy a walk of the length costs with the weight carried.
    static double GetEnergyCost(double length, double weightCarried);

    CSite* m_pSite = nullptr;
    CSite* m_pDestination = nullptr;
    int32_t m_nViewX = 0;
    char m_szImage[12] = {};  // the link name, "L_" + origin + destination
    // Bit 31: closed; the others fixed by the world set-up.
    uint32_t m_dwDisplayFlags = 0;
    uint32_t m_dwJourneyFlags = 0;
    double m_dLength = 0.0;
    uint32_t m_hMedia1 = 0xFFFFFFFF;
    uint32_t m_hMedia2 = 0xFFFFFFFF;
};
