// The engine's memory blocks: zero-filled on allocation, referred to by address.
#pragma once

#include <cstdint>
#include <memory>

// A new zero-filled block of `size` bytes, or null.
void* EngineAlloc(uint32_t size);
// Asked before each EngineAlloc with its size; true makes that allocation fail as if memory
// had run out. Null normally: tests set it to reach the out-of-memory paths.
extern bool (*g_pfnEngineAllocRefused)(uint32_t size);
// Frees a block from EngineAlloc/EngineReAlloc; null is allowed.
void EngineFree(void* block);
// The block resized (contents kept up to the smaller size), or null with the old block
// still valid.
void* EngineReAlloc(void* block, uint32_t size);

// Frees an engine block when it goes out of scope.
struct EngineBlockFree {
    void operator()(void* block) const { EngineFree(block); }
};
using EngineBlockPtr = std::unique_ptr<void, EngineBlockFree>;
