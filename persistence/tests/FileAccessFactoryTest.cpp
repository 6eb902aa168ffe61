// The host's file-access factory: the working folder it chooses, readers and writers, folders,
// moving without replacing, enumerators and free space, on machine paths below a fresh root.
#include "persistence/FSAWin32/CFileAccessFactory.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/CFolderWalk.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/CWin32FileEnumerator.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using std::filesystem::path;
namespace fs = std::filesystem;

// The fixture supplies a fresh root with host paths below it: host gives the real path of an
// entry, putFile makes a file there and fileText reads it back. The tests can thus check on the
// host what the factory did under machine names.
class FileAccessFactoryTest : public fsatest::MachineRootFixture {
protected:
    // Every entry the pattern lists, as "name" with "/" after folders and "!" after read-only
    // entries.
    std::vector<std::string> listing(FSAWin32::CFileAccessFactory& factory, const std::string& pattern)
    {
        // createEnumerator fills the pointer, and hasMoreFiles has to be asked before each
        // getNextFile, because a call past the end gives a default record and not an error.
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        factory.createEnumerator(enumerator, pattern);
        std::vector<std::string> names;
        while (enumerator->hasMoreFiles()) {
            FSAI::CFileInfo info;
            enumerator->getNextFile(info);
            // A writable file appears as its bare name, a folder as "Sub.xml/" and a read-only
            // file as "r.xml!", so one comparison checks names, kinds and order together.
            names.push_back(info.name + (info.isFolder() ? "/" : "") + (info.isReadOnly() ? "!" : ""));
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(FileAccessFactoryTest, WritableWorkFolderBecomesTheWorkingFolder)
{
    // The constructor picks the working folder and probes it, so the folders have to be prepared
    // before this line.
    FSAWin32::CFileAccessFactory factory;
    EXPECT_EQ(path(factory.getWorkingFolder()), host("work"));
    ASSERT_TRUE(fs::exists(host("work/checkreadwrite.txt")));
    // The probe file stays behind, empty. Other tests that list or count the working folder have
    // to reckon with it.
    EXPECT_EQ(fs::file_size(host("work/checkreadwrite.txt")), 0u);

    // A name without drive or area lands in the working folder. The writer is a temporary that
    // goes at the semicolon, so the byte is in the file when the next line reads it.
    factory.createWriter(0, "log.txt", true)->write("x", 1);
    EXPECT_EQ(fileText(host("work/log.txt")), "x");
}

TEST_F(FileAccessFactoryTest, MissingWorkFolderIsMade)
{
    fs::remove_all(host("work"));
    FSAWin32::CFileAccessFactory factory;
    EXPECT_EQ(path(factory.getWorkingFolder()), host("work"));
    EXPECT_TRUE(fs::is_directory(host("work")));
}

TEST_F(FileAccessFactoryTest, UnwritableWorkFolderIsCopiedIntoTheTemporaryFolder)
{
    putFile("work/machine.cfg", "config");
    putFile("work/sub/inner.cfg", "inner");
    // The source is made read-only so that a copy which merely took over the permissions would
    // fail the check for owner_write below.
    fs::permissions(host("work/machine.cfg"), fs::perms::owner_read | fs::perms::group_read);
    // A folder in place of the probe file makes the probe fail even for a privileged user, whom
    // the read-only folder alone would not stop.
    fs::create_directories(host("work/checkreadwrite.txt"));
    // This comes last, since nothing could be put into the folder afterwards by an ordinary user.
    fs::permissions(host("work"), fs::perms::owner_read | fs::perms::owner_exec);

    FSAWin32::CFileAccessFactory factory;
    const path chosen = factory.getWorkingFolder();
    EXPECT_EQ(chosen.parent_path(), host("tmp"));
    // rfind with position 0 tests for the prefix alone; what follows it is left open.
    EXPECT_EQ(chosen.filename().string().rfind("kvd-work-", 0), 0u) << chosen;
    EXPECT_EQ(fileText(chosen / "machine.cfg"), "config");
    EXPECT_NE(fs::status(chosen / "machine.cfg").permissions() & fs::perms::owner_write, fs::perms::none)
        << "the copy can be written";
    EXPECT_FALSE(fs::exists(chosen / "sub")) << "folders are not copied";
    EXPECT_FALSE(fs::exists(chosen / "checkreadwrite.txt"));

    // The relative name now has to reach the copy. The closing checks confirm it: the copy holds
    // the new text and the original still says "config".
    auto writer = factory.createWriter(0, "machine.cfg", true);
    EXPECT_EQ(writer->write("new", 3), 3u);
    // The writer goes first, so that the bytes have reached the file before it is read through
    // another handle.
    writer.reset();
    EXPECT_EQ(fileText(chosen / "machine.cfg"), "new");
    EXPECT_EQ(fileText(host("work/machine.cfg")), "config");
}

TEST_F(FileAccessFactoryTest, WriterWithoutTruncateOverwritesOnlyItsBytes)
{
    putFile("V/ten.bin", "0123456789");
    FSAWin32::CFileAccessFactory factory;
    {
        // Each writer lives in its own block, so it is gone before the file's text is compared.
        auto writer = factory.createWriter(0, "V:\\ten.bin", false);
        ASSERT_TRUE(writer->isOk());
        EXPECT_EQ(writer->tell(), 0);
        EXPECT_EQ(writer->write("abcd", 4), 4u);
        EXPECT_TRUE(writer->isOk());
    }
    // Four of ten bytes are overwritten from the start and the remaining six stay; with
    // truncation, as in the next block, the file would end after the four.
    EXPECT_EQ(fileText(host("V/ten.bin")), "abcd456789");
    {
        auto writer = factory.createWriter(0, "V:\\ten.bin", true);
        writer->write("wxyz", 4);
    }
    EXPECT_EQ(fileText(host("V/ten.bin")), "wxyz");
    {
        auto writer = factory.createWriter(0, "V:\\new.bin", false);
        EXPECT_TRUE(writer->isOk()) << "a missing file is made";
        // The seek goes two bytes past the end of the empty file. Writing there fills the gap with
        // zero bytes and leaves the position at 2 + 1 = 3.
        writer->seek(2, 0);
        writer->write("z", 1);
        EXPECT_EQ(writer->tell(), 3);
    }
    // The length is given because the text begins with a zero byte; without it the string would be
    // empty.
    EXPECT_EQ(fileText(host("V/new.bin")), std::string("\0\0z", 3));
}

TEST_F(FileAccessFactoryTest, ReaderPastTheEndDeliversTheRestAndIsNotOk)
{
    putFile("V/ten.bin", "0123456789");
    FSAWin32::CFileAccessFactory factory;
    auto reader = factory.createReader(0, "V:\\ten.bin");
    ASSERT_TRUE(reader->isOk());
    char buffer[16] = {};
    EXPECT_EQ(reader->read(buffer, 4), 4u);
    EXPECT_TRUE(reader->isOk());
    // Six of the ten bytes are left, so asking for 16 is a short read: the bytes are delivered,
    // but isOk turns false. Callers have to look at the count as well as at isOk.
    EXPECT_EQ(reader->read(buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_FALSE(reader->isOk());

    // tell is not a mere query: it reports 10 and also clears the failed state that the short read
    // left.
    EXPECT_EQ(reader->tell(), 10);
    EXPECT_TRUE(reader->isOk()) << "a valid position puts the reader in order again";
    // Origin 2 counts from the end, so this goes to position 7, and the three bytes read next are
    // exactly the rest.
    reader->seek(-3, 2);
    EXPECT_TRUE(reader->isOk());
    EXPECT_EQ(reader->read(buffer, 3), 3u);
    EXPECT_TRUE(reader->isOk()) << "reading exactly the rest does not reach the end";
    // Origins 0 and 2 are used above as start and end. An origin that is not known puts the reader
    // out of order instead of being taken as one of them.
    reader->seek(1, 7);
    EXPECT_FALSE(reader->isOk()) << "an unknown origin";
    reader->seek(-1, 0);
    EXPECT_FALSE(reader->isOk()) << "before the start";
}

TEST_F(FileAccessFactoryTest, ReadersAndWritersWithoutAFileFailHarmlessly)
{
    fs::create_directories(host("V/Folder"));
    FSAWin32::CFileAccessFactory factory;
    // Three ways to have no file: a missing name, a folder under that name, and a path whose
    // folders are missing. In each case the factory still returns an object, so callers test isOk
    // and not the pointer.
    for (const char* missing : {"V:\\none.bin", "V:\\Folder", "V:\\no\\such\\folder.bin"}) {
        SCOPED_TRACE(missing);
        auto reader = factory.createReader(0, missing);
        EXPECT_FALSE(reader->isOk());
        char buffer[4];
        EXPECT_EQ(reader->read(buffer, sizeof buffer), 0u);
        EXPECT_EQ(reader->tell(), -1);
        // A seek to a valid position puts an open reader in order again, but must not do so for
        // one that never had a file.
        reader->seek(0, 0);
        EXPECT_FALSE(reader->isOk());
    }
    // The plain missing name is absent from this list, because a writer makes a missing file.
    for (const char* unwritable : {"V:\\Folder", "V:\\no\\such\\folder.bin"}) {
        SCOPED_TRACE(unwritable);
        auto writer = factory.createWriter(0, unwritable, false);
        EXPECT_FALSE(writer->isOk());
        EXPECT_EQ(writer->write("x", 1), 0u);
        EXPECT_EQ(writer->tell(), -1);
        EXPECT_FALSE(writer->isOk());
    }
    EXPECT_TRUE(fs::is_directory(host("V/Folder")));
}

TEST_F(FileAccessFactoryTest, NamesMatchWithoutRegardToCaseOnACaseSensitiveHost)
{
    putFile("V/Config/Machine/THM.xml", "<thm/>");
    FSAWin32::CFileAccessFactory factory;
    // Drive letter, folders and file name differ in case from the host's, and both kinds of slash
    // are mixed. Each step has to be matched against the entries that exist.
    auto reader = factory.createReader(0, "v:/CONFIG/machine\\thm.XML");
    ASSERT_TRUE(reader->isOk());
    char buffer[8] = {};
    EXPECT_EQ(reader->read(buffer, sizeof buffer), 6u);

    // The existing folders are found despite their case, while the new file takes the spelling of
    // the caller, "new.txt".
    factory.createWriter(0, "V:\\config\\MACHINE\\new.txt", true)->write("n", 1);
    EXPECT_EQ(fileText(host("V/Config/Machine/new.txt")), "n") << "written into the existing folders";
    // On a case-sensitive host a second folder "config" could appear beside "Config", and later
    // look-ups would then be ambiguous.
    EXPECT_FALSE(fs::exists(host("V/config")));
    EXPECT_TRUE(factory.exists("v:\\config\\machine\\thm.xml"));
    EXPECT_TRUE(factory.deleteFile("V:\\CONFIG\\MACHINE\\NEW.TXT"));
    EXPECT_FALSE(fs::exists(host("V/Config/Machine/new.txt")));
}

TEST_F(FileAccessFactoryTest, FoldersAreMadeAndRemovedOneAtATime)
{
    putFile("V/file.txt", "f");
    FSAWin32::CFileAccessFactory factory;
    EXPECT_TRUE(factory.createDirectory("V:\\Data"));
    EXPECT_TRUE(fs::is_directory(host("V/Data")));
    EXPECT_FALSE(factory.createDirectory("v:\\data")) << "exists already";
    // Missing parents are not made along the way, so a caller builds a path from the top down.
    EXPECT_FALSE(factory.createDirectory("V:\\Missing\\Child")) << "the parent must exist";

    putFile("V/Data/inside.txt", "i");
    // The order of the following calls matters: the folder refuses to go until its file is
    // deleted, and then the same call succeeds.
    EXPECT_FALSE(factory.removeDirectory("V:\\Data")) << "not empty";
    EXPECT_FALSE(factory.removeDirectory("V:\\file.txt")) << "a file is no folder";
    EXPECT_FALSE(factory.deleteFile("V:\\Data")) << "a folder is no file";
    EXPECT_TRUE(factory.deleteFile("V:\\Data\\inside.txt"));
    EXPECT_FALSE(factory.deleteFile("V:\\Data\\inside.txt")) << "gone already";
    EXPECT_TRUE(factory.removeDirectory("V:\\DATA"));
    EXPECT_FALSE(fs::exists(host("V/Data")));
    EXPECT_FALSE(factory.removeDirectory("V:\\Data"));
    // The refused removeDirectory on this file must not have deleted it.
    EXPECT_TRUE(fs::exists(host("V/file.txt")));
}

TEST_F(FileAccessFactoryTest, MoveNeverReplacesAnExistingFile)
{
    putFile("V/a.txt", "a");
    putFile("V/b.txt", "b");
    FSAWin32::CFileAccessFactory factory;
    EXPECT_FALSE(factory.moveFile("V:\\a.txt", "V:\\b.txt"));
    // On a case-sensitive host "B.TXT" is a free name, so the host alone would allow the move. The
    // target has to be looked up without regard to case to find "b.txt".
    EXPECT_FALSE(factory.moveFile("V:\\a.txt", "V:\\B.TXT")) << "the target differs only in case";
    EXPECT_EQ(fileText(host("V/a.txt")), "a");
    EXPECT_EQ(fileText(host("V/b.txt")), "b");

    // The target is in another area and has no drive letter; source and target are resolved
    // independently of each other.
    EXPECT_TRUE(factory.moveFile("v:\\A.TXT", "PC_CARD\\Backup.txt")) << "to another area";
    EXPECT_FALSE(fs::exists(host("V/a.txt")));
    EXPECT_EQ(fileText(host("PC_CARD/Backup.txt")), "a");
    EXPECT_FALSE(factory.moveFile("V:\\a.txt", "V:\\c.txt")) << "the source is gone";

    fs::create_directories(host("V/Folder/Inner"));
    // A folder moves with what is in it, but like a file it needs a free target name: the last
    // line moves onto an existing folder and is refused.
    EXPECT_TRUE(factory.moveFile("V:\\Folder", "V:\\Moved"));
    EXPECT_TRUE(fs::is_directory(host("V/Moved/Inner")));
    EXPECT_FALSE(factory.moveFile("V:\\Moved", "PC_CARD")) << "onto an existing folder";
}

TEST_F(FileAccessFactoryTest, PathsThatLeaveTheRootAreRefusedWithAnError)
{
    putFile("V/a.txt", "a");
    // This file lies in the root but beside the areas that machine paths can reach, so it stands
    // for a host file that no machine path may touch.
    putFile("outside.txt", "secret");
    FSAWin32::CFileAccessFactory factory;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // From V the first step up gives the root and the second its parent, which is why the checks
    // below look for moved.txt and made in the parent of m_root.
    EXPECT_FALSE(factory.moveFile("V:\\a.txt", "V:\\..\\..\\moved.txt"));
    EXPECT_FALSE(factory.moveFile("..\\outside.txt", "V:\\stolen.txt"));
    // Patterns are held to the same rule as plain names, although nothing is opened for them.
    EXPECT_FALSE(factory.exists("..\\*"));
    EXPECT_FALSE(factory.createDirectory("PC_CARD\\..\\..\\made"));
    EXPECT_FALSE(factory.deleteFile("/tmp/../" + host("outside.txt").string()));
    // The refusal is not limited to steps upwards: a drive that is no area of the machine is
    // refused as well.
    EXPECT_FALSE(factory.createReader(0, "C:\\outside.txt")->isOk());
    const std::string traced = capture.text();

    EXPECT_TRUE(fs::exists(host("V/a.txt")));
    EXPECT_EQ(fileText(host("outside.txt")), "secret");
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "moved.txt"));
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "made"));
    for (const char* refused :
         {"V:\\..\\..\\moved.txt", "..\\outside.txt", "..\\*", "PC_CARD\\..\\..\\made", "C:\\outside.txt"}) {
        // The message carries the path as the caller wrote it, with its backslashes, and not the
        // host path it was mapped to.
        EXPECT_NE(traced.find(std::string("path refused: ") + refused), std::string::npos) << refused << "\n" << traced;
    }
}

TEST_F(FileAccessFactoryTest, NoPathOfADeviceFolderPassesASymbolicLink)
{
    putFile("work/EEPROM", "eeprom");
    putFile("outside.txt", "secret");
    putFile("PC_CARD/plain.txt", "plain");
    fs::create_directories(host("EBY_PC_CARD"));
    fs::create_directories(host("V/designs"));
    // The links cover different dangers: to a folder of the machine, to a single file, to the
    // root's parent, to a machine file under a harmless name, and to nothing at all.
    fs::create_directory_symlink(host("work"), host("PC_CARD/WORKLINK"));
    fs::create_symlink(host("outside.txt"), host("EBY_PC_CARD/LINKFILE.EXP"));
    fs::create_directory_symlink(m_root.parent_path(), host("EBY_PC_CARD/LINKDIR"));
    fs::create_symlink(host("work/EEPROM"), host("V/designs/eeprom.exp"));
    fs::create_symlink(host("nowhere"), host("PC_CARD/dangling"));
    FSAWin32::CFileAccessFactory factory;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);

