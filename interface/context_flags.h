// EventContextFlags: what the game library may ask of the engine while one of its event
// functions runs. The engine holds one value per running event; refused requests answer
// kCfResultRefused.
#pragma once

#include <cstdint>

using EventContextFlags = uint32_t;

inline constexpr EventContextFlags CF_RESTRICT_NONE = 0;
// Every control function.
inline constexpr EventContextFlags CF_RESTRICT_ALL = 1;
// Control functions that change or read page items, jump, redraw, load or restart.
inline constexpr EventContextFlags CF_RESTRICT_PAGEITEMS = 2;
// Page jumps, hotspot and timed actions, redraws, popups, loading and restarting.
inline constexpr EventContextFlags CF_RESTRICT_PAGECHANGE = 4;
// Page jumps, loading a saved game and restarting.
inline constexpr EventContextFlags CF_RESTRICT_JUMPLOAD = 8;
