/*
 * Owns one dlopen handle and hands out symbol addresses from it. Load swaps in a new library, Find
 * looks names up in the held one, and destruction, move assignment and reloading all release
 * through Unload. Failures come back as false or null, with the text kept in error_.
 */
#include "platform/ui/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace plat {

SharedLibrary::~SharedLibrary()
{
    Unload();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    // Without this test a self-move would close the handle it means to keep.
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SharedLibrary::Load(const std::string& absolutePath)
{
    Unload();
    // The old library is already gone here, so a refused path such as "libx.so" leaves nothing
    // loaded.
    if (absolutePath.empty() || absolutePath.front() != '/') {
        error_ = "refused to load a library by a relative path: '" + absolutePath + "'";
        return false;
    }
    ::dlerror();
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
    // keeps the symbols away from libraries loaded later.
    handle_ = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* text = ::dlerror();
        error_ = text ? text : "cannot load '" + absolutePath + "'";
        return false;
    }
    path_ = absolutePath;
    error_.clear();
    return true;
}

void* SharedLibrary::Find(const char* name)
{
    if (!handle_ || !name) {
        error_ = handle_ ? "no symbol name given" : "no library loaded";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (!address) {
        const char* text = ::dlerror();
        error_ = text ? text : std::string("symbol '") + name + "' is null";
        return nullptr;
    }
    error_.clear();
    return address;
}

void SharedLibrary::Unload()
{
    // Addresses obtained from Find must not be used after this.
    if (handle_) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
    path_.clear();
}

}  // namespace plat