    // Listed as nothing; everything else of the folders is.
    EXPECT_EQ(listing(factory, "PC_CARD\\*"), (Names{"./", "../", "plain.txt"}));
    EXPECT_EQ(listing(factory, "EBY_PC_CARD\\*"), (Names{"./", "../"}));
    EXPECT_EQ(listing(factory, "V:\\designs\\*"), (Names{"./", "../"}));
    // The link is the last step in four of the paths; in the second one it is a folder on the way,
    // written in another case than the link itself.
    for (const char* path : {"PC_CARD\\WORKLINK", "PC_CARD\\worklink\\EEPROM", "EBY_PC_CARD\\LINKFILE.EXP",
                             "V:\\designs\\eeprom.exp", "PC_CARD\\dangling"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(factory.exists(path));
        EXPECT_FALSE(factory.createReader(0, path)->isOk());
        EXPECT_FALSE(factory.deleteFile(path));
    }
    // The files named here do not exist, so a writer that followed the link would make them in the
    // folder behind it. The checks at the end look there.
    EXPECT_FALSE(factory.createWriter(0, "PC_CARD\\WORKLINK\\ESC.EXP", true)->isOk());
    EXPECT_FALSE(factory.createWriter(0, "EBY_PC_CARD\\LINKDIR\\INSIDE.EXP", true)->isOk());
    EXPECT_FALSE(factory.createDirectory("EBY_PC_CARD\\LINKDIR\\NEWDIR"));
    EXPECT_FALSE(factory.moveFile("PC_CARD\\plain.txt", "PC_CARD\\WORKLINK\\plain.txt"));
    // Here the link would be the entry replaced. Refusing it has to leave both the source and the
    // link's target as they are.
    EXPECT_FALSE(factory.replaceFile("PC_CARD\\plain.txt", "EBY_PC_CARD\\LINKFILE.EXP"));

    EXPECT_EQ(fileText(host("work/EEPROM")), "eeprom");
    EXPECT_EQ(fileText(host("outside.txt")), "secret");
    EXPECT_EQ(fileText(host("PC_CARD/plain.txt")), "plain");
    EXPECT_FALSE(fs::exists(host("work/ESC.EXP")));
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "INSIDE.EXP"));
    EXPECT_FALSE(fs::exists(m_root.parent_path() / "NEWDIR"));
    EXPECT_NE(capture.text().find("path refused: PC_CARD\\worklink\\EEPROM"), std::string::npos) << capture.text();
    // The machine's own files are reached as ever.
    EXPECT_TRUE(factory.createReader(0, "EEPROM")->isOk());
}

