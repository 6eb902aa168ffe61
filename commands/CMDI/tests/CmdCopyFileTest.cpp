// The file copy of scripts: machine paths on the drives and the working folder, the backup number
// in the destination's name, and the failures: a missing source, a path that leaves the machine
// root (the file beside it stays untouched), and a read or write that stops short, which leaves
// no incomplete destination behind.
#include "commands/CMDI/flow/CCmdCopyFile.h"
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

// A host reader that reports the end of the file after limit bytes, as a failing medium does.
class ShortReader : public FSAI::IReader {
public:
    // The limit is a budget for the reader's whole life, not for each call, and seeking does not
    // refill it.
    ShortReader(std::unique_ptr<FSAI::IReader> inner, std::uint32_t limit) : m_inner(std::move(inner)), m_left(limit) {}
    std::int32_t tell() override { return m_inner->tell(); }
    // Passed on unchanged, so running out of budget does not show here. The copy can notice it
    // just by the number of bytes it gets.
    bool isOk() const override { return m_inner->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_inner->seek(offset, origin); }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        // The budget shrinks by what was really read, not by what was asked for. With a limit of
        // 5000 and requests of 4096, the calls return 4096, then 904, then 0.
        const std::uint32_t read = m_inner->read(buffer, std::min(length, m_left));
        m_left -= read;
        return read;
    }

private:
    std::unique_ptr<FSAI::IReader> m_inner;
    std::uint32_t m_left;
};

// A host writer that takes at most limit bytes, as on a full medium.
class ShortWriter : public FSAI::IWriter {
public:
    ShortWriter(std::unique_ptr<FSAI::IWriter> inner, std::uint32_t limit) : m_inner(std::move(inner)), m_left(limit) {}
    std::int32_t tell() override { return m_inner->tell(); }
    bool isOk() const override { return m_inner->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_inner->seek(offset, origin); }
    std::uint32_t write(const void* data, std::uint32_t length) override
    {
        // Works like the reader's budget: with a limit of 6000, a first write of 4096 is taken
        // whole and a second one of 4096 returns 1904.
        const std::uint32_t written = m_inner->write(data, std::min(length, m_left));
        m_left -= written;
        return written;
    }

private:
    std::unique_ptr<FSAI::IWriter> m_inner;
    std::uint32_t m_left;
};

// The host's file access whose readers and writers stop after a number of bytes.
class ShortFiles : public FSAWin32::CFileAccessFactory {
public:
    std::unique_ptr<FSAI::IReader> createReader(std::int32_t medium, const std::string& path) override
    {
        // The qualified call opens the real file through the base class; without the qualifier the
        // function would call itself. The limit is copied into the reader here, so changing it
        // later affects only files opened afterwards.
        return std::make_unique<ShortReader>(CFileAccessFactory::createReader(medium, path), readLimit);
    }
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) override
    {
        return std::make_unique<ShortWriter>(CFileAccessFactory::createWriter(medium, path, truncate), writeLimit);
    }
    // The largest 32-bit value, which for the small files here means no limit.
    std::uint32_t readLimit = 0xffffffffu;
    std::uint32_t writeLimit = 0xffffffffu;
};

