/*
 * Holds the single recorded return zoom, converts it to and from its saved words, and decides
 * whether a restored one can be retraced. RestoreReturnZoom stores the record first, then tests
 * the page table, the computed end position and finally the page header read from disk. The
 * recorded flag is set only after all of these pass, so a refused record is kept but not marked.
 */
#include "engine/window/return_zoom.h"

#include <bit>
#include <cmath>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/pages/page_records.h"
#include "engine/pages/page_table.h"
#include "platform/base/reader.h"

ReturnZoomState g_ReturnZoom;

void ClearReturnZoom()
{
    // Only the flag drops; the record's fields keep their values.
    g_ReturnZoom.recorded = 0;
}

void ReturnZoomToWords(const ReturnZoomRecord& record, uint32_t (&words)[kReturnZoomWordCount])
{
    words[0] = static_cast<uint32_t>(record.startX);
    words[1] = static_cast<uint32_t>(record.startY);
    words[2] = record.startFieldOfView;
    words[3] = record.fieldOfViewStep;
    words[4] = record.stepCount;
    // The bits are copied, not the value: 1.5F becomes 0x3FC00000, where a numeric cast would lose
    // the fraction.
    words[5] = std::bit_cast<uint32_t>(record.xStep);
    words[6] = std::bit_cast<uint32_t>(record.yStep);
    words[7] = static_cast<uint32_t>(record.horizontalProjection);
    words[8] = record.panoramaPage;
    words[9] = record.targetPage;
}

ReturnZoomRecord ReturnZoomFromWords(const uint32_t (&words)[kReturnZoomWordCount])
{
    ReturnZoomRecord record;
    record.startX = static_cast<int32_t>(words[0]);
    record.startY = static_cast<int32_t>(words[1]);
    record.startFieldOfView = words[2];
    record.fieldOfViewStep = words[3];
    record.stepCount = words[4];
    // Any word is accepted here, even one that decodes to NaN; ReturnZoomEndPosition does the
    // checking.
    record.xStep = std::bit_cast<float>(words[5]);
    record.yStep = std::bit_cast<float>(words[6]);
    record.horizontalProjection = static_cast<int32_t>(words[7]);
    record.panoramaPage = words[8];
    record.targetPage = words[9];
    return record;
}

bool ReturnZoomEndPosition(const ReturnZoomRecord& record, int32_t pageWidth, int32_t* x,
                           int32_t* y)
{
    // The product in float, as the zoom computed it; a saved step may be any bit pattern, so
    // it is checked before it becomes a position.
    const float dx = record.xStep * static_cast<float>(kReturnZoomSteps);
    const float dy = record.yStep * static_cast<float>(kReturnZoomSteps);
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    // Truncation is towards zero: start 100 with step -10.3 gives 100 - 123 = -23, which the wrap
    // below turns into 2537 on a page 2560 wide.
    double endX = static_cast<double>(record.startX) + std::trunc(static_cast<double>(dx));
    const double endY = static_cast<double>(record.startY) + std::trunc(static_cast<double>(dy));
    if (endX < 0.0) endX += pageWidth;
    const double limit = 2147483647.0;
    // Tested while still double, because converting an out-of-range value to int32_t is undefined;
    // on failure the outputs stay untouched.
    if (std::fabs(endX) > limit || std::fabs(endY) > limit) return false;
    *x = static_cast<int32_t>(endX);
    *y = static_cast<int32_t>(endY);
    return true;
}

bool ReadPageHeaderOf(uint32_t page, PageHeader* header, const char* who)
{
    const char* prefix = who != nullptr ? who : "";
    uint32_t offset = 0, length = 0;
    if (!GetPageLocation(page, &offset, &length)) {
        ReportEngineFailure(7, "%sFailed to get offset & length of the data for page %lu.", prefix,
                            static_cast<unsigned long>(page));
        return false;
    }
    std::vector<uint8_t> bytes;
    // A page entry shorter than a header is refused before the read, which would otherwise run
    // past that page's data.
    if (length < kPageHeaderSize ||
        !ReadFileRange(g_PageTable.File(), offset, kPageHeaderSize, bytes)) {
        ReportEngineFailure(2, "%sFailed to read in %d bytes of page %lu's data.", prefix,
                            static_cast<int>(kPageHeaderSize), static_cast<unsigned long>(page));
        return false;
    }
    plat::ByteReader reader(bytes.data(), bytes.size());
    return ReadPageHeader(reader, *header);
}

bool RestoreReturnZoom(const ReturnZoomRecord& record, bool recorded)
{
    // The words are kept whatever is recorded: a later save writes them back as they were.
    g_ReturnZoom.record = record;
    // Cleared before the checks so that every early return leaves nothing marked as recorded.
    g_ReturnZoom.recorded = 0;
    if (!recorded) return false;
    // Unknown pages are refused before the page file is asked, which would report them.
    if (GetPageTableName(record.panoramaPage) == nullptr ||
        GetPageTableName(record.targetPage) == nullptr)
        return false;
    constexpr auto kWidth = static_cast<int32_t>(kPanoramaWidth);
    constexpr auto kHeight = static_cast<int32_t>(kPanoramaHeight);
    int32_t endX = 0, endY = 0;
    if (!ReturnZoomEndPosition(record, kWidth, &endX, &endY)) return false;
    const auto onPanorama = [](int32_t x, int32_t y) {
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
    };
    // The end x was wrapped at most once and y never, so an end still outside is refused here.
    if (!onPanorama(record.startX, record.startY) || !onPanorama(endX, endY)) return false;
    PageHeader header;
    if (!ReadPageHeaderOf(record.panoramaPage, &header, "")) return false;
    // The end position was wrapped with kWidth, so it holds only for a page of exactly this size.
    if (header.width != kPanoramaWidth || header.height != kPanoramaHeight) return false;
    g_ReturnZoom.recorded = 1;
    return true;
}