// A walk down a device's folders looks each step up once, not once for every folder below it, and
// still refuses every path through a link: one met on the way, and one put in place of a folder
// that an earlier walk passed.
TEST_F(FileAccessFactoryTest, AFolderWalkLooksEachStepUpOnceAndStillRefusesLinks)
{
    // The depth has to be large for the bounds below to tell a cost that grows with the square of
    // the depth from one that grows with the depth.
    constexpr int kDepth = 300;
    std::string folder = "PC_CARD";
    std::vector<std::string> folders;
    for (int level = 0; level < kDepth; ++level) {
        // One letter a level, starting over after z, keeps even the deepest path short: 7
        // characters for PC_CARD and 2 for each of 300 levels.
        folder += "/" + std::string(1, static_cast<char>('a' + level % 26));
        folders.push_back(folder);
    }
    fs::create_directories(host(folder));
    putFile("work/EEPROM", "eeprom");
    // The link sits halfway down, beside the folder's real child. Listings leave it out, so this
    // folder shows three entries like its neighbours.
    fs::create_directory_symlink(host("work"), host(folders[150] + "/LINK"));
    FSAWin32::CFileAccessFactory factory;
    const auto machinePath = [](std::string path) {
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    };
    // Every folder listed from the top down, as the data exchange's walk to the deepest one reads them.
    const auto walkDown = [&] {
        // The counter runs on from earlier calls, so the cost of one walk is the difference
        // between two readings.
        const std::uint64_t before = FSAWin32::hostEntryLookUps();
        for (const std::string& step : folders) {
            // Each folder has "./", "../" and its one child; the deepest has no child and gives
            // two.
            EXPECT_EQ(listing(factory, machinePath(step) + "\\*").size(), step == folders.back() ? 2U : 3U) << step;
        }
        return FSAWin32::hostEntryLookUps() - before;
    };

    const std::uint64_t alone = walkDown();
    std::uint64_t walked = 0;
    {
        // What is remembered about a step lasts as long as this object. The same walk is run
        // without it above, which gives the figure to compare with.
        const FSAI::CFolderWalk walk;
        walked = walkDown();
        EXPECT_FALSE(factory.exists(machinePath(folders[150]) + "\\LINK\\EEPROM")) << "a link met on the way";
        EXPECT_FALSE(factory.createReader(0, machinePath(folders[150]) + "\\link\\EEPROM")->isOk());
    }
    // Listing level n passes n folders, so 300 listings look up at least 1 + 2 + ... + 300 = 45150
    // steps, just above the bound of 45000.
    EXPECT_GT(alone, static_cast<std::uint64_t>(kDepth) * kDepth / 2) << "each listing looks up every step";
    // The bound is 4 * 300 = 1200, which leaves room for a few look-ups a level but not for
    // repeating the whole path.
    EXPECT_LT(walked, static_cast<std::uint64_t>(4 * kDepth)) << "the walk looks each step up about once";

    // Another program puts a link where the walk found a folder: the next walk refuses what lies
    // behind it.
    fs::rename(host(folders[10]), host("PC_CARD/moved"));
    // The link leads to the very folder that was moved away, so every path below it would still
    // work if links were followed. The empty results thus come from the refusal and not from
    // missing folders.
    fs::create_directory_symlink(host("PC_CARD/moved"), host(folders[10]));
    // A new walk starts with nothing remembered. The earlier one went out of scope at its brace,
    // so its finding that this step was a folder must not be used here.
    const FSAI::CFolderWalk walk;
    EXPECT_EQ(listing(factory, machinePath(folders[kDepth - 1]) + "\\*"), Names{});
    EXPECT_FALSE(factory.exists(machinePath(folders[20])));
}

