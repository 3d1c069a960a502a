// CGameObj: the base of every object the player can carry. The world owns every object; the
// engine reports each move of one to the library, which turns it into one of the operations
// below.
#pragma once

#include <cstdint>

#include "game/core/engine_calls.h"

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

// GameObjectInfo words: the removed flag at byte 24, the drop zone at byte 44.
inline constexpr size_t kGameObjectInfoRemoved = 24 / 4;
inline constexpr size_t kGameObjectInfoDropZone = 44 / 4;

class CGameObj {
public:
    // The name is cut to 11 characters.
    CGameObj(const char* name, uint32_t nameStringId, uint32_t flags, double weight);
    virtual ~CGameObj() = default;
    CGameObj(const CGameObj&) = delete;
    CGameObj& operator=(const CGameObj&) = delete;

    // One record of at most 64 bytes of the world section; Load reads from the slot.
    virtual uint32_t Save(plat::ByteWriter& out) = 0;
    virtual uint32_t Load(plat::ByteReader& slot) = 0;
    virtual void Refresh() = 0;
    virtual void Dump() = 0;
    virtual void Update(uint32_t now) = 0;
    virtual void Deselect() = 0;
    virtual void Destroy() = 0;
    virtual void Describe() = 0;
    virtual void OnUse() = 0;
    virtual void OnStash() = 0;
    virtual void OnBeforeUnstash() = 0;
    virtual void OnUnstash() = 0;
    virtual void OnBeforePickUp() = 0;
    virtual void OnPickUp() = 0;
    virtual void OnDrop(const char* target) = 0;
    virtual void OnWear() = 0;
    virtual void OnTakeOff() = 0;
    virtual void UseOn(const char* target) = 0;
    // Allows or refuses Space, 'D' and 'S' through passOn.
    virtual void OnKey(uint32_t key, uint32_t* passOn) = 0;
    virtual void UpdateDisplay(uint32_t redraw) = 0;
    virtual uint32_t OnButton(const char* hotspot) = 0;
    virtual void OnRightButton() = 0;
    virtual void OnHotspot(const char* hotspot) = 0;

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    // Asks the engine to show the variant (control function 70) and keeps its name (up to 10
    // characters) when the engine agrees. Nonzero on success.
    uint32_t SetVariant(const char* variant, int32_t flag);

    char m_szName[12] = {};
    uint32_t m_nNameStringID = 0;
    // Bit 8: redrawn by the timer while held; bit 10: guards against the creature; bit 19:
    // blocks drop-zone hotspots while held; bit 20: the empty-extinguisher sound; bit 25: sent
    // home outside "ce7"; bit 29: edible.
    uint32_t m_dwFlags = 0;
    double m_dWeight = 0.0;
    int32_t m_bExists = 1;
    char m_szVariant[11] = {};
};

// Whether the engine reports the object lying in a drop zone of the page (control functions 14
// and 16); a zone the engine refuses lies on no page. The object's record goes to info when
// given.
bool GameObjectLiesOn(const char* object, const char* page, GameObjectInfo* info = nullptr);
