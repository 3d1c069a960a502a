// Control-function codes: what the game library asks of the engine. The library sends each
// request as one synchronous message to the engine's main window.
#pragma once

#include <cstdint>

// The message that carries a control function: wParam (uintptr_t) holds the code, lParam
// (intptr_t) the address of a ControlFunctionBlock, or for the codes marked "lParam" below a
// plain value or a text/buffer address. The message result is a ControlFunctionResult.
inline constexpr uint32_t kControlFunctionMessage = 0x8000;

inline constexpr uint32_t kFirstControlFunctionCode = 1;
// 111 is this project's own (see its code below).
inline constexpr uint32_t kLastControlFunctionCode = 112;

enum ControlFunctionCode : uint32_t {
    kCfSetControlTimer = 1,            // lParam = seconds between timer events; 0 stops them
    kCfQuitEngine = 2,                 // lParam 0: fade to black and close the engine
    kCfSetHotspotState = 3,            // enable or disable a hotspot (or every hotspot of a prefix)
    kCfSetTimedActionState = 4,        // enable or disable a timed action
    kCfGotoPage = 5,                   // jump the main window to a page
    kCfDoHotspotAction = 6,            // run a hotspot's action as a click would
    kCfDoTimedAction = 7,              // run a timed action's action now
    kCfEngineMessage = 8,              // lParam = text shown to the user
    kCfEngineLog = 9,                  // lParam = text written to the engine log
    kCfDisplayImage = 10,              // draw a named image of a page
    kCfSetImageVisibility = 11,        // mark an image visible or hidden without redrawing
    kCfGetGameObjectCount = 12,        // number of game objects
    kCfGetGameObjectName = 13,         // name of the game object with a given number
    kCfGetGameObjectInfo = 14,         // data record of a named game object
    kCfGetDropZoneCount = 15,          // number of drop-zones
    kCfGetDropZoneInfo = 16,           // page, hotspot and occupant of a drop-zone
    kCfGetHotspotInfo = 17,            // name of a page's hotspot by index
    kCfSetGameObjectProperty = 18,     // set a game object's "weight" or "usagecount"
    kCfDebugTrace = 19,                // accepted and ignored
    kCfLoadWaveSound = 20,             // load a wave sound; handle out
    kCfPlayWaveSound = 21,             // play a wave sound
    kCfStopWaveSound = 22,             // stop a wave sound
    kCfIsWaveSoundPlaying = 23,        // whether a wave sound plays
    kCfSetWaveSoundProperty = 24,      // set a wave sound's property (volume, pan, frequency)
    kCfReleaseWaveSound = 25,          // free a wave sound
    kCfChangePalette = 26,             // change the palette at once or in timed steps
    kCfGetDataDirectory = 27,          // lParam = buffer that receives the data directory
    kCfGetPalette = 28,                // copy the current palette
    kCfFadePaletteToColour = 29,       // fade the palette toward a colour
    kCfEndCaptureMode = 30,            // accepted and ignored: the engine has no capture mode
    kCfOpenSpriteAnimation = 31,       // open a sprite animation; handle out
    kCfPlaySpriteAnimation = 32,       // play a sprite animation
    kCfStopSpriteAnimation = 33,       // stop a sprite animation
    kCfIsSpriteAnimationPlaying = 34,  // whether a sprite animation plays
    kCfCloseSpriteAnimation = 35,      // close a sprite animation
    kCfFadePaletteToTarget = 36,       // fade the palette toward a target palette
    kCfGetHotspotDropZone = 37,        // drop-zone of a main-page hotspot
    kCfRemoveGameObject = 38,          // take a game object out of play
    kCfPositionSoundAtHotspot = 39,    // place a wave sound at a hotspot or page x, or centre it
    kCfRedrawMainWindow = 40,          // lParam 0: redraw the main page
    kCfOpenAVIMovie = 41,              // open an AVI movie; handle out
    kCfPlayAVIMovie = 42,              // play an AVI movie
    kCfStopAVIMovie = 43,              // stop an AVI movie
    kCfIsAVIMoviePlaying = 44,         // whether an AVI movie plays
    kCfCloseAVIMovie = 45,             // close an AVI movie
    kCfShowGameObjects = 46,           // show or hide the carried objects
    kCfGetViewDirection = 47,  // page width, compass origin and centre x of a panoramic main page
    kCfChangeGameObjectHoldingImagesGroup = 48,  // choose a game object's holding-images group
    kCfReplaceGameObjectImage = 49,  // replace one image of a game object by another object's image
    kCfStartParticleOverlay = 50,    // start the particle overlay with three colours
    kCfStopParticleOverlay = 51,     // lParam 0: stop the particle overlay
    kCfSaveGame = 52,                // save the game to a file
    kCfLoadGame = 53,                // load the game from a file
    kCfSetSpriteAnimationVisibleWidth = 54,  // set how many columns of a sprite animation show
    kCfSetAVIMovieTransparentColour =
        55,  // set a movie's transparent colour (value in the last pointer field)
    kCfAddRemoveFontResource = 56,        // add or remove a font file
    kCfCreateDeleteLogicalFont = 57,      // create or delete a logical font
    kCfGetEngineWindowDC = 58,            // device context of a window's page surface
    kCfReleaseEngineWindowDC = 59,        // release a device context from code 58
    kCfClearWindow = 60,                  // fill a window with a palette index
    kCfSetAVIMovieVolume = 61,            // set a movie's volume
    kCfPanMainView = 62,                  // pan the main view along a list of moves
    kCfSetAVIMovieOwnerPage = 63,         // bind a movie to a page
    kCfShowPageCursor = 64,               // show or hide the page cursor
    kCfSetAVIMovieDoubleHeight = 65,      // show a movie at double height
    kCfEnableAVIMovieSaveUnder = 66,      // keep the area under a movie
    kCfSetAVIMovieSynth = 67,             // draw a movie over the main window's view
    kCfNoOp68 = 68,                       // accepted and ignored
    kCfRestoreFruitGameObject = 69,       // bring a fruit game object back
    kCfChangeGameObjectVariation = 70,    // change a game object's variation
    kCfPlayHeldGameObjectAnimation = 71,  // play an animation of the held game object
    kCfDropHeldGameObject = 72,           // drop the held game object
    kCfRepaintMainPage = 73,              // lParam 0: repaint the main page
    kCfOpenSimStatusWindow = 74,          // open the sim-status window on a page
    kCfShowSimStatusWindow = 75,          // show or hide the sim-status window
    kCfGetReleaseSimStatusDC = 76,        // get or release the sim-status window's device context
    kCfDisplaySimStatusImage = 77,        // draw an image in the sim-status window
    kCfCloseSimStatusWindow = 78,         // close the sim-status window
    kCfSetAVIMovieRestoreAreaFlags = 79,  // whether a movie restores its area at start and end
    kCfBeginTextEntry = 80,               // begin a typed-text entry
    kCfFinishTextEntry = 81,              // finish a typed-text entry
    kCfReturnGameObjectHome = 82,         // return a game object to its home drop-zone
    kCfRestartGame = 83,                  // start a new game
    kCfEnterMenuMode = 84,                // open the menu
    kCfGetStartDirectory = 85,            // lParam = buffer that receives the start directory
    kCfSetSimStatusHotspotState = 86,     // enable or disable a sim-status hotspot
    kCfChangeGameObjectVariation1 =
        87,                   // change the variation of the object of the running game-object event
    kCfDumpTimingStats = 88,  // timing statistics of the time-based media
    kCfLogMemory = 89,        // accepted and ignored
    kCfLimitPageScroll = 90,  // limit how far the main page scrolls
    kCfSetParticleOverlayExclusions = 91,    // areas where the particle overlay may draw
    kCfSetPanReporting = 92,                 // turn pan reporting on or off
    kCfMoveVisibleArea = 93,                 // move the main window's visible area
    kCfRestoreImageBackground = 94,          // restore the area under an image drawn by code 10
    kCfSetPanningMode = 95,                  // turn panning mode on or off
    kCfDisplayPopup = 96,                    // show a page in a popup
    kCfClosePopupWindow = 97,                // close a popup
    kCfWithdrawn98 = 98,                     // withdrawn: always refused
    kCfWithdrawn99 = 99,                     // withdrawn: always refused
    kCfGetSpriteAnimationSoundHandle = 100,  // sound handle of a sprite animation
    kCfGetGameObjectUnderCursor = 101,       // game object under the cursor
    kCfSetCursorOption = 102,                // force the cursors off or allow them
    kCfFillScreen = 103,                     // fill the back buffer with a palette index
    kCfClipCursorToRect = 104,               // clip the cursor to a rectangle, or free it
    kCfGetJumpTargetPageName = 105,          // target page of the latest main-window jump
    kCfGetPageItemStates = 106,    // hand the item states of a window's page to the library
    kCfSetPageItemStates = 107,    // set the item states of a window's page
    kCfGetPanningState = 108,      // panning state of the main view
    kCfSetPanningStopFlags = 109,  // where the horizontal-only panning stops
    kCfBringImageToFront = 110,    // draw an image over the others at the next drawing
    // This project's own, past the codes 1 to 110 the engine and the library were first built to.
    kCfIsSavedGameOutOfDate = 111,         // whether a load would refuse a save's game objects
    kCfTakeGameObjectFromStatusBar = 112,  // an object on the status bar taken into the hand
};

// Whether a code's lParam is a plain value or a text/buffer address rather than the address
// of a ControlFunctionBlock.
constexpr bool ControlFunctionTakesValue(uint32_t code)
{
    switch (code) {
        case kCfSetControlTimer:
        case kCfQuitEngine:
        case kCfEngineMessage:
        case kCfEngineLog:
        case kCfGetDataDirectory:
        case kCfRedrawMainWindow:
        case kCfStopParticleOverlay:
        case kCfRepaintMainPage:
        case kCfGetStartDirectory:
            return true;
        default:
            return false;
    }
}
