// Reading one ZIP member: stored and deflated members come out whole whichever way they are cut
// into reads; seeks switch to a whole-member buffer except for the measuring rewind; damaged,
// short or oversized members, and members that do not match their CRC, make the reader unusable
// instead of delivering wrong bytes.
#include "persistence/PLA/CZIPFileReader.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/PLA/testsupport/MemoryReader.h"
#include "persistence/PLA/tests/ZipBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using platest::MemoryReader;

using platest::rawDeflate;

// Bytes that do not compress, so a deflated member spans several input blocks.
std::string noise(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

constexpr std::int32_t kOffset = 30; // the member's data behind a local header of some sort

std::uint32_t crcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct Member {
    PLA::CZIPFileReader::ArchivePtr archive;
    std::unique_ptr<PLA::CZIPFileReader> reader;
};

// The member's data as the archive holds it; the CRC is the content's unless another is given.
Member member(const std::string& content, bool deflated, std::uint32_t announcedSize,
              std::size_t keep = std::string::npos, const std::string* crcSource = nullptr)
{
    std::string data = deflated ? rawDeflate(content) : content;
    data = data.substr(0, keep);
    PLA::CZIPFileReader::ArchivePtr archive(new MemoryReader(std::string(kOffset, 'H') + data + std::string(16, 'T')));
    auto reader = std::make_unique<PLA::CZIPFileReader>(archive, kOffset, announcedSize, deflated ? 8 : 0,
                                                        crcOf(crcSource != nullptr ? *crcSource : content));
    return {archive, std::move(reader)};
}

Member member(const std::string& content, bool deflated)
{
    return member(content, deflated, static_cast<std::uint32_t>(content.size()));
}

// Reads in pieces of the given size until a read delivers nothing (at most a bounded number).
std::string readAll(FSAI::IReader& reader, std::uint32_t piece, std::vector<std::uint32_t>* counts = nullptr)
{
    std::string out;
    std::vector<char> buffer(piece);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t n = reader.read(buffer.data(), piece);
        if (counts != nullptr) counts->push_back(n);
        if (n == 0) break;
        out.append(buffer.data(), n);
    }
    return out;
}

TEST(CZIPFileReader, StoredAndDeflatedMembersComeOutWholeInPiecesOfAnySize)
{
    const std::string text = noise(23456);
    for (bool deflated : {false, true}) {
        for (std::uint32_t piece : {1u, 777u, 4096u, 50000u}) {
            SCOPED_TRACE(std::string(deflated ? "deflated" : "stored") + " in pieces of " + std::to_string(piece));
            Member m = member(text, deflated);
            EXPECT_EQ(readAll(*m.reader, piece), text);
            EXPECT_FALSE(m.reader->isOk());
            EXPECT_EQ(m.reader->tell(), 23456);
            EXPECT_FALSE(m.reader->isRandomAccess());
        }
    }
}

TEST(CZIPFileReader, AStoredMemberOfTenThousandBytesInReadsOfThreeThousand)
{
    Member m = member(std::string(10000, 's'), false);
    std::vector<std::uint32_t> counts;
    readAll(*m.reader, 3000, &counts);
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{3000, 3000, 3000, 1000, 0}));
    EXPECT_FALSE(m.reader->isOk());

    Member empty = member("", false);
    EXPECT_FALSE(empty.reader->isOk());
    char byte = 0;
    EXPECT_EQ(empty.reader->read(&byte, 1), 0u);
    // At the end after a seek: in order until a read meets the end.
    Member measured = member("abc", false);
    measured.reader->seek(0, 2);
    EXPECT_TRUE(measured.reader->isOk());
    EXPECT_EQ(measured.reader->read(&byte, 1), 0u);
    EXPECT_FALSE(measured.reader->isOk());
}

TEST(CZIPFileReader, AMemberThatDoesNotMatchItsCrcFailsTheReadThatCompletesIt)
{
    const std::string text(10000, 's');
    const std::string stored = std::string(9999, 's') + "t";
    for (bool deflated : {false, true}) {
        SCOPED_TRACE(deflated ? "deflated" : "stored");
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        Member m = member(text, deflated, 10000, std::string::npos, &stored);
        std::vector<std::uint32_t> counts;
        readAll(*m.reader, 3000, &counts);
        EXPECT_EQ(counts, (std::vector<std::uint32_t>{3000, 3000, 3000, 0}));
        EXPECT_FALSE(m.reader->isOk());
        EXPECT_NE(capture.text().find("PLA/Error/Default> CZIPFileReader: member does not match its CRC"),
                  std::string::npos)
            << capture.text();
    }
}

// A reader made to learn that a member exists (a picture looked up by name) reads nothing of the
// archive until its first read; two readers of one archive read in turns.
TEST(CZIPFileReader, TheStreamStartsAtTheFirstReadAndReadersOfOneArchiveTakeTurns)
{
    const std::string text = noise(9000);
    Member m = member(text, true);
    EXPECT_EQ(m.archive->tell(), 0);
    EXPECT_TRUE(m.reader->isOk());
    PLA::CZIPFileReader other(m.archive, kOffset, 9000, 8, crcOf(text));
    EXPECT_EQ(m.archive->tell(), 0);
    std::string first;
    std::string second;
    char buffer[700];
    for (int turn = 0; turn < 20; ++turn) {
        first.append(buffer, m.reader->read(buffer, sizeof buffer));
        second.append(buffer, other.read(buffer, sizeof buffer));
    }
    EXPECT_EQ(first, text);
    EXPECT_EQ(second, text);
}