TEST_F(FileAccessFactoryTest, NamesWithControlBytesAreRefused)
{
    putFile("PC_CARD/HEART.EXP", "design");
    FSAWin32::CFileAccessFactory factory;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The 18 counts 17 characters and the zero byte after them. Without the length the string
    // would end before that byte and be the name of the real file.
    const std::string withNul("PC_CARD\\HEART.EXP\0", 18);
    for (const std::string& path : {withNul, std::string("PC_CARD\\HEART\n.EXP"), std::string("PC_CARD\\A\x01\\B")}) {
        // Truncation is asked for deliberately in the test: if the name were cut at its zero byte,
        // HEART.EXP would be emptied, and the text check below would notice.
        EXPECT_FALSE(factory.createWriter(0, path, true)->isOk());
        EXPECT_FALSE(factory.createReader(0, path)->isOk());
        EXPECT_FALSE(factory.exists(path));
        EXPECT_FALSE(factory.deleteFile(path));
        EXPECT_FALSE(factory.createDirectory(path));
    }
    EXPECT_EQ(fileText(host("PC_CARD/HEART.EXP")), "design");
    EXPECT_EQ(listing(factory, "PC_CARD\\*"), (Names{"./", "../", "HEART.EXP"}));
}

TEST_F(FileAccessFactoryTest, ReplaceTakesTheFilesPlaceWhole)
{
    putFile("PC_CARD/old.txt", "old");
    putFile("PC_CARD/new.txt", "new");
    fs::create_directories(host("PC_CARD/folder"));
    FSAWin32::CFileAccessFactory factory;
    // Unlike moveFile, this takes a target that exists. The new file goes under the old name and
    // its former name disappears.
    EXPECT_TRUE(factory.replaceFile("PC_CARD\\new.txt", "PC_CARD\\old.txt"));
    EXPECT_EQ(fileText(host("PC_CARD/old.txt")), "new");
    EXPECT_FALSE(fs::exists(host("PC_CARD/new.txt")));
    // With no source the old target has to stay, so the target may not be removed before the
    // source is known to exist.
    EXPECT_FALSE(factory.replaceFile("PC_CARD\\gone.txt", "PC_CARD\\old.txt"));
    EXPECT_FALSE(factory.replaceFile("PC_CARD\\old.txt", "PC_CARD\\folder")) << "a folder is never replaced";
    // A folder is refused as the source too, even though the target name is free and moveFile
    // would accept it.
    EXPECT_FALSE(factory.replaceFile("PC_CARD\\folder", "PC_CARD\\moved"));
    EXPECT_EQ(fileText(host("PC_CARD/old.txt")), "new");
    EXPECT_TRUE(fs::is_directory(host("PC_CARD/folder")));
}

