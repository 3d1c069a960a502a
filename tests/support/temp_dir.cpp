/*
 * Makes a uniquely named directory under the system's temporary path, writes and reads files by
 * names relative to it, and deletes the whole tree on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vivtest {

TempDir::TempDir()
{
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer; afterwards the
    // string holds the real name.
    std::string tmpl = (fs::temp_directory_path() / "vivtest-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& relative) const
{
    return (fs::path(path_) / relative).string();
}

void TempDir::write(const std::string& relative, const std::string& bytes) const
{
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempDir::read(const std::string& relative) const
{
    // A file that cannot be opened reads as an empty string, with no error raised.
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::mkdir(const std::string& relative) const
{
    fs::create_directories(fs::path(path_) / relative);
}

}  // namespace vivtest
