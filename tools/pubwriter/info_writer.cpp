/*
 * Lays out the info file as a run of fixed-width fields followed by two byte sections of free
 * length. BuildInfoFile computes the section offsets, writes them in the header and appends the
 * block from BuildPubInfoBlock; WriteInfoFile saves the result atomically.
 */
#include "tools/pubwriter/info_writer.h"

#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

std::vector<uint8_t> BuildPubInfoBlock(const PubInfo& info)
{
    // The widths written here must add up to kPubInfoBlockBytes, since BuildInfoFile places the
    // next section by that constant and not by the block's real size.
    plat::ByteWriter w;
    w.WriteU32(info.version);
    w.WriteU32(info.bookWidth);
    w.WriteU32(info.bookHeight);
    w.WriteZeros(4);
    w.WriteU32(info.buildMode);
    w.WriteU32(info.firstPage);
    w.WriteZeros(4);
    w.WriteI32(info.linesFromTop);
    w.WriteZeros(8);
    w.WriteU32(info.objectsBarWidth);
    w.WriteU32(info.objectsBarHeight);
    w.WriteU32(info.objectsBarPlacement);
    w.WriteFixedString(info.title, 80);
    w.WriteZeros(120);
    w.WriteFixedString(info.fontFile, 257);
    w.WriteFixedString(info.controlProgram, 257);
    w.WriteFixedString(info.titleScreen, 358);
    return w.Take();
}

std::vector<uint8_t> BuildInfoFile(const InfoFile& file)
{
    const uint32_t blockAt = kInfoHeaderBytes;
    const uint32_t buttonsAt = blockAt + kPubInfoBlockBytes;
    const uint32_t pubDataAt = buttonsAt + static_cast<uint32_t>(file.buttonsAndBackgrounds.size());
    plat::ByteWriter w;
    w.WriteZeros(36);
    w.WriteU32(blockAt);
    // The header names the publication data before the buttons, though the buttons come first in
    // the file. With 100 bytes of buttons the three offsets are 48, 1272 and 1172.
    w.WriteU32(pubDataAt);
    w.WriteU32(buttonsAt);
    std::vector<uint8_t> block = BuildPubInfoBlock(file.info);
    w.WriteBytes(block.data(), block.size());
    w.WriteBytes(file.buttonsAndBackgrounds.data(), file.buttonsAndBackgrounds.size());
    w.WriteBytes(file.pubData.data(), file.pubData.size());
    return w.Take();
}

bool WriteInfoFile(const std::string& hostPath, const InfoFile& file, std::string* error)
{
    std::vector<uint8_t> bytes = BuildInfoFile(file);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
