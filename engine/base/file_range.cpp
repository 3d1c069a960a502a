/*
 * Turns an offset and a length into bytes in memory, with the real file size as the gate. The
 * calls are stacked: the reported read uses the plain read, which asks for the range check, which
 * measures the open file. Memory is allocated after the range check has passed, so a corrupt
 * length fails before it costs anything.
 */
#include "engine/base/file_range.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <new>

#include "engine/base/engine_log.h"

bool GetOpenFileSize(FILE* file, uint64_t* size)
{
    if (file == nullptr) return false;
    // A directory or a device has no size: seeking to its end answers nonsense.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return false;
    off_t end = ftello(file);
    // The stream goes back to the caller's position before the answer is judged, so a failed
    // ftello does not leave it at the end.
    fseeko(file, here, SEEK_SET);
    if (end < 0) return false;
    *size = static_cast<uint64_t>(end);
    return true;
}

bool FileHoldsRange(FILE* file, uint64_t offset, uint64_t size)
{
    uint64_t fileSize = 0;
    if (!GetOpenFileSize(file, &fileSize)) return false;
    // Written as a subtraction because offset + size could wrap. For a file of 100 bytes, offset
    // 90 and size 20 give 20 <= 10, false; offset 100 and size 0 pass as an empty range.
    return offset <= fileSize && size <= fileSize - offset;
}

bool ReadFileRange(FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out,
                   bool* noMemory)
{
    out.clear();
    if (noMemory != nullptr) *noMemory = false;
    if (!FileHoldsRange(file, offset, size)) return false;
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        if (noMemory != nullptr) *noMemory = true;
        return false;
    }
    if (size != 0 && fread(out.data(), 1, size, file) != size) {
        out.clear();
        return false;
    }
    return true;
}

bool ReadFileRangeReported(FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out,
                           const char* allocFormat, const char* readFormat, const char* path)
{
    bool noMemory = false;
    if (ReadFileRange(file, offset, size, out, &noMemory)) return true;
    if (noMemory) {
        ReportEngineFailure(6, allocFormat, static_cast<unsigned long>(size));
    } else {
        ReportEngineFailure(2, readFormat, path);
    }
    return false;
}
