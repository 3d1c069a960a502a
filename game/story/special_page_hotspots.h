// The hotspots the special pages answer by name: a publication must hold them on the page, or
// the click does nothing.
#pragma once

// The intro's information screen: its button to the controls screen, and the start of a game.
inline constexpr const char* kIntroControlsHotspot = "controls";
inline constexpr const char* kIntroStartHotspot = "startgame";
// The last ending page's button to the final movie.
inline constexpr const char* kEndMovieHotspot = "eMovie";
// The page the final movie ends on, where keys work again: Escape opens the menu there.
inline constexpr const char* kPageAfterEndMovie = "eGameEnd_5";
// The player's text window: the intro runs this hotspot of its page, whose action opens the
// text window's popup page (kTopBarPage); the body draws every message there once it opens.
inline constexpr const char* kTopBarHotspot = "xTopBar";
