// A stand-in game library for the engine's tests: every event function it fills records its
// call and answers from a script. Tests reach its state through the export ProbeGetState.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interface/event_table.h"
#include "interface/wire_records.h"

struct ProbeEvent {
    uint32_t slot;
    std::string text;       // the first name argument, "" when none
    uint32_t number = 0;    // the first number argument (slot 11: the event's code), 0 when none
    std::string target;     // slot 11: the event's third argument
    uint32_t second = 0;    // the second number argument (slots 31 and 32), 0 when none
    bool nullText = false;  // slot 28: the text came as a null pointer
    // Slot 26: the values handed over (slot 27 records its id as `number` and nothing here).
    int32_t intValue = 0;
    double realValue = 0.0;
};

// What slot 19 answers for a query code: its result and the text it writes.
struct ProbeConsoleAnswer {
    uint32_t result = 0;
    std::string text;
};

// What slot 27 answers for a feature name ("" for a null name) and parameter id, and what slot
// 26 answers when told to set it.
struct ProbeFeatureValue {
    uint32_t result = 0;
    int32_t intValue = 0;
    double realValue = 0.0;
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
    // Slot 15 refuses this key's release (pass on := 0), as a held object refuses 'S'; 0: none.
    uint32_t refusedKeyUp = 0;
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
    // Slot 19's answers by query code (a code not listed answers the slot's entry of `answers`
    // and writes nothing).
    std::map<uint32_t, ProbeConsoleAnswer> consoleAnswers;
    // Slots 26 and 27 by feature name and parameter id (SetFeature); one not listed answers the
    // slot's entry of `answers` and leaves the out-values alone. A set that succeeds stores its
    // values, so a later get reads them back. (A list, not a map keyed by pairs: that would
    // make the library impossible to unload, and tests rely on a fresh one after each unload.)
    struct FeatureEntry {
        std::string feature;
        uint32_t id = 0;
        ProbeFeatureValue value;
    };
    std::vector<FeatureEntry> featureValues;
    ProbeFeatureValue* FindFeature(const std::string& feature, uint32_t id)
    {
        for (FeatureEntry& e : featureValues)
            if (e.feature == feature && e.id == id) return &e.value;
        return nullptr;
    }
    void SetFeature(const std::string& feature, uint32_t id, ProbeFeatureValue value)
    {
        if (ProbeFeatureValue* found = FindFeature(feature, id)) {
            *found = value;
        } else {
            featureValues.push_back({feature, id, value});
        }
    }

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
