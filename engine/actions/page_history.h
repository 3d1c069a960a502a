// The pages left by page jumps, newest last, for the go-back action.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPageHistorySize = 64;

class TCPageHistory {
public:
    void Clear() { m_dwCount = 0; }
    // Appends a page number; when full, the oldest entry makes room.
    void Push(uint32_t pageNumber);
    // Removes the newest entry into *pageNumber (may be null); false when empty.
    bool Pop(uint32_t* pageNumber);

    uint32_t Count() const { return m_dwCount; }

private:
    uint32_t m_dwCount = 0;
    uint32_t m_adwPages[kPageHistorySize] = {};
};

// Cleared at start-up, when a saved game is loaded and when a new game starts.
extern TCPageHistory g_PageHistory;
