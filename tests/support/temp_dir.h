#pragma once
// A scratch directory for one test, removed with everything in it when the test ends.

#include <string>

namespace vivtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Host path of a name below the directory ("a/b.txt").
    std::string file(const std::string& relative) const;
    // Writes bytes to a file below the directory, creating its parent directories.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    void mkdir(const std::string& relative) const;

private:
    std::string path_;
};

}  // namespace vivtest
