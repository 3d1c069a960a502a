// The slot of the house's tape decks: the object put in and its name as the deck's record
// keeps it, "none" for an empty slot.
#pragma once

#include <cstddef>

#include "game/world/page_controls.h"

namespace plat {
class ByteReader;
}  // namespace plat

class CGameObj;

inline constexpr size_t kTapeNameSize = 11;

// A deck's controls, as its page carries them and its clicks are answered.
inline constexpr char kDeckPlay[] = "bPlay";
inline constexpr char kDeckStop[] = "bStop";
inline constexpr char kDeckRewind[] = "bRew";
inline constexpr char kDeckEject[] = "bEject";
// Where the tape lies once in, and where a held object is put in.
inline constexpr char kTapeSlot[] = "DropSlot";
inline constexpr char kTapeSlotTarget[] = "ySlot";

// The object becomes the tape, its name cut to the field; none empties the slot.
void FillTapeSlot(CGameObj*& tape, char (&name)[kTapeNameSize], CGameObj* object);
// The name field of a record; false when the record is short. The name ends within its field.
bool ReadTapeName(plat::ByteReader& in, char (&name)[kTapeNameSize]);
// The object a saved name stands for; none for an empty name, "none" or a name of no object.
CGameObj* FindTape(const char* name);

// A tape deck's controls on its page: play, stop, rewind and eject, the slot where the tape
// lies, and the slot's target where a tape whose name `tapes` matches is put in.
void DeclareTapeDeck(const char* page, const char* tapes, PageControls& out);
