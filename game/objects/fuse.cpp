/*
 * Keeps a fuse and the fuse box holder it sits in in step as the player moves it. The link is
 * m_dwPosition, the box's circuit bits joined with one holder bit, or 0 when loose. Picking up
 * uses it to find and empty the holder, dropping into a holder sets it and fills that holder, and
 * the record carries it between games. The drop key can hand the fuse to the box directly.
 */
#include "game/objects/fuse.h"

#include <cstring>

#include "game/features/fuse_box.h"
#include "game/world/play_state.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// The variant is read with a bound on its field and compared in any case.
bool ShowsBurnt(const CGameObj& object)
{
    return plat::EqualsNoCase(
        {object.m_szVariant, strnlen(object.m_szVariant, sizeof object.m_szVariant)},
        kBurntVariant);
}

CFuse::CFuse(const char* name, uint32_t nameStringId, uint32_t circuitFlags, uint32_t position)
    : CGameObj(name, nameStringId, circuitFlags, 0.2),
      m_dwPosition(position),
      m_dwStartPosition(position)
{
}

uint32_t CFuse::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteU32(m_dwPosition);
    return 1;
}

uint32_t CFuse::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t position = 0;
    // Nothing is applied until the whole record has been read.
    if (!ReadBaseRecord(in, base) || !in.ReadU32(position)) return 0;
    ApplyBaseRecord(base);
    m_dwPosition = position;
    return 1;
}

uint32_t CFuse::OnPickUp()
{
    uint32_t bit = 0;
    // The holder is found through the position, so it must be emptied before the position is
    // cleared below.
    if (CFuseBox* box = FuseBoxAt(m_dwPosition, &bit)) box->EmptyHolder(bit);
    const uint32_t result = CGameObj::OnPickUp();
    m_dwPosition = 0;
    return result;
}

uint32_t CFuse::OnDrop(const char* target)
{
    const uint32_t result = CGameObj::OnDrop(target);
    m_dwPosition = 0;
    // Only a box's holder gives a position: another feature's drop-zone is just the floor.
    auto* box = dynamic_cast<CFuseBox*>(Player().feature ? *Player().feature : nullptr);
    if (!box) return result;
    // The drop-zone: "FUSE", an underscore, then the holder number.
    if (const uint32_t n = FuseHolderNumber(target, 5)) {
        // Holder 3 gives 1 << 2, which is 4, joined with the box's circuit bits.
        m_dwPosition = box->CircuitBits() | 1u << (n - 1);
        box->FillHolder(1u << (n - 1), ShowsBurnt(*this));
    }
    return result;
}

uint32_t CFuse::OnKey(uint32_t key, uint32_t* allowed)
{
    const uint32_t result = CGameObj::OnKey(key, allowed);
    if (key != kObjKeyDrop || !allowed || *Player().holding != this || !*Player().conscious)
        return result;
    auto* box = dynamic_cast<CFuseBox*>(Player().feature ? *Player().feature : nullptr);
    // Set after the base call so that its answer cannot overwrite this one. Only a holder that
    // took the fuse stops the engine's drop.
    if (box && Player().hotspot && box->DropIntoHolder(Player().hotspot)) *allowed = 0;
    return result;
}

void CFuse::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kFuseGood, kBurntVariant});
}
