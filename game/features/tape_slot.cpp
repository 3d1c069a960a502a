// The tape decks' slot, shared by the tape player and the video recorder.
#include "game/features/tape_slot.h"

#include <cstring>

#include "game/world/game_object.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"

namespace {

constexpr const char kNoTape[] = "none";

}  // namespace

void FillTapeSlot(CGameObj*& tape, char (&name)[kTapeNameSize], CGameObj* object)
{
    tape = object;
    std::memset(name, 0, sizeof name);
    const char* text = object ? object->m_szName : kNoTape;
    std::memcpy(name, text, strnlen(text, sizeof name - 1));
}

bool ReadTapeName(plat::ByteReader& in, char (&name)[kTapeNameSize])
{
    if (!in.ReadBytes(name, sizeof name)) return false;
    name[sizeof name - 1] = '\0';
    return true;
}

CGameObj* FindTape(const char* name)
{
    // "none" is the empty slot, not an object to look for.
    if (!name[0] || plat::EqualsNoCase(name, kNoTape)) return nullptr;
    return g_World.FindGameObject(name);
}

void DeclareTapeDeck(const char* page, const char* tapes, PageControls& out)
{
    out.push_back({page, kDeckPlay, ControlKind::kButton, "", "", "Play"});
    out.push_back({page, kDeckStop, ControlKind::kButton, "", "", "Stop"});
    out.push_back({page, kDeckRewind, ControlKind::kButton, "", "", "Rewind"});
    out.push_back({page, kDeckEject, ControlKind::kButton, "", "", "Eject"});
    // Where the tape lies once in: the eject runs its action to hand the tape back.
    out.push_back({page, kTapeSlot, ControlKind::kDropZone, tapes, "", "Tape"});
    out.push_back({page, kTapeSlotTarget, ControlKind::kUseTarget, tapes, "", "Insert"});
}
