#include "platform/files/paths.h"

#include "platform/base/ascii.h"
#include "platform/settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

namespace plat {

namespace fs = std::filesystem;

namespace {

std::map<char, std::string> g_mappedDrives;  // upper-case letter -> host directory
std::string g_currentDir = "C:\\";

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The working directory at the first call: what drive C stands for when nothing maps it.
const std::string& StartDirectory()
{
    static const std::string dir = [] {
        std::error_code ec;
        fs::path p = fs::current_path(ec);
        return ec ? std::string() : p.string();
    }();
    return dir;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Applies the components of `path` to `stack`; false when ".." climbs above its start.
bool PushComponents(std::string_view path, std::vector<std::string>& stack)
{
    while (!path.empty()) {
        size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::string_view part = path.substr(0, end);
        path.remove_prefix(end < path.size() ? end + 1 : end);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (stack.empty()) return false;
            stack.pop_back();
            continue;
        }
        stack.emplace_back(part);
    }
    return true;
}

struct SplitPath {
    char drive = 0;                       // upper-case letter
    std::vector<std::string> components;  // below the drive's root
};

// A Windows path as a drive and components, the current directory filled in.
bool Split(std::string_view path, SplitPath& out)
{
    if (path.find('\0') != std::string_view::npos) return false;
    out = SplitPath();
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == ':') {
        out.drive = AsciiToUpper(path[0]);
        path.remove_prefix(2);
    } else {
        // The current directory is always kept with its drive, so this never recurses further.
        if (!Split(g_currentDir, out)) return false;
        if (!path.empty() && IsSeparator(path[0])) out.components.clear();
    }
    return PushComponents(path, out.components);
}

std::string JoinHost(const std::string& base, const std::string& name)
{
    if (base.empty() || base.back() == '/') return base + name;
    return base + "/" + name;
}

bool Exists(const std::string& hostPath)
{
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

// Walks the components down from `root`, matching each without regard to case when its exact
// name is absent.
std::string LookUp(const std::string& root, const std::vector<std::string>& components)
{
    std::string host = root;
    bool walking = true;  // false once a component matched nothing: the rest cannot exist
    for (const std::string& name : components) {
        std::string exact = JoinHost(host, name);
        if (!walking || Exists(exact)) {
            host = exact;
            continue;
        }
        std::string best;
        std::error_code ec;
        for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
            std::string entry = it->path().filename().string();
            if (EqualsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
        }
        if (best.empty()) {
            walking = false;
            host = exact;
        } else {
            host = JoinHost(host, best);
        }
    }
    return host;
}

}  // namespace

bool MapDrive(char letter, const std::string& hostDir)
{
    if (!IsLetter(letter)) return false;
    if (hostDir.empty())
        g_mappedDrives.erase(AsciiToUpper(letter));
    else
        g_mappedDrives[AsciiToUpper(letter)] = hostDir;
    return true;
}

void UnmapAllDrives()
{
    g_mappedDrives.clear();
}

bool GetDriveDirectory(char letter, std::string& hostDir)
{
    hostDir.clear();
    if (!IsLetter(letter)) return false;
    letter = AsciiToUpper(letter);
    if (auto it = g_mappedDrives.find(letter); it != g_mappedDrives.end()) {
        hostDir = it->second;
        return true;
    }
    SettingValue value;
    if (ProcessSettings().QueryValue(kDrivesSettingsKey, std::string(1, letter), value) &&
        value.type == SettingType::String && !value.Text().empty()) {
        hostDir = value.Text();
        return true;
    }
    if (letter == 'C') hostDir = StartDirectory();
    return !hostDir.empty();
}

std::vector<char> ListDrives()
{
    std::vector<char> letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string dir;
        if (GetDriveDirectory(c, dir)) letters.push_back(c);
    }
    return letters;
}

std::string GetCurrentDir()
{
    return g_currentDir;
}

bool SetCurrentDir(std::string_view windowsPath)
{
    SplitPath split;
    std::string root;
    if (windowsPath.size() < 2 || windowsPath[1] != ':' || !Split(windowsPath, split) ||
        !GetDriveDirectory(split.drive, root))
        return false;
    std::string dir{split.drive, ':'};
    for (const std::string& c : split.components) dir += "\\" + c;
    if (split.components.empty()) dir += "\\";
    g_currentDir = dir;
    return true;
}

bool ResolvePath(std::string_view windowsPath, std::string& hostPath)
{
    hostPath.clear();
    SplitPath split;
    std::string root;
    if (!Split(windowsPath, split) || !GetDriveDirectory(split.drive, root)) return false;
    hostPath = LookUp(root, split.components);
    return true;
}

bool ResolvePathUnder(const std::string& hostRoot, std::string_view path, std::string& hostPath)
{
    hostPath.clear();
    std::vector<std::string> components;
    if (hostRoot.empty() || path.find('\0') != std::string_view::npos ||
        !PushComponents(path, components))
        return false;
    hostPath = LookUp(hostRoot, components);
    return true;
}

bool FileExists(std::string_view windowsPath)
{
    std::string host;
    struct stat st;
    return ResolvePath(windowsPath, host) && ::stat(host.c_str(), &st) == 0;
}

namespace {

// The open(2) flags of a C runtime mode ("rb", "w+b", "a", "wx"...); -1 for a mode it does not
// know. "x" creates the file only where none is, and only with "w", as the C runtime has it.
int OpenFlagsOf(const char* mode)
{
    const bool both = std::strchr(mode, '+') != nullptr;
    const bool exclusive = std::strchr(mode, 'x') != nullptr;
    if (exclusive && mode[0] != 'w') return -1;
    switch (mode[0]) {
        case 'r':
            return both ? O_RDWR : O_RDONLY;
        case 'w':
            return (both ? O_RDWR : O_WRONLY) | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
        case 'a':
            return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default:
            return -1;
    }
}

}  // namespace

FILE* OpenFile(std::string_view windowsPath, const char* mode)
{
    std::string host;
    if (!mode || !ResolvePath(windowsPath, host)) return nullptr;
    const int flags = OpenFlagsOf(mode);
    if (flags < 0) return nullptr;
    // Never waiting: a pipe without a writer (or a reader) would hold the open, and every read
    // after it, for good. A regular file ignores the flag; whatever else is opened, its reader
    // finds no size and refuses it.
    const int fd = ::open(host.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

bool DeleteFile(std::string_view windowsPath)
{
    std::string host;
    return ResolvePath(windowsPath, host) && ::unlink(host.c_str()) == 0;
}

bool RenameFile(std::string_view fromWindowsPath, std::string_view toWindowsPath)
{
    std::string from, to;
    return ResolvePath(fromWindowsPath, from) && ResolvePath(toWindowsPath, to) &&
           std::rename(from.c_str(), to.c_str()) == 0;
}

bool JoinPath(const char* dir, const char* name, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) return false;
    const size_t dirLen = dir != nullptr ? std::strlen(dir) : 0;
    const size_t nameLen = name != nullptr ? std::strlen(name) : 0;
    const bool separator = dirLen != 0 && dir[dirLen - 1] != '\\';
    const size_t total = dirLen + (separator ? 1 : 0) + nameLen;
    if (total >= outSize) {
        out[0] = '\0';
        return false;
    }
    // dir or name may be out itself (a path extended in place).
    if (nameLen != 0) std::memmove(out + dirLen + (separator ? 1 : 0), name, nameLen);
    out[total] = '\0';
    if (dirLen != 0) std::memmove(out, dir, dirLen);
    if (separator) out[dirLen] = '\\';
    return true;
}

}  // namespace plat