class CmdCopyFile : public cmdvartest::VariableFixture {
protected:
    void SetUp() override
    {
        cmdvartest::VariableFixture::SetUp();
        CMDI::CCmdCopyFile::registerClass();
        files = std::make_unique<fsatest::MachineFilesRoot>("kvd-cmdcopy");
    }
    void TearDown() override
    {
        cmdvartest::VariableFixture::TearDown();
        files.reset();
    }
    // Runs one copy command and returns its outcome words. The backup number is passed as a
    // finished element, or left empty to omit that element from the script.
    Words copy(const std::string& source, const std::string& destination, const std::string& backupNr = "")
    {
        return runOnce<CMDI::CCmdCopyFile>(text("SourcePath", escaped(source)) +
                                           text("DestinationPath", escaped(destination)) + backupNr);
    }
    // A quoted string of a script holds each backslash doubled.
    static std::string escaped(const std::string& path)
    {
        std::string result;
        for (char c : path) {
            // The extra backslash goes in front of the original one, so V:\a becomes V:\\a. Other
            // characters pass through as they are.
            if (c == '\\') result += '\\';
            result += c;
        }
        return result;
    }
    std::string contents(const std::filesystem::path& path) const
    {
        // Binary mode keeps line ends and zero bytes as they are in the file, which the byte
        // comparisons rely on.
        std::ifstream in(path, std::ios::binary);
        // The marker separates a file that cannot be opened from an empty one, which gives "".
        if (!in) return "<none>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string fileAt(const std::string& relative) const { return contents(files->path() / relative); }

    std::unique_ptr<fsatest::MachineFilesRoot> files;
};

TEST(CmdCopyFileName, BackupNumberGoesBeforeTheLastDotOfTheDestination)
{
    struct Case {
        const char* destination;
        std::int32_t backupNr;
        const char* named;
    };
    // Only numbers above zero change the name; 0 and -4 leave it alone. In a name with several
    // dots the last one counts, so a.b.c with 1 becomes a.b1.c.
    const Case cases[] = {
        {"log.dat", 0, "log.dat"},
        {"log.dat", 12, "log12.dat"},
        {"V:\\Log\\record.txt", 3, "V:\\Log\\record3.txt"},
        {"V:\\a.b.c", 1, "V:\\a.b1.c"},
        {"record.txt", -4, "record.txt"},
        {"V:\\Log\\record", 7, "V:\\Log\\record7"}, // no dot: the number goes at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        EXPECT_EQ(CMDI::CCmdCopyFile::numberedPath(c.destination, c.backupNr), c.named);
    }
}

TEST_F(CmdCopyFile, CopiesBetweenMachinePathsWithTheBackupNumberInTheName)
{
    // The length 7 has to be given: the literal starts with a zero byte, and without the length
    // the string would end there and be empty. The 10007 bytes include a zero byte and a line end,
    // which a copy in text mode could change.
    const std::string bytes = std::string(10000, 'x') + std::string("\0\r\n end", 7);
    files->put("V/Log/log.dat", bytes);
    std::filesystem::create_directories(files->path() / "PC_CARD/Backup");
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(copy("V:\\Log\\log.dat", "PC_CARD\\Backup\\log.dat", "<BackupNr>12</BackupNr>"), Words{"ok"})
        << capture.text();
    // Compared inside EXPECT_TRUE so that a failure does not print both 10007-byte strings.
    EXPECT_TRUE(fileAt("PC_CARD/Backup/log12.dat") == bytes);
    // A destination without a drive lands in the working folder, which is "work" below the test's
    // root.
    EXPECT_EQ(copy("V:/Log/LOG.DAT", "copy.dat"), Words{"ok"}) << "slashes and letter case as the machine takes them";
    EXPECT_TRUE(fileAt("work/copy.dat") == bytes);
    files->put("V/empty.txt", "");
    EXPECT_EQ(copy("V:\\empty.txt", "V:\\empty2.txt"), Words{"ok"});
    EXPECT_EQ(fileAt("V/empty2.txt"), "");
}

TEST_F(CmdCopyFile, FailsWithItsTextOnAMissingSourceOrAPathOutsideTheMachineRoot)
{
    files->put("V/source.txt", "data");
    const std::string outside = files->outsidePath().string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first copy runs.
    std::ofstream(outside, std::ios::binary) << "outside";
    struct Case {
        std::string source;
        std::string destination;
        std::string backupNr;
        std::string trace;
    };
    // The expected texts show the paths as the script gave them, not as host paths. The
    // destination appears with its backup number already in place: escaped.txt with 2 is reported
    // as escaped2.txt.
    const Case cases[] = {
        {"V:\\missing.txt", "V:\\copy.txt", "", "Failed to copy from V:\\missing.txt to V:\\copy.txt"},
        {"V:\\source.txt", outside, "", "Failed to copy from V:\\source.txt to " + outside},
        {outside, "V:\\copy.txt", "", "Failed to copy from " + outside + " to V:\\copy.txt"},
        {"V:\\..\\..\\source.txt", "V:\\copy.txt", "", "Failed to copy from V:\\..\\..\\source.txt to V:\\copy.txt"},
        {"V:\\source.txt", "V:\\..\\..\\..\\escaped.txt", "<BackupNr>2</BackupNr>",
         "Failed to copy from V:\\source.txt to V:\\..\\..\\..\\escaped2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // A new capture for each case, so a message from an earlier case cannot satisfy the
        // search.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(copy(c.source, c.destination, c.backupNr), Words{"failed"});
        EXPECT_NE(capture.text().find("CMDI/Error/Default> CCmdCopyFile: " + c.trace + "\n"), std::string::npos)
            << capture.text();
    }
    // Checked after all cases: the outside file was neither overwritten as a destination nor
    // copied into the machine root as a source.
    EXPECT_EQ(contents(outside), "outside");
    EXPECT_EQ(fileAt("V/copy.txt"), "<none>");
}

TEST_F(CmdCopyFile, ReadOrWriteThatStopsShortFailsAndLeavesNoDestination)
{
    const std::string bytes(9000, 'y');
    files->put("V/big.bin", bytes);
    struct Case {
        const char* title;
        std::uint32_t readLimit;
        std::uint32_t writeLimit;
    };
    // The source has 9000 bytes. A limit of 5000 ends a read partway; 4096 ends exactly after a
    // full chunk, so the next read returns 0 just as at a normal end of file, and the copy must
    // still fail. The writer takes 6000 of the 9000 bytes.
    const Case cases[] = {{"read ends early", 5000, 0xffffffffu},
                          {"read ends at a chunk's end", 4096, 0xffffffffu},
                          {"write takes less", 0xffffffffu, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The current file access is removed before the replacement is set, and each case gets a
        // new one with its own limits.
        FSAI::IAbstractFactory::deleteInstance();
        auto* shortFiles = new ShortFiles;
        // The limits are set before the copy starts because they are taken over when a file is
        // opened.
        shortFiles->readLimit = c.readLimit;
        shortFiles->writeLimit = c.writeLimit;
        FSAI::IAbstractFactory::setInstance(shortFiles);
        EXPECT_EQ(copy("V:\\big.bin", "V:\\copy.bin"), Words{"failed"});
        EXPECT_EQ(fileAt("V/copy.bin"), "<none>");
    }
}

} // namespace
