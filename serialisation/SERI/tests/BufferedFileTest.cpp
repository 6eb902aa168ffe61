// The buffered file writer and reader on a temporary machine root: where a file is looked for,
// the copy into the working folder, archive members, block writes, and the binary reader's
// window over a file.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CBinaryReader.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/CByteBlock.h"
#include "serialisation/SERI/IFileContainer.h"
#include "serialisation/SERI/tests/FileTestSupport.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using seritest::FileRequest;
using kvdtest::TraceCapture;
using kvdtest::TraceController;
using SERI::CBufferedFileReader;
using SERI::CBufferedFileWriter;

// Runs the buffered reader and writer against real files under a temporary root and checks both
// the bytes that arrive and the file requests noted in log.requests. The two filters below split
// those requests by their writer flag, so a test can prove that a copy was made or that none was
// begun. A test with several steps clears the log before the step it wants to judge. Writers whose
// files are compared live in an inner scope, since the comparison needs the file as it is after
// the writer's destructor.
class BufferedFile : public seritest::MachineRootTest {
protected:
    std::vector<FileRequest> readerRequests() const
    {
        std::vector<FileRequest> readers;
        // copy_if keeps the order of the log, so the result also shows the order in which places
        // were tried.
        std::copy_if(log.requests.begin(), log.requests.end(), std::back_inserter(readers),
                     [](const FileRequest& r) { return !r.writer; });
        return readers;
    }
    std::vector<FileRequest> writerRequests() const
    {
        std::vector<FileRequest> writers;
        std::copy_if(log.requests.begin(), log.requests.end(), std::back_inserter(writers),
                     [](const FileRequest& r) { return r.writer; });
        return writers;
    }
    static std::string readAll(CBufferedFileReader& reader)
    {
        // The block is cut to the count that readBlock answers, so a reader that is not in order
        // gives an empty text. Contents above 100 bytes would come back shortened; the texts used
        // with this helper stay well below that.
        std::string text(100, '\0');
        text.resize(static_cast<std::size_t>(reader.readBlock(text.data(), 100)));
        return text;
    }
};

// The files are put in place from the last place searched to the first. Each new file must
// therefore win over the ones already there, which proves the order by content as well as by the
// logged requests.
TEST_F(BufferedFile, LooksUnderTheFolderThenOnTheMemoryStickThenInTheWorkingFolder)
{
    {
        CBufferedFileReader reader("Config.xml", "V:\\Settings", 2, false);
        EXPECT_FALSE(reader.isOk()) << "found nowhere";
    }
    // With the file nowhere, all three places are asked, each once and in this order. The false at
    // the end of each entry marks a request for a reader.
    const std::vector<FileRequest> expected = {
        {1, "V:\\Settings\\Config.xml", false}, {0, "PC_CARD\\AppData\\Config.xml", false}, {0, "Config.xml", false}};
    EXPECT_EQ(log.requests, expected);

    // The first place that has the file wins.
    putFile("work/Config.xml", "work");
    putFile("PC_CARD/AppData/Config.xml", "stick");
    {
        // The folder ends in a backslash here and in no other call of this test; the search must
        // go on to the stick in both spellings.
        CBufferedFileReader reader("Config.xml", "V:\\Settings\\", 2, false);
        EXPECT_EQ(readAll(reader), "stick");
    }
    putFile("V/Settings/Config.xml", "drive");
    CBufferedFileReader reader("Config.xml", "V:\\Settings", 2, false);
    EXPECT_EQ(readAll(reader), "drive");
}

TEST_F(BufferedFile, CopyPutsAFileFoundElsewhereIntoTheWorkingFolder)
{
    putFile("PC_CARD/AppData/Config.xml", "from the stick");
    {
        CBufferedFileReader reader("Config.xml", "V:\\Settings", 1, true);
        EXPECT_EQ(readAll(reader), "from the stick");
    }
    EXPECT_EQ(fileText("work/Config.xml"), "from the stick");
    // Exactly one writer is opened, under the bare name, which places the copy in the working
    // folder.
    EXPECT_EQ(writerRequests(), (std::vector<FileRequest>{{0, "Config.xml", true}}));

    // Found under its own name in the working folder: not copied onto itself.
    log.requests.clear();
    {
        // A search that finds nothing must not open a writer either, or an empty Other.xml would
        // be left in the working folder. The check on writerRequests further down covers this
        // reader too.
        CBufferedFileReader reader("Other.xml", "", 1, true);
        EXPECT_FALSE(reader.isOk());
    }
    putFile("work/Other.xml", "kept");
    {
        CBufferedFileReader reader("Other.xml", "V:\\Settings", 1, true);
        EXPECT_EQ(readAll(reader), "kept");
    }
    EXPECT_TRUE(writerRequests().empty());
    EXPECT_EQ(fileText("work/Other.xml"), "kept");

    // Found under the folder: copied under its base name.
    putFile("V/Settings/Deep.bin", std::string("\x01\x02\x00\x03", 4));
    {
        // Only two of the four bytes are read, yet the whole file must arrive in the copy. The
        // bytes 01 02 give 0x0201 because the low byte comes first. The explicit length 4 at
        // putFile keeps the zero byte, which would otherwise end the literal.
        CBufferedFileReader reader("Deep.bin", "V:\\Settings", 3, true);
        std::uint16_t first = 0;
        reader.readUShort(first);
        EXPECT_EQ(first, 0x0201);
    }
    EXPECT_EQ(fileText("work/Deep.bin"), std::string("\x01\x02\x00\x03", 4));
}