TEST_F(FileAccessFactoryTest, ExistsAnswersForFoldersFilesAndPatterns)
{
    putFile("V/Config/a.xml", "a");
    FSAWin32::CFileAccessFactory factory;
    struct Case {
        const char* path;
        bool expected;
    };
    // A path without wildcards asks for the entry itself, with or without a closing backslash; a
    // pattern asks whether at least one entry matches. A missing folder gives false for both.
    const Case cases[] = {
        {"V:\\Config", true},         {"v:\\config\\", true},      {"V:\\Config\\A.XML", true},
        {"V:\\Config\\*.xml", true},  {"V:\\Config\\?.XML", true}, {"V:\\Config\\*.txt", false},
        {"V:\\Config\\b.xml", false}, {"V:\\Missing\\*", false},   {"V:\\Missing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(factory.exists(c.path), c.expected);
    }
}

// What a mapping sees of a file holds for the one call only: a file that another program puts in
// place (in another case too), takes away or renames between two calls is seen by the next one.
TEST_F(FileAccessFactoryTest, FilesThatComeAndGoBetweenTwoCallsAreSeenByTheNext)
{
    fs::create_directories(host("PC_CARD/AppData"));
    fs::create_directories(host("V/Import"));
    FSAWin32::CFileAccessFactory factory;
    auto readText = [&](const std::string& path) {
        auto reader = factory.createReader(0, path);
        char buffer[16] = {};
        // These files are shorter than the buffer, so reading "upper" gives a count of 5 and a
        // reader that is no longer ok. The next line therefore takes the text if either isOk or
        // the count speaks for it.
        const std::uint32_t count = reader->isOk() ? reader->read(buffer, sizeof buffer) : 0;
        return reader->isOk() || count > 0 ? std::string(buffer, count) : std::string("<none>");
    };
    struct Place {
        const char* machine;
        const char* hostFolder;
    };
    // The last one's folder comes into being with its file, in another case.
    const Place places[] = {{"PC_CARD\\AppData\\Stitch1.xml", "PC_CARD/AppData/"},
                            {"V:\\Import\\Stitch1.xml", "V/Import/"},
                            {"Stitch1.xml", "work/"},
                            {"V:\\Import\\Utility\\Stitch1.xml", "V/Import/UTILITY/"}};
    // Every place goes through the same steps: looked for in vain, made in upper case, renamed,
    // removed, made again and deleted through the factory.
    for (const auto& [machine, folder] : places) {
        SCOPED_TRACE(machine);
        const std::string hostFolder = folder;
        // This failed look-up comes first on purpose: a remembered "not there" would make the
        // check after putFile fail.
        EXPECT_FALSE(factory.exists(machine));
        EXPECT_EQ(readText(machine), "<none>");
        EXPECT_FALSE(factory.deleteFile(machine));

        putFile(hostFolder + "STITCH1.XML", "upper");
        EXPECT_TRUE(factory.exists(machine)) << "made in another case after the first look-up";
        EXPECT_EQ(readText(machine), "upper");

        // The name changes in case only. A remembered host name would now lead to nothing on a
        // case-sensitive host.
        fs::rename(host(hostFolder + "STITCH1.XML"), host(hostFolder + "stitch1.xml"));
        EXPECT_EQ(readText(machine), "upper") << "renamed";
        fs::remove(host(hostFolder + "stitch1.xml"));
        EXPECT_FALSE(factory.exists(machine)) << "taken away";
        EXPECT_EQ(readText(machine), "<none>");

        putFile(hostFolder + "Stitch1.xml", "again");
        EXPECT_EQ(readText(machine), "again");
        EXPECT_TRUE(factory.deleteFile(machine));
        // Checked on the host as well, because a factory that remembered the deletion could answer
        // correctly while the file remained.
        EXPECT_FALSE(fs::exists(host(hostFolder + "Stitch1.xml")));
        EXPECT_FALSE(factory.exists(machine));
    }
    fs::create_directories(host("V/Import/Folder"));
    EXPECT_FALSE(factory.deleteFile("V:\\Import\\folder")) << "a folder is no file";
    EXPECT_TRUE(fs::is_directory(host("V/Import/Folder")));
}

// The reader keeps a block of the file: reads within it, across its edge and longer than it, seeks
// into it and out of it give the file's bytes as they lie, and the end once met holds until a seek.
TEST_F(FileAccessFactoryTest, ReaderGivesTheBytesOfEveryPlaceWhateverItReadsBefore)
{
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        // The 7 steps through all letters within 26 bytes, and i / 26 shifts each following row by
        // one: byte 0 is 'a' and byte 26 is 'b'. Reading from a slightly wrong place therefore
        // gives wrong letters.
        bytes += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    putFile("V/big.bin", bytes);
    FSAWin32::CFileAccessFactory factory;
    auto reader = factory.createReader(0, "V:\\big.bin");
    ASSERT_TRUE(reader->isOk());
    struct Step {
        std::int32_t seekTo; // -1: no seek
        std::uint32_t length;
        std::uint32_t expectedCount;
        bool okAfter;
    };
    // A read that ends exactly at the end is still ok (9995 with 5), the next one delivers 0 and
    // is not. From 9999 one of four bytes comes. A seek to 20000 is accepted and only the read
    // after it fails.
    const Step steps[] = {
        {-1, 8, 8, true},      {-1, 4000, 4000, true},  {-1, 200, 200, true},      {4090, 12, 12, true},
        {0, 9000, 9000, true}, {8990, 20, 20, true},    {100, 1, 1, true},         {-1, 5000, 5000, true},
        {9995, 5, 5, true},    {-1, 1, 0, false},       {-1, 1, 0, false},         {9999, 4, 1, false},
        {20000, 4, 0, false},  {0, 10000, 10000, true}, {5000, 6000, 5000, false},
    };
    std::int64_t position = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.seekTo) + " " + std::to_string(step.length));
        if (step.seekTo >= 0) {
            reader->seek(step.seekTo, 0);
            EXPECT_TRUE(reader->isOk());
            position = step.seekTo;
        }
        std::string buffer(step.length, '\0');
        const std::uint32_t count = reader->read(buffer.data(), step.length);
        // Fatal, since a wrong count would shift the position and make every later step fail for
        // no reason of its own.
        ASSERT_EQ(count, step.expectedCount);
        // substr throws when it starts beyond the text. For the seek to 20000 the start is cut to
        // 10000, where an empty piece is allowed.
        const auto from = static_cast<std::size_t>(std::min<std::int64_t>(position, 10000));
        EXPECT_EQ(buffer.substr(0, count), bytes.substr(from, count));
        // isOk has to be asked before tell, because tell at a valid position clears the failed
        // state.
        EXPECT_EQ(reader->isOk(), step.okAfter);
        position += count;
        EXPECT_EQ(reader->tell(), position);
    }
    reader->seek(-10, 2);
    char tail[10];
    EXPECT_EQ(reader->read(tail, sizeof tail), 10u);
    EXPECT_EQ(std::string(tail, 10), bytes.substr(9990));
    EXPECT_TRUE(reader->isOk());
}

