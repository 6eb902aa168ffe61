/*
 * Builds a complete ZIP archive in memory. One pass over the members appends a local header, the
 * name and the data of each, and notes the header's values in a ZipEntry. A second pass writes the
 * central directory from those notes, and the end record closes the archive. Both kinds of header
 * share zipHeaderFields, so their common fields cannot differ. After a false return the output may
 * hold a partial archive and must not be used.
 */
#include "tools/ui_resources/ZipFile.h"

#include <cstdint>
#include <limits>
#include <set>

#include <zlib.h>

namespace uires {

namespace {

// 2020-01-01 00:00:00 in MS-DOS form: every member carries it, whenever the build runs.
constexpr std::uint16_t kZipDosTime = 0;
// Years since 1980 from bit 9, month from bit 5, day in the low bits: 40 * 512 + 32 + 1 = 0x5021.
constexpr std::uint16_t kZipDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr std::uint16_t kZipVersion = 20;
constexpr std::size_t kZipMaxName = 63;

// Low byte first whatever the host's byte order. Bits above 16 are dropped, so callers check
// ranges beforehand.
void zipPut16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first: 0x04034B50 goes out as 50 4B 03 04.
void zipPut32(std::string& out, std::uint32_t value)
{
    zipPut16(out, value & 0xFFFF);
    zipPut16(out, value >> 16);
}

// Raw deflate (no zlib header), as ZIP's method 8 holds it; false when zlib fails.
bool zipDeflate(const std::string& in, std::string& out)
{
    z_stream stream{};
    // The negative window size is what makes zlib leave out its header and checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // The bound is the worst case for this stream's settings, so a single deflate call can finish.
    out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Z_OK would mean that output is still pending, so it counts as failure here.
    return result == Z_STREAM_END;
}

struct ZipEntry {
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t compressed;
    std::uint32_t size;
    std::uint32_t offset;
};

// Appends the 26 bytes common to local and directory headers; their order is fixed by the format.
// Flags are 0 because the sizes and CRC are known before the header is written.
void zipHeaderFields(std::string& out, const ZipEntry& entry, const std::string& name)
{
    zipPut16(out, kZipVersion);
    zipPut16(out, 0);
    zipPut16(out, entry.method);
    zipPut16(out, kZipDosTime);
    zipPut16(out, kZipDosDate);
    zipPut32(out, entry.crc);
    zipPut32(out, entry.compressed);
    zipPut32(out, entry.size);
    zipPut16(out, static_cast<std::uint32_t>(name.size()));
    zipPut16(out, 0);
}

} // namespace

bool zipFileBytes(const std::vector<ZipMember>& members, std::string& archive, std::string& error)
{
    archive.clear();
    std::set<std::string> names;
    std::vector<ZipEntry> entries;
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    for (const ZipMember& member : members) {
        if (member.name.empty() || member.name.size() > kZipMaxName) {
            error = "the member name '" + member.name + "' is empty or longer than 63 characters";
            return false;
        }
        if (!names.insert(member.name).second) {
            error = "two members are named " + member.name;
            return false;
        }
        // Checked before the casts below, so that sizes and the header offset fit 32 bits.
        if (member.bytes.size() > kLimit || archive.size() > kLimit) {
            error = "the archive outgrows 4 GiB at " + member.name;
            return false;
        }
        std::string deflated;
        if (!zipDeflate(member.bytes, deflated)) {
            error = "zlib cannot deflate " + member.name;
            return false;
        }
        // A tie is stored too. An empty member deflates to 2 bytes and is therefore stored with 0.
        const bool stored = deflated.size() >= member.bytes.size();
        const std::string& data = stored ? member.bytes : deflated;
        ZipEntry entry{};
        entry.method = stored ? 0 : 8;
        // The CRC covers the original bytes, even when the deflated ones are written.
        entry.crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(member.bytes.data()), static_cast<uInt>(member.bytes.size())));
        entry.compressed = static_cast<std::uint32_t>(data.size());
        entry.size = static_cast<std::uint32_t>(member.bytes.size());
        // Taken before the header is appended, so it points at the signature.
        entry.offset = static_cast<std::uint32_t>(archive.size());
        zipPut32(archive, 0x04034B50);
        zipHeaderFields(archive, entry, member.name);
        archive += member.name;
        archive += data;
        entries.push_back(entry);
    }
    const std::size_t directory = archive.size();
    // Each member added exactly one entry, so index i pairs the two vectors.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        zipPut32(archive, 0x02014B50);
        zipPut16(archive, kZipVersion);
        zipHeaderFields(archive, entries[i], members[i].name);
        // Comment length, disk, internal and external attributes, local header offset.
        zipPut16(archive, 0);
        zipPut16(archive, 0);
        zipPut16(archive, 0);
        zipPut32(archive, 0);
        zipPut32(archive, entries[i].offset);
        archive += members[i].name;
    }
    if (archive.size() > kLimit || entries.size() > 0xFFFF) {
        error = "the archive outgrows the fields of a ZIP file";
        return false;
    }
    // Measured before the end record, which does not belong to the directory.
    const std::size_t directorySize = archive.size() - directory;
    zipPut32(archive, 0x06054B50);
    zipPut16(archive, 0);
    zipPut16(archive, 0);
    zipPut16(archive, static_cast<std::uint32_t>(entries.size()));
    zipPut16(archive, static_cast<std::uint32_t>(entries.size()));
    zipPut32(archive, static_cast<std::uint32_t>(directorySize));
    zipPut32(archive, static_cast<std::uint32_t>(directory));
    zipPut16(archive, 0);
    return true;
}

} // namespace uires
