/*
 * Keeps one instance per title by holding a flock on a file in a private directory, and carries
 * raise requests through a second file beside it. Acquire sets both paths before trying the lock,
 * so an instance told HeldByOther can call RequestRaise next. The holder calls WatchForRaise after
 * Acquire, whose opening Release would drop an earlier watcher. The request is the file's mere
 * existence: creating it asks, unlinking it takes the request.
 */
#include "platform/ui/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/tick.h"
#include "platform/ui/queue.h"

namespace plat {

namespace {

constexpr uint32_t kRaisePollMs = 250;
constexpr size_t kMaxEncodedTitle = 160;

// The title as a safe file-name part: letters, digits, '-' and '_' kept, every other byte
// as %XX. A very long title is cut and followed by a hash of the whole.
std::string EncodeTitle(const std::string& title)
{
    // '%' is itself encoded, so different titles cannot give the same name unless shortened; "My
    // App" becomes "My%20App".
    std::string out;
    for (unsigned char c : title) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    if (out.size() > kMaxEncodedTitle) {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (unsigned char c : title) hash = (hash ^ c) * 1099511628211ull;
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        // The cut may split a %XX group, which does no harm as names are never decoded. A '~' in a
        // title is written %7E, so a shortened name (160 + 1 + 16 characters) cannot equal an
        // unshortened one.
        out.resize(kMaxEncodedTitle);
        out += '~';
        out += text;
    }
    return out;
}

// The directory must be ours alone: a real directory, owned by us, closed to others.
bool CheckPrivateDirectory(const std::string& dir, std::string* error)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a directory fails the S_ISDIR test below.
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(dir.c_str(), 0700) != 0 || ::lstat(dir.c_str(), &st) != 0) {
            *error = "cannot create the lock directory " + dir + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = "the lock directory " + dir + " is not a directory";
        return false;
    }
    // Any group or other permission bit refuses the directory: 0700 passes, while 0755 leaves 055
    // and fails.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *error = "the lock directory " + dir + " is not private to this user";
        return false;
    }
    return true;
}

}  // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

std::string InstanceLock::DefaultDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative path is passed over in favour of the /tmp fallback.
    if (runtime && runtime[0] == '/') return runtime;
    return "/tmp/vivarn-" + std::to_string(::geteuid());
}

InstanceLock::Result InstanceLock::Acquire(const std::string& title, const std::string& directory)
{
    Release();
    error_.clear();
    const std::string dir = directory.empty() ? DefaultDirectory() : directory;
    if (!CheckPrivateDirectory(dir, &error_)) return Result::Failed;
    const std::string base = dir + "/vivarn-" + EncodeTitle(title);
    lockPath_ = base + ".lock";
    raisePath_ = base + ".raise";

    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = "cannot open the lock file " + lockPath_ + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // The lock belongs to this open descriptor and the kernel drops it when the process ends, so a
    // crash leaves no stale lock even though the file remains. LOCK_NB makes a held lock return at
    // once instead of waiting.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) return Result::HeldByOther;
        error_ = "cannot lock " + lockPath_ + ": " + std::strerror(err);
        return Result::Failed;
    }
    ::unlink(raisePath_.c_str());  // a request left for an earlier holder is stale
    return Result::Acquired;
}

bool InstanceLock::RequestRaise()
{
    if (raisePath_.empty()) return false;
    const int fd = ::open(raisePath_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "cannot leave the raise request " + raisePath_ + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool InstanceLock::TakeRaiseRequest()
{
    // unlink both tests for and consumes the request in one step. Several requests left between
    // two calls share one file and count as one.
    return IsHeld() && ::unlink(raisePath_.c_str()) == 0;
}

void InstanceLock::WatchForRaise(std::function<void()> onRaise)
{
    if (pumpId_ >= 0) RemovePumpSource(pumpId_);
    // `next` starts at the current tick, so the first check need not wait out an interval. The
    // lambda captures `this`, so the source must be removed before the object goes away; the
    // destructor does so through Release.
    pumpId_ = AddPumpSource([this, onRaise = std::move(onRaise), next = GetTickCount()]() mutable {
        const uint32_t now = GetTickCount();
        if (!TickReached(now, next)) return;
        next = now + kRaisePollMs;
        if (TakeRaiseRequest() && onRaise) onRaise();
    });
}

void InstanceLock::Release()
{
    // Both members are reset after use, so calling Release again does nothing.
    if (pumpId_ >= 0) {
        RemovePumpSource(pumpId_);
        pumpId_ = -1;
    }
    if (fd_ >= 0) {
        ::close(fd_);  // the lock file stays: removing it could let two holders in
        fd_ = -1;
    }
}

}  // namespace plat