TEST_F(FileAccessFactoryTest, EnumeratorListsMatchingEntriesWithTheirRecords)
{
    putFile("V/Config/b.XML", "bb");
    putFile("V/Config/A.xml", "aaaaa");
    putFile("V/Config/r.xml", "r");
    putFile("V/Config/c.txt", "c");
    // A folder whose name ends like the files', to show that a pattern selects by name and not by
    // kind.
    fs::create_directories(host("V/Config/Sub.xml"));
    fs::permissions(host("V/Config/r.xml"), fs::perms::owner_read);
    FSAWin32::CFileAccessFactory factory;

    // The order takes no account of case and does not put folders first; sorting by byte value
    // would place "Sub.xml" before "b.XML".
    EXPECT_EQ(listing(factory, "v:\\config\\*.xml"), (Names{"A.xml", "b.XML", "r.xml!", "Sub.xml/"}));
    const Names everything{"./", "../", "A.xml", "b.XML", "c.txt", "r.xml!", "Sub.xml/"};
    EXPECT_EQ(listing(factory, "V:\\Config\\*"), everything);
    EXPECT_EQ(listing(factory, "V:/Config/*.*"), everything);
    // Without a wildcard the listing holds the named entry, not its contents, and gives the host's
    // spelling and not the caller's.
    EXPECT_EQ(listing(factory, "V:\\CONFIG"), Names{"Config/"}) << "the entry itself";
    EXPECT_EQ(listing(factory, "V:\\Config\\none.xml"), Names{});

    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    factory.createEnumerator(enumerator, "V:\\Config\\a.*");
    FSAI::CFileInfo info;
    enumerator->getNextFile(info);
    EXPECT_EQ(info.name, "A.xml");
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_FALSE(enumerator->hasMoreFiles());
    // info still holds the record of A.xml, so the checks show that a call past the end overwrites
    // it instead of leaving old values.
    enumerator->getNextFile(info);
    EXPECT_EQ(info.name, "") << "past the end: a default record";
    EXPECT_EQ(info.size, 0u);
    EXPECT_EQ(info.flags, 0u);
}