// With a folder of its own for the copies, the copy goes there (the folders made) and the last
// look too: the working folder's file of the bare name is neither read nor replaced.
TEST_F(BufferedFile, ACopyFolderOfItsOwnKeepsTheWorkingFoldersFilesOutOfReach)
{
    putFile("work/EEPROM", "the machine's");
    {
        // The last argument replaces the working folder as the final place to look. The file
        // EEPROM lies in the working folder under the very name asked for, so a reader in order
        // here would mean that the wrong file was opened.
        CBufferedFileReader reader("EEPROM", "V:\\Designs", 1, true, "Copies\\Designs");
        EXPECT_FALSE(reader.isOk()) << "not the working folder's file";
    }
    putFile("V/Designs/EEPROM", "a design");
    {
        CBufferedFileReader reader("EEPROM", "V:\\Designs", 1, true, "Copies\\Designs");
        EXPECT_EQ(readAll(reader), "a design");
    }
    // Nothing in this test creates Copies\Designs, so the copy itself has to make both folders.
    EXPECT_EQ(fileText("work/Copies/Designs/EEPROM"), "a design");
    EXPECT_EQ(fileText("work/EEPROM"), "the machine's");

    // The copy is found when its folder lacks the file, and is not copied onto itself.
    std::filesystem::remove(m_root / "V/Designs/EEPROM");
    // The copy made above has already logged a writer. Without this clear the check for no writer
    // would fail on that earlier request.
    log.requests.clear();
    {
        CBufferedFileReader reader("EEPROM", "V:\\Designs", 1, true, "Copies\\Designs");
        EXPECT_EQ(readAll(reader), "a design");
    }
    EXPECT_TRUE(writerRequests().empty());
    EXPECT_EQ(fileText("work/EEPROM"), "the machine's");
}

// A container type whose archives hold one member each.
class CMemberReader : public FSAI::IReader {
public:
    explicit CMemberReader(std::string text) : m_text(std::move(text)) {}
    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    bool isOk() const override { return true; }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        // The count is limited to what is left: with "inside" at position 4, a request for 10
        // bytes copies 2. At the end the count is 0, which tells the caller that nothing more
        // comes.
        const std::size_t count = std::min<std::size_t>(length, m_text.size() - m_position);
        std::memcpy(buffer, m_text.data() + m_position, count);
        m_position += count;
        return static_cast<std::uint32_t>(count);
    }
    void seek(std::int32_t offset, std::int32_t origin) override
    {
        // Origin 2 counts from the end, so offset -2 on the six bytes of "inside" gives position
        // 4. With another origin the offset is taken as the position itself.
        m_position = static_cast<std::size_t>(origin == 2 ? static_cast<std::int32_t>(m_text.size()) + offset : offset);
    }

private:
    std::string m_text;
    std::size_t m_position = 0;
};

class COneMemberArchive : public SERI::IFileContainer {
public:
    void release() override {}
    // The name must match in full, folder and backslash included. openMember relies on this test,
    // so both methods agree on what the archive holds.
    bool hasMember(const std::string& member) override { return member == "macros\\start.txt"; }
    void getMembers(std::vector<std::string>& members) override { members.push_back("macros\\start.txt"); }
    ReaderPtr openMember(const std::string& member) override
    {
        // An unknown name gives an empty pointer, which is how the caller learns that there is no
        // such member. For the known name each call makes a new reader that starts at position 0.
        return hasMember(member) ? ReaderPtr(new CMemberReader("inside")) : ReaderPtr();
    }
    bool makeUsable() override { return true; }
};

