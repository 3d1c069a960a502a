// The notification by which the engine's wave sounds, AVI movies and sprite animations tell
// their creator what happened to them.
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

// cookie: the handle (slot number) of the sound, movie or animation; event: a MediaEvent;
// extra: 0, or the frame number (from 0) with kMediaEventFrameShown. A null function means
// no notifications.
typedef void (*MediaEventCallback)(uint32_t cookie, uint32_t event, uint32_t extra);

#ifdef __cplusplus
}
#endif

enum MediaEvent : uint32_t {
    kMediaEventCreated = 1,
    kMediaEventStarted = 2,
    kMediaEventStopped = 3,
    kMediaEventDeleted = 4,
    kMediaEventFrameShown = 5,  // movies, and sprite animations drawn on caller surfaces
};
