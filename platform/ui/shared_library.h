#pragma once
// A shared library loaded at run time. Only absolute paths are accepted, so the library
// that runs is never picked up from the current directory or a search path.

#include <string>

namespace plat {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the library at `absolutePath` (unloading any held one first). False with Error()
    // set for a relative path or when the loader refuses.
    bool Load(const std::string& absolutePath);
    // Address of an exported symbol, or null with Error() set.
    void* Find(const char* name);
    template <typename Fn>
    Fn FindFunction(const char* name)
    {
        return reinterpret_cast<Fn>(Find(name));
    }
    void Unload();

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Text of the last failure ("" after a success).
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace plat
