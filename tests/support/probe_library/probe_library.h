// A stand-in game library for the engine's tests: every event function it fills records its
// call and answers from a script. Tests reach its state through the export ProbeGetState.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/event_table.h"
#include "interface/wire_records.h"

struct ProbeEvent {
    uint32_t slot;
    std::string text;     // the first name argument, "" when none
    uint32_t number = 0;  // the first number argument (slot 11: the event's code), 0 when none
    std::string target;   // slot 11: the event's third argument
    uint32_t second = 0;  // the second number argument (slots 31 and 32), 0 when none
    bool nullText = false;  // slot 28: the text came as a null pointer
};

// What slot 32 answers for a saved-game slot 1..20.
struct ProbeSavedSlot {
    uint32_t used = 0;
    bool hasLabel = false;  // false: a null text
    std::string label;
};

// One call of slot 45: copies of both lists as the engine handed them over.
struct ProbeItemStates {
    std::vector<PageItemState> hotspots;
    std::vector<PageItemState> images;
    int32_t window = 0;
    std::string page;
};

struct ProbeState {
    // Results of the slots that answer; slot 0..45.
    uint32_t answers[kEventSlotCount] = {};
    uint32_t mainWindow = 0;
    uint32_t setWindowCalls = 0;
    std::vector<ProbeEvent> events;
    std::vector<ProbeItemStates> itemStates;
    // Slot 29 writes this object name into the engine's 12-byte buffer.
    std::string fruitObject;
    // Slot 25 hands out the lookup path (out4), the palette (out5, 256 entries of four bytes)
    // and the alternate definition's name (out6), each only when not empty.
    std::string crossFadeLookup;
    std::vector<uint8_t> crossFadePalette;
    std::string crossFadeAlternate;
    // Runs inside every event after it is recorded, with the slot and (for slots 2 and 3) the
    // engine's table copy, to send control functions or raise further events.
    std::function<void(uint32_t slot, EventFunctionTable* copy)> inside;
    // Slot 32's answers by saved-game slot (index 1..20).
    ProbeSavedSlot savedSlots[21];
    // When set, slot 14 sends control function 84 (the top menu page) through it on a press
    // of Escape, as the game library does; its result is kept.
    std::function<int32_t(uint32_t code, void* block)> sendControl;
    int32_t lastEscapeResult = -1;
    // Slot 23 appends these bytes to the file it is handed, then answers (0 also when the
    // file cannot be written); slot 24 records the offset it is handed as its number.
    std::string saveBytes;

    void Reset() { *this = ProbeState{}; }
    std::vector<uint32_t> Slots() const
    {
        std::vector<uint32_t> slots;
        for (const ProbeEvent& e : events) slots.push_back(e.slot);
        return slots;
    }
};

extern "C" {
typedef ProbeState* (*ProbeGetStateFn)();
}
inline constexpr char kProbeGetStateExport[] = "ProbeGetState";
