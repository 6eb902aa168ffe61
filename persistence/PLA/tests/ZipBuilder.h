#pragma once
// For the tests: ZIP archives made on the spot with zlib, members stored or deflated, with data
// in front of the archive and a comment behind its directory when asked; and the text of a member
// that leads with its MetaParams, as the XML-file device's archives hold them.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platest {

struct ZipMember {
    std::string name;
    std::string data;
    bool deflated = false;
    // Extra field in the member's local header only, as general zip tools write a longer one
    // there than in the directory.
    std::string localExtra = {};
};

inline std::string rawDeflate(const std::string& data)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline void put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The archive's bytes; offsets count from the archive's own start, as a prefixed archive has them.
inline std::string makeZip(const std::vector<ZipMember>& members, const std::string& prefix = "",
                           const std::string& comment = "")
{
    std::string body;
    std::string directory;
    for (const ZipMember& member : members) {
        const std::string data = member.deflated ? rawDeflate(member.data) : member.data;
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(member.data.data()), static_cast<uInt>(member.data.size())));
        const auto offset = static_cast<std::uint32_t>(body.size());
        put32(body, 0x04034B50);
        put16(body, 20);
        put16(body, 0);
        put16(body, member.deflated ? 8 : 0);
        put32(body, 0);
        put32(body, crc);
        put32(body, static_cast<std::uint32_t>(data.size()));
        put32(body, static_cast<std::uint32_t>(member.data.size()));
        put16(body, static_cast<std::uint32_t>(member.name.size()));
        put16(body, static_cast<std::uint32_t>(member.localExtra.size()));
        body += member.name + member.localExtra + data;

        put32(directory, 0x02014B50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, member.deflated ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(data.size()));
        put32(directory, static_cast<std::uint32_t>(member.data.size()));
        put16(directory, static_cast<std::uint32_t>(member.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += member.name;
    }
    std::string end;
    put32(end, 0x06054B50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<std::uint32_t>(members.size()));
    put16(end, static_cast<std::uint32_t>(members.size()));
    put32(end, static_cast<std::uint32_t>(directory.size()));
    put32(end, static_cast<std::uint32_t>(body.size()));
    put16(end, static_cast<std::uint32_t>(comment.size()));
    return prefix + body + directory + end + comment;
}

// A member's text in the XMLENV dialect: its MetaParams (parameter 2 with the value), then the
// object, a CLeaf with value 3 and label "zip".
inline std::string memberWithMetaParams(int value)
{
    return "<root>\r\n<MetaParams v=\"ParameterSet\">\r\n<Content>\r\n<Element v=\"Parameter\">\r\n<ID>2 </ID>\r\n<Def>" +
           std::to_string(value) +
           " </Def>\r\n</Element>\r\n</Content>\r\n</MetaParams>\r\n"
           "<CLeaf ID=\"1\">\r\n<Value>3 </Value>\r\n<Label>\"zip\"</Label>\r\n</CLeaf>\r\n</root>\r\n";
}

} // namespace platest
