/*
 * Writes a complete temporary file and only then gives it the target's name. Mode change, write,
 * flush and close must all succeed before the rename, and the errno of the first failure is
 * carried past the cleanup into the error text.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

bool SetError(std::string* error, const std::string& what)
{
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// write may accept fewer bytes than asked, so the loop continues from where it stopped, and a
// signal interruption is simply retried.
bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& hostPath, const void* data, size_t size,
                         std::string* error)
{
    namespace fs = std::filesystem;
    fs::path target(hostPath);
    fs::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            if (error) *error = "cannot create directory " + dir.string() + ": " + ec.message();
            return false;
        }
    }

    // Same directory as the target, so the rename never crosses a file system.
    std::string temp = hostPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return SetError(error, "cannot create " + temp);
    // mkstemp makes the file private; give it the ordinary mode of a user's file.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    int saved = errno;
    // The descriptor is closed in every case, but a close error counts only when nothing failed
    // earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp.c_str(), hostPath.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        // SetError builds its text from errno, so the saved cause goes back first.
        errno = saved;
        return SetError(error, "cannot write " + hostPath);
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The target already has its new content here, so failing to open the directory does not
    // change the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace plat
