/*
 * Keeps page numbers as a bounded stack in a flat array, with the count marking the next free
 * place.
 */
#include "engine/actions/page_history.h"

#include <algorithm>

TCPageHistory g_PageHistory;

void TCPageHistory::Push(uint32_t pageNumber)
{
    if (m_dwCount == kPageHistorySize) {
        // Entries 1 to 63 move down to 0 to 62, which frees the last place for the new page.
        std::copy(m_adwPages + 1, m_adwPages + kPageHistorySize, m_adwPages);
        --m_dwCount;
    }
    m_adwPages[m_dwCount++] = pageNumber;
}

bool TCPageHistory::Pop(uint32_t* pageNumber)
{
    if (m_dwCount == 0) return false;
    --m_dwCount;
    if (pageNumber) *pageNumber = m_adwPages[m_dwCount];
    return true;
}
