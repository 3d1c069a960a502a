// Result codes of control functions; the engine answers each control-function message with one.
#pragma once

#include <cstdint>

enum ControlFunctionResult : uint32_t {
    kCfResultSuccess = 0,  // done
    kCfResultNameTooLong =
        1,  // set by the sender only: a name does not fit its field, nothing sent
    kCfResultUnknownCode = 2,        // unrecognised code, or a count that cannot be given
    kCfResultNoWindow = 3,           // no shown page for that window id
    kCfResultNoHotspot = 4,          // no such hotspot
    kCfResultNoTimedAction = 5,      // no such timed action
    kCfResultNoPage = 6,             // no such page
    kCfResultImageFailed = 7,        // no such image, or drawing or moving it failed
    kCfResultUnknownTransition = 8,  // unrecognised page-transition name
    kCfResultJumpFailed = 9,         // the page jump failed
    kCfResultRefused = 10,  // refused by the restriction flags in force, or always for some codes
    kCfResultActionFailed = 11,       // running the hotspot's or timed action's action failed
    kCfResultActionsSuspended = 12,   // actions are suspended while the view pans
    kCfResultNoGameObject = 13,       // no such game object, or the object operation failed
    kCfResultNoDropZone = 14,         // no such drop-zone
    kCfResultUnknownProperty = 15,    // unrecognised property name
    kCfResultNoWaveSound = 16,        // no such wave sound
    kCfResultFailed = 17,             // the operation failed
    kCfResultInvalidArgument = 18,    // invalid argument
    kCfResultNoSpriteAnimation = 19,  // no such sprite animation
    kCfResultNotPanoramic = 20,       // the main page is not panoramic
    kCfResultNotActive = 21,          // the application is inactive or its main window minimised
    kCfResultRedrawFailed = 22,       // redrawing the main page failed
    kCfResultPageSuspended = 23,      // refused while the console covers the main page
    kCfResultNoAviMovie = 24,         // no such AVI movie
    kCfResultNoViewDirection = 25,    // no view direction: the main page is not panoramic
    kCfResultNoHoldingImages = 26,    // the object has no holding images of that group
    kCfResultNoNamedImage = 27,       // the source object has no named image of that name
    kCfResultSaveCreateFailed = 28,   // the saved-game file cannot be created
    kCfResultSaveWriteFailed = 29,    // writing the saved-game header failed
    kCfResultSaveIncomplete = 30,     // no main page name, or the library's part was not saved
    kCfResultLoadOpenFailed = 31,     // the saved-game file cannot be opened
    kCfResultLoadReadFailed = 32,     // the header or the console block cannot be read
    kCfResultLoadFailed = 33,         // the console block, the library's part or the rebuild failed
    kCfResultLoadInvalidFile = 34,    // wrong magic, version or publication title
    kCfResultPixelsNotInMemory = 35,  // the target image's pixels are not in memory
    kCfResultVariationFailed = 36,    // changing the variation failed
    kCfResultHomeOccupied = 37,       // the object's home drop-zone is occupied
    kCfResultMenuMode = 38,           // refused in menu mode
    kCfResultRestoreFailed = 39,      // restoring the area under an image failed
    kCfResultNoPopup = 40,            // no popup window in that slot
};

inline constexpr uint32_t kLastControlFunctionResult = 40;