TEST_F(BufferedFile, ArchiveMembersComeFromTheArchiveOnly)
{
    // The type is registered in the shared factory instance and is not removed again, so it
    // outlives this test. The creating function ignores the path it is given, and therefore
    // scripts.tzip need not exist on disk.
    SERI::IFileContainer::CFactory::instance().registerType(
        "tzip", [](SERI::IFileContainer::ContainerPtr& result, const std::string&) { result = new COneMemberArchive; },
        [](const std::string&) {});
    // This file has the base name of the member but another text. If the reader fell back to the
    // working folder, "plain file" would show up in place of "inside".
    putFile("work/start.txt", "plain file");
    {
        CBufferedFileReader reader("scripts.tzip|macros\\start.txt", "", 1, true);
        EXPECT_EQ(readAll(reader), "inside");
    }
    {
        // Copying is switched on here as well, but a member that the archive lacks must end the
        // search without a look at plain files.
        CBufferedFileReader missing("scripts.tzip|autorun.xml", "", 1, true);
        EXPECT_FALSE(missing.isOk());
    }
    EXPECT_TRUE(log.requests.empty()) << "no plain file is tried and nothing is copied";
}

TEST_F(BufferedFile, EmptyTextFileGivesAReaderThatIsNotInOrder)
{
    putFile("work/empty.txt", "");
    CBufferedFileReader reader("empty.txt", "", 1, false);
    EXPECT_FALSE(reader.isOk());
    std::int32_t value = 4;
    reader.readLong(value);
    // The failed read must leave the 4 alone, so a caller can set a default before reading.
    EXPECT_EQ(value, 4);
}

TEST_F(BufferedFile, FolderInPlaceOfAFileIsNotReadable)
{
    std::filesystem::create_directories(m_root / "work" / "folder.txt");
    // Takes up whatever is traced while a folder is opened as a file; the test makes no claim
    // about those lines.
    TraceCapture trace(TraceController::console);
    CBufferedFileReader reader("folder.txt", "", 1, true);
    EXPECT_FALSE(reader.isOk());
}

TEST_F(BufferedFile, WriterHandsLargeTextToTheFileInBlocksBeforeItIsFlushed)
{
    {
        CBufferedFileWriter writer("V:\\big.txt", false);
        ASSERT_TRUE(writer.isOk());
        const std::string line(99, 'x');
        // Each round adds 99 letters and one newline, so 400 rounds make 400 * 100 = 40000 bytes.
        // The size checked at the end also proves that a newline is stored as one byte.
        for (int i = 0; i < 400; ++i) {
            writer.writeBlock(line.data(), 99);
            writer.writeUChar('\n');
        }
        // This must be checked while the writer still lives, because its end would also bring
        // bytes to the file and hide a writer that keeps everything in memory.
        EXPECT_GE(log.writes, 1) << "40000 bytes reach the file before any flush";
        EXPECT_EQ(writer.getCurrentPos(), 40000);
    }
    EXPECT_EQ(fileText("V/big.txt").size(), 40000u);
}

TEST_F(BufferedFile, WriterPositionCountsStagedBytesAndCanGoBack)
{
    {
        CBufferedFileWriter writer("V:\\pos.bin", true);
        // The low byte goes first, so 0x4241 is stored as 'A', 'B' and the file would read "ABC".
        // Moving to position 1 and writing 'x' replaces the 'B' alone: going back overwrites and
        // does not cut off what follows.
        writer.writeUShort(0x4241).writeUChar('C');
        EXPECT_EQ(writer.getCurrentPos(), 3) << "staged bytes count";
        writer.setCurrentPos(1);
        writer.writeUChar('x');
    }
    EXPECT_EQ(fileText("V/pos.bin"), "AxC");
}

TEST_F(BufferedFile, WriterWhoseFileCannotBeCreatedIsNotInOrder)
{
    TraceCapture trace(TraceController::console);
    // From the folder V two steps up lead out of the temporary root, to the parent folder that the
    // last check looks into.
    CBufferedFileWriter refused("V:\\..\\..\\outside.txt", false);
    EXPECT_FALSE(refused.isOk());
    // flush on a writer without a file must simply return, so callers need not ask isOk before it.
    refused.flush();
    // Missing folders are not created for an ordinary writer, unlike the folder for copies in the
    // test above.
    CBufferedFileWriter noFolder("V:\\missing\\folder\\file.txt", false);
    EXPECT_FALSE(noFolder.isOk());
    EXPECT_FALSE(std::filesystem::exists(m_root.parent_path() / "outside.txt"));
}