// Outside the devices' folders a listing follows links: an entry is reported as its target is,
// a dangling link as a plain file without bytes.
TEST_F(FileAccessFactoryTest, EnumeratorReportsLinksOfTheWorkingFolderAsTheirTargets)
{
    putFile("work/target.txt", "abc");
    fs::create_directories(host("work/folder"));
    fs::create_symlink(host("work/target.txt"), host("work/tolink.txt"));
    fs::create_directory_symlink(host("work/folder"), host("work/tofolder"));
    fs::create_symlink(host("work/nowhere"), host("work/dangling"));
    FSAWin32::CFileAccessFactory factory;
    struct Case {
        const char* name;
        std::uint32_t size;
        bool folder;
    };
    const Case cases[] = {{"tolink.txt", 3, false}, {"tofolder", 0, true}, {"dangling", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        // The first character of the name is dropped and a star put in its place, so "tolink.txt"
        // is listed by "*olink.txt". A wildcard makes the entry come from a listing of the folder
        // and not from a look-up by name.
        factory.createEnumerator(enumerator, std::string("*") + (c.name + 1));
        bool found = false;
        while (enumerator->hasMoreFiles()) {
            FSAI::CFileInfo info;
            enumerator->getNextFile(info);
            if (info.name == c.name) {
                found = true;
                EXPECT_EQ(info.size, c.size);
                EXPECT_EQ(info.isFolder(), c.folder);
                // The targets are writable, so a read-only answer would have to come from the link
                // itself.
                EXPECT_FALSE(info.isReadOnly());
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(FileAccessFactoryTest, EnumeratorReportsTheLow32BitsOfALargeSize)
{
    putFile("V/large.bin", "");
    std::error_code error;
    // The size is 4 GiB + 5 bytes. CFileInfo keeps 32 bits of it, which leaves 5, so a caller
    // cannot tell such a file from a tiny one by its size.
    fs::resize_file(host("V/large.bin"), 0x100000005ull, error); // sparse: no space is used
    if (error) {
        GTEST_SKIP() << "the host cannot make a sparse file of 4 GiB: " << error.message();
    }
    FSAWin32::CFileAccessFactory factory;
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    factory.createEnumerator(enumerator, "V:\\large.bin");
    FSAI::CFileInfo info;
    enumerator->getNextFile(info);
    EXPECT_EQ(info.size, 5u);
}

TEST(CWin32FileEnumerator, MatchesWildcardsWithoutRegardToCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool expected;
    };
    // A star may have to give characters back: for "*x" and "xx" it must not settle on the first
    // x. The whole name has to match, so "xab c" fails after its b. "*.*" also takes names without
    // a dot.
    const Case cases[] = {
        {"*.xml", "A.XML", true},
        {"*.xml", "a.xml.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b", "xaYaB", true},
        {"*a*b", "xab c", false},
        {"*.*", "noextension", true},
        {"*", "", true},
        {"?", "", false},
        {"*x", "xx", true},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        EXPECT_EQ(FSAWin32::CWin32FileEnumerator::matches(c.pattern, c.name), c.expected);
    }
}

TEST_F(FileAccessFactoryTest, SpaceIsThatOfTheWorkingFolderAndZeroWhenItIsGone)
{
    FSAWin32::CFileAccessFactory factory;
    // The capacity is compared exactly, but the free space only by bounds, as other programs may
    // change it between two calls.
    const fs::space_info host = fs::space(factory.getWorkingFolder());
    EXPECT_EQ(factory.getTotalSpace(0), host.capacity);
    EXPECT_GT(factory.getFreeSpace(0), 0u);
    // The two calls pass different arguments, 0 and 1, and both answer for the working folder.
    EXPECT_LE(factory.getFreeSpace(0), factory.getTotalSpace(1));

    // The factory keeps the folder chosen at its construction. With that gone the space is
    // reported as zero, so zero can mean a missing folder as well as a full one.
    fs::remove_all(factory.getWorkingFolder());
    EXPECT_EQ(factory.getFreeSpace(0), 0u);
    EXPECT_EQ(factory.getTotalSpace(0), 0u);
}

TEST_F(FileAccessFactoryTest, EnumeratorsAreSharedByReference)
{
    putFile("V/a.txt", "a");
    FSAWin32::CFileAccessFactory factory;
    MMU::CRcPtr<FSAI::IFileEnumerator> first;
    factory.createEnumerator(first, "V:\\*.txt");
    // The copy shares the enumerator and its position; the count goes to 2 and back to 1 when
    // first lets go, and the enumerator stays usable through second.
    MMU::CRcPtr<FSAI::IFileEnumerator> second = first;
    EXPECT_EQ(first->getRefCount(), 2);
    first = nullptr;
    EXPECT_EQ(second->getRefCount(), 1);
    EXPECT_TRUE(second->hasMoreFiles());
    // The pointer handed in may already hold an enumerator. It is replaced by the new one, which
    // matches nothing.
    factory.createEnumerator(second, "V:\\*.none"); // the last reference goes: deleted
    EXPECT_FALSE(second->hasMoreFiles());
}

TEST(FileAccessFactoryInterface, AnswersOfTheInterfaceAndSlashes)
{
    platform::setMachineRoot("");
    FSAWin32::CFileAccessFactory factory;
    std::string text;
    factory.getBootloaderVersion(text);
    EXPECT_EQ(text, "Undefined Bootloader Version");
    factory.getId(text);
    EXPECT_EQ(text, "No Id");
    text = "V:\\Config\\a/b\\";
    // The text is changed in place; forward slashes already in it stay, and so does a closing one.
    FSAI::IAbstractFactory::toForwardSlashes(text);
    EXPECT_EQ(text, "V:/Config/a/b/");
    EXPECT_FALSE(factory.exists("log.txt")) << "without a machine root nothing is reached";
}

} // namespace
