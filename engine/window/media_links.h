// What the media players need of the windows: the pages and surfaces of windows, the visible
// area, the popups' blits, the main window's refresh after a frame, and the media's part of
// page changes, popups closing and blocking fades.
#pragma once

// Call once the main window and the popups' services exist.
void InstallMediaLinks();
// Whether the engine is active and shown, for every player; the main window's creation
// installs it.
void InstallMediaAppLinks();
