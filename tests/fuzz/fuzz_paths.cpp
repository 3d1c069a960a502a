// Windows-form paths: whatever they say, the host path they resolve to stays inside their
// drive's directory (or the directory they are taken below) and climbs nowhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Inside(const std::string& host, const std::string& root)
{
    if (host.compare(0, root.size(), root) != 0) return false;
    if (host.size() > root.size() && host[root.size()] != '/') return false;
    // No component may climb back out.
    const std::string rest = host.substr(root.size()) + "/";
    return rest.find("/../") == std::string::npos && rest.find("/./") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    std::string host;
    if (plat::ResolvePath(path, host) && !Inside(host, vivfuzz::DriveDirectory('C')) &&
        !Inside(host, vivfuzz::DriveDirectory('D')))
        std::abort();
    const std::string root = vivfuzz::DriveDirectory('D');
    if (plat::ResolvePathUnder(root, path, host) && !Inside(host, root)) std::abort();
    return 0;
}