TEST_F(BufferedFile, TextWrittenIsTextRead)
{
    {
        CBufferedFileWriter writer("V:\\values.txt", false);
        writer.writeLong(-12).writeString("a \"b\"").writeDouble(0.5);
    }
    // The expected text fixes the format: numbers end with a space, a string ends with its closing
    // quote and no space, inner quotes get a backslash, and the exponent has three digits. The
    // reader must part the string from the following number by that quote alone.
    EXPECT_EQ(fileText("V/values.txt"), "-12 \"a \\\"b\\\"\"5.000000e-001 ");
    CBufferedFileReader reader("V:\\values.txt", "", 1, false);
    std::int32_t number = 0;
    std::string text;
    double half = 0;
    reader.readLong(number).readString(text).readDouble(half);
    EXPECT_EQ(number, -12);
    EXPECT_EQ(text, "a \"b\"");
    EXPECT_EQ(half, 0.5);
}

TEST_F(BufferedFile, BinaryReaderReadsBehindTheEndAsNotPossible)
{
    putFile("V/ten.bin", std::string("0123456789"));
    CBufferedFileReader reader("V:\\ten.bin", "", 3, false);
    ASSERT_TRUE(reader.isOk());
    // Two bytes are left at position 8, while an unsigned long needs four. The read must hand out
    // no partial value, so the 77 stays.
    reader.setCurrentPos(8);
    std::uint32_t value = 77;
    TraceCapture trace(TraceController::console);
    reader.readULong(value);
    EXPECT_EQ(value, 77u);
    EXPECT_FALSE(reader.isOk());
    std::vector<std::string> lines = trace.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "SERI/Error/Default> CBinaryReader::checkForRead tried to read behind end!");
}

TEST_F(BufferedFile, BinaryReaderMovesItsWindowOverALargeFile)
{
    std::string data;
    for (std::uint32_t i = 0; i < 6000; ++i) {
        for (int b = 0; b < 4; ++b) {
            // Stores i with its low byte first, so value i lies at offset 4 * i. After 6000 values
            // the string part begins at 24000.
            data += static_cast<char>((i >> (8 * b)) & 0xFF);
        }
    }
    // A two-byte length of 5 and then the letters, 7 bytes in all, which makes the file 24007
    // bytes long.
    data += std::string("\x05\x00hello", 7);
    putFile("V/large.bin", data);

    // release hands the factory's reader over to FileReaderPtr, which owns it from then on.
    SERI::CBinaryReader::FileReaderPtr file(
        FSAI::IAbstractFactory::getInstance()->createReader(1, "V:\\large.bin").release());
    SERI::CBinaryReader reader(file);
    ASSERT_TRUE(reader.isOk());
    // Every value, across the window's ends.
    bool inOrder = true;
    // The loop ends at the first wrong value, so one slip in the window gives one failure and not
    // thousands.
    for (std::uint32_t i = 0; i < 6000 && inOrder; ++i) {
        std::uint32_t value = 0;
        reader.readULong(value);
        inOrder = value == i;
    }
    EXPECT_TRUE(inOrder);
    std::string text;
    reader.readString(text);
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(reader.isOk()) << "reading up to the end is no error";

    // A block larger than the window, then values after it.
    reader.setCurrentPos(4);
    std::vector<std::uint8_t> block(10000);
    EXPECT_EQ(reader.readBytes(block.data(), 10000), 10000);
    EXPECT_EQ(std::memcmp(block.data(), data.data() + 4, 10000), 0);
    std::uint32_t next = 0;
    reader.readULong(next);
    // The block took bytes 4 to 10003, so the next value starts at 10004, and 10004 / 4 = 2501.
    // This shows that the large read left the position right for the typed reads after it.
    EXPECT_EQ(next, 2501u);

    // A block cut by the end gives what is there and leaves the reader out of order.
    reader.setCurrentPos(static_cast<std::int32_t>(data.size()) - 3);
    char tail[8] = {};
    TraceCapture trace(TraceController::console);
    EXPECT_EQ(reader.readBlock(tail, 8), 3);
    EXPECT_EQ(std::string(tail, 3), "llo");
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.readBlock(tail, 8), 0);
    EXPECT_EQ(trace.lines(), std::vector<std::string>{}) << "a short last chunk is no error";
    reader.setCurrentPos(0);
    EXPECT_TRUE(reader.isOk()) << "a position inside the file puts it back in order";
}

TEST_F(BufferedFile, BinaryReaderTracesAStringCutByTheEnd)
{
    // The length says 10 but only four letters follow. The literal is split because "\x00abcd" in
    // one piece would take the letters as further hex digits.
    putFile("V/cut.bin", std::string("\x0A\x00"
                                     "abcd",
                                     6));
    SERI::CBinaryReader::FileReaderPtr file(
        FSAI::IAbstractFactory::getInstance()->createReader(1, "V:\\cut.bin").release());
    SERI::CBinaryReader reader(file);
    TraceCapture trace(TraceController::console);
    std::string text = "old";
    reader.readString(text);
    // The old text is replaced by the part that was there. Unlike a short readBlock, a string cut
    // by the end is reported, since its stored length promised more.
    EXPECT_EQ(text, "abcd");
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{"SERI/Error/Default> CBinaryReader::checkForRead tried to read behind end!"});
}

