#pragma once
// One running instance per user and title. The first instance holds an exclusive lock on a
// file in a private per-user directory; a second one finds it held and leaves a raise
// request there, which the first notices from its message loop.

#include <functional>
#include <string>

namespace plat {

class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // $XDG_RUNTIME_DIR when set and usable, else /tmp/vivarn-<uid> (created with mode 0700).
    static std::string DefaultDirectory();

    // Tries to take the lock for `title` in `directory` (DefaultDirectory() when empty). The
    // directory must be a real directory (not a link) owned by this user and closed to
    // others; Failed otherwise, with Error() saying why.
    Result Acquire(const std::string& title, const std::string& directory = "");

    // Second instance: asks the holder to raise itself. False when the request could not be
    // left.
    bool RequestRaise();

    // First instance: true once per request left since the last call.
    bool TakeRaiseRequest();

    // First instance: registers a pump source that checks for raise requests every 250 ms of
    // the platform tick and calls `onRaise` for each; undone by Release.
    void WatchForRaise(std::function<void()> onRaise);

    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;  // open only while the lock is held
    int pumpId_ = -1;
    std::string lockPath_;
    std::string raisePath_;
    std::string error_;
};

}  // namespace plat