TEST(CZIPFileReader, MeasuringTheMemberKeepsTheForwardStream)
{
    const std::string text = noise(9000);
    Member m = member(text, true);
    m.reader->seek(0, 2);
    EXPECT_EQ(m.reader->tell(), 9000);
    EXPECT_TRUE(m.reader->isOk()) << "a member is measured as a file is";
    m.reader->seek(0, 0);
    EXPECT_EQ(readAll(*m.reader, 1000), text);
    EXPECT_FALSE(m.reader->isRandomAccess());
}

TEST(CZIPFileReader, SeeksServeReadsFromTheWholeMember)
{
    const std::string text = noise(12000);
    for (bool deflated : {false, true}) {
        SCOPED_TRACE(deflated ? "deflated" : "stored");
        Member ahead = member(text, deflated);
        ahead.reader->seek(100, 0);
        EXPECT_TRUE(ahead.reader->isRandomAccess());
        EXPECT_EQ(readAll(*ahead.reader, 5000), text.substr(100));

        Member back = member(text, deflated);
        std::string first(50, '\0');
        ASSERT_EQ(back.reader->read(first.data(), 50), 50u);
        back.reader->seek(-10, 1);
        EXPECT_EQ(back.reader->tell(), 40);
        EXPECT_EQ(readAll(*back.reader, 64), text.substr(40));

        // Measuring after reading: the rewind must start from the member's first byte again.
        Member measured = member(text, deflated);
        ASSERT_EQ(measured.reader->read(first.data(), 50), 50u);
        measured.reader->seek(0, 2);
        measured.reader->seek(0, 0);
        EXPECT_EQ(readAll(*measured.reader, 3000), text);
    }
}

TEST(CZIPFileReader, DamagedShortAndOversizedMembersMakeTheReaderUnusable)
{
    const std::string text = noise(20000);
    std::string buffer(64 * 1024, '\0');
    struct Case {
        const char* what;
        Member m;
        bool seekFirst;
    };
    std::vector<Case> cases;
    {
        // A first block of the reserved type 3.
        std::string data = std::string(kOffset, 'H') + "\x07" + rawDeflate(text).substr(1);
        PLA::CZIPFileReader::ArchivePtr archive(new MemoryReader(data));
        cases.push_back({"deflated data of a reserved block type",
                         {archive, std::make_unique<PLA::CZIPFileReader>(archive, kOffset, 20000, 8, crcOf(text))},
                         false});
    }
    cases.push_back({"deflated data cut short", member(text, true, 20000, 9000), false});
    cases.push_back({"deflated data cut short, after a seek", member(text, true, 20000, 9000), true});
    {
        // The archive file ends with the member's data.
        PLA::CZIPFileReader::ArchivePtr archive(new MemoryReader(std::string(kOffset, 'H') + text));
        cases.push_back({"a stored member shorter than announced at the end of the archive",
                         {archive, std::make_unique<PLA::CZIPFileReader>(archive, kOffset, 25000, 0, crcOf(text))},
                         false});
    }
    cases.push_back({"a deflated member shorter than announced", member(text, true, 25000), false});
    cases.push_back(
        {"a member too large to seek in", member(text, false, PLA::CZIPFileReader::kMaxMemberBufferSize + 1), true});
    // The directory's CRC is that of other bytes: the member is not the one stored.
    std::string other = text;
    other[12345] ^= 0x20;
    cases.push_back(
        {"a stored member whose CRC differs", member(text, false, 20000, std::string::npos, &other), false});
    cases.push_back(
        {"a deflated member whose CRC differs", member(text, true, 20000, std::string::npos, &other), false});
    cases.push_back(
        {"a member whose CRC differs, after a seek", member(text, true, 20000, std::string::npos, &other), true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        if (c.seekFirst) c.m.reader->seek(5, 0);
        std::string delivered;
        std::uint32_t n = 0;
        int reads = 0;
        do {
            n = c.m.reader->read(buffer.data(), 4000);
            delivered.append(buffer.data(), n);
        } while (n > 0 && ++reads < 1000);
        EXPECT_LT(reads, 1000) << "the reads end";
        EXPECT_FALSE(c.m.reader->isOk());
        EXPECT_EQ(c.m.reader->read(buffer.data(), 4000), 0u) << "and stay unusable";
        EXPECT_NE(capture.text().find("PLA/Error/Default> CZIPFileReader: "), std::string::npos) << capture.text();
        // What was delivered is the member's own bytes, never filler.
        const std::size_t from = c.seekFirst ? 5 : 0;
        EXPECT_TRUE(delivered == text.substr(from, delivered.size())) << delivered.size() << " bytes delivered";
    }
}

} // namespace