// Counts the reads that reach the file and the bytes they ask for.
class CCountingFileReader : public FSAI::IReader {
public:
    CCountingFileReader(std::unique_ptr<FSAI::IReader> inner, std::vector<std::uint32_t>& reads)
        : m_inner(std::move(inner)), m_reads(reads)
    {
    }
    std::int32_t tell() override { return m_inner->tell(); }
    bool isOk() const override { return m_inner->isOk(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        // Notes the length asked for, not the length delivered. The vector is held by reference
        // and must outlive this reader.
        m_reads.push_back(length);
        return m_inner->read(buffer, length);
    }
    void seek(std::int32_t offset, std::int32_t origin) override { m_inner->seek(offset, origin); }

private:
    std::unique_ptr<FSAI::IReader> m_inner;
    std::vector<std::uint32_t>& m_reads;
};

// A binary file's raw bytes are taken through the text file input in one read of the file for
// all that lies beyond the window, into a block of exactly their size; from a position inside the
// file, the rest; at the end, nothing.
TEST_F(BufferedFile, RawBytesOfABinaryFileAreTakenInOneReadOfTheirSize)
{
    std::string data(100000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The term i * 7 alone would repeat every 256 bytes. Adding i / 251 shifts the pattern:
        // byte 0 is 0 and byte 256 is 1, so a block taken from the wrong place is noticed.
        data[i] = static_cast<char>(i * 7 + i / 251);
    }
    putFile("EBY_PC_CARD/ROSE.EXP", data);
    // The start, a place a little inside the file, and the last byte, where just one byte is
    // expected.
    const std::int32_t starts[] = {0, 4, static_cast<std::int32_t>(data.size()) - 1};
    for (const std::int32_t from : starts) {
        SCOPED_TRACE(from);
        std::vector<std::uint32_t> reads;
        SERI::CBinaryReader::FileReaderPtr file(new CCountingFileReader(
            FSAI::IAbstractFactory::getInstance()->createReader(1, "EBY_PC_CARD\\ROSE.EXP"), reads));
        SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(new SERI::CBinaryReader(file)), SERI::kFormatBinary);
        input.setCurrentPos(from);
        // Forgets the reads made while opening and positioning, so that only those of takeRaw are
        // counted.
        reads.clear();
        BTI::CByteBlock bytes;
        ASSERT_TRUE(input.takeRaw(bytes, "bytes"));
        const std::size_t expected = data.size() - static_cast<std::size_t>(from);
        EXPECT_EQ(bytes.size(), expected);
        // Capacity equal to size proves that the block was made once in its final size and did not
        // grow in steps.
        EXPECT_EQ(bytes.capacity(), expected);
        EXPECT_TRUE(std::string_view(bytes.data(), bytes.size()) ==
                    std::string_view(data).substr(static_cast<std::size_t>(from)));
        // Zero reads are allowed too, because the rest may already lie in the window. Requests for
        // zero bytes are left out of the count.
        EXPECT_LE(std::count_if(reads.begin(), reads.end(), [](std::uint32_t n) { return n > 0; }), 1) << "one read";
        EXPECT_EQ(input.getStatus(), SERI::kStreamGood);

        // At the end takeRaw still succeeds, and it must empty the block that holds the bytes of
        // the first call.
        ASSERT_TRUE(input.takeRaw(bytes, "bytes"));
        EXPECT_TRUE(bytes.empty()) << "nothing left";
    }
}

TEST_F(BufferedFile, BinaryReaderOverAMissingOrEmptyFileIsNotInOrder)
{
    // The braces matter: with round brackets this line would declare a function and no reader
    // would be built.
    SERI::CBinaryReader none{SERI::CBinaryReader::FileReaderPtr()};
    EXPECT_FALSE(none.isOk());
    putFile("V/empty.bin", "");
    SERI::CBinaryReader::FileReaderPtr file(
        FSAI::IAbstractFactory::getInstance()->createReader(1, "V:\\empty.bin").release());
    SERI::CBinaryReader empty(file);
    EXPECT_FALSE(empty.isOk());
    std::uint8_t byte = 0;
    EXPECT_EQ(empty.readBytes(&byte, 1), 0);
}

} // namespace
