#include "engine/base/engine_memory.h"

#include <cstdlib>

bool (*g_pfnEngineAllocRefused)(uint32_t size) = nullptr;

void* EngineAlloc(uint32_t size)
{
    if (g_pfnEngineAllocRefused != nullptr && g_pfnEngineAllocRefused(size)) return nullptr;
    // A zero size still yields a block of its own, so that null always means failure.
    return std::calloc(size == 0 ? 1 : size, 1);
}

void EngineFree(void* block)
{
    std::free(block);
}

void* EngineReAlloc(void* block, uint32_t size)
{
    // realloc to 0 would free the block behind the caller's back.
    return std::realloc(block, size == 0 ? 1 : size);
}
