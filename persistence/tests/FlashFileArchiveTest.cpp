// The object archive over one file: the record layout as objects grow and shrink, the walk in
// key order, renaming, removal, garbage collection at its thresholds, files left by a collection
// or an append that was interrupted, and failures of the file system that must not stop the
// machine.
#include "persistence/PLA/CFlashFileArchive.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using PLA::CFlashFileArchive;

// The name carries no folder; the fixture looks for the file under "work/" on the host. The
// collection tests derive its companions by prefix: "xxTest.oba" is the new file being written,
// "yyTest.oba" the old archive set aside.
constexpr const char* kName = "Test.oba";

// A writer of a file that could not be opened.
class CBrokenWriter : public FSAI::IWriter {
public:
    // Answers like a failed stream: position -1, not ok, nothing written. Its caller gets a real
    // object and not null, so the failure shows only in these answers.
    std::int32_t tell() override { return -1; }
    bool isOk() const override { return false; }
    void seek(std::int32_t, std::int32_t) override {}
    std::uint32_t write(const void*, std::uint32_t) override { return 0; }
};

// The host's factory with failures to order: refused moves (by source) and deletions, writers
// that cannot open, and a chosen free space.
class CFailingFactory : public FSAWin32::CFileAccessFactory {
public:
    bool moveFile(const std::string& from, const std::string& to) override
    {
        moves.push_back(from + ">" + to);
        // A refused move stops at the left operand, so the disk stays untouched and the caller
        // sees only false. Names match exactly as the archive passes them, case included.
        return !refusedMoves.contains(from) && FSAWin32::CFileAccessFactory::moveFile(from, to);
    }
    bool deleteFile(const std::string& path) override
    {
        return !refusedDeletes.contains(path) && FSAWin32::CFileAccessFactory::deleteFile(path);
    }
    std::uint64_t getFreeSpace(std::int32_t medium) override
    {
        // An unset value means the real free space of the host. Only a set one replaces it, and
        // zero would count as set.
        return freeSpace ? *freeSpace : FSAWin32::CFileAccessFactory::getFreeSpace(medium);
    }
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) override
    {
        if (refuseWriters) {
            return std::make_unique<CBrokenWriter>();
        }
        return FSAWin32::CFileAccessFactory::createWriter(medium, path, truncate);
    }

    std::set<std::string> refusedMoves;
    std::set<std::string> refusedDeletes;
    std::optional<std::uint64_t> freeSpace;
    bool refuseWriters = false;
    std::vector<std::string> moves;
};

// A record header as the archive lays it down.
std::string header(std::uint16_t classId, std::uint16_t objectId, std::uint32_t length)
{
    // Builds the eight bytes with the lowest byte first, whatever the byte order of the host.
    // header(3, 7, 112) gives 03 00 07 00 70 00 00 00.
    std::string bytes;
    // The ids and the length are packed into one 64-bit number: class in bits 0 to 15, object in
    // 16 to 31, length from 32 up. The casts come before the shifts because shifting a 32-bit
    // value by 32 is undefined. The loop ends on the byte count and not on the bits reaching zero,
    // so leading zero bytes are kept.
    for (std::uint64_t bits =
             classId | static_cast<std::uint64_t>(objectId) << 16 | static_cast<std::uint64_t>(length) << 32;
         bytes.size() < 8; bits >>= 8) {
        bytes += static_cast<char>(bits & 0xFF);
    }
    return bytes;
}

// A whole record: header and body filled with the byte up to the length.
std::string record(std::uint16_t classId, std::uint16_t objectId, std::uint32_t length, char fill = 'r')
{
    // The length counts the header, so the body has length - 8 bytes. It must be at least 8, or
    // the unsigned subtraction wraps; tests that need a shorter length call header directly.
    return header(classId, objectId, length) + std::string(length - 8, fill);
}

// Runs each test against real files below the machine root, with the failing factory installed in
// place of the normal one. GoogleTest builds a new fixture for each test, so refusals ordered in
// one do not reach the next.
class FlashFileArchive : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        fsatest::MachineRootFixture::SetUp();
        files = new CFailingFactory;
        // The archive gets its file access through this shared instance, so the factory must be in
        // place before a test uses an archive. The fixture keeps the pointer only to order
        // failures and does not delete it itself.
        FSAI::IAbstractFactory::setInstance(files);
    }
    void TearDown() override
    {
        // The trace level is global and one test raises it; without the reset the later tests
        // would run with that level.
        PLA::g_trace.resetLevel();
        FSAI::IAbstractFactory::deleteInstance();
        fsatest::MachineRootFixture::TearDown();
    }

    fs::path file(const std::string& name = kName) const { return host("work/" + name); }
    std::string fileBytes(const std::string& name = kName) const { return fileText(file(name)); }
    void putArchive(const std::string& bytes, const std::string& name = kName) const { putFile("work/" + name, bytes); }

    // Answers the whole body of the record, padding included, since the file keeps the length of
    // the record and not that of the object. That is why many checks compare only the first
    // characters.
    static std::string read(CFlashFileArchive& archive, std::uint16_t classId, std::uint16_t objectId)
    {
        std::string data;
        return archive.readObjectData(classId, objectId, data) ? data : "<none>";
    }
    // Every object as "class/object" in the walk's order.
    static std::vector<std::string> walk(CFlashFileArchive& archive)
    {
        std::vector<std::string> found;
        // The two ids are the only state of the walk: each call reads the last pair and replaces
        // it with the next. Here the object id comes first, while reading and writing take the
        // class id first; both have the same type, so a mix-up would compile.
        std::uint16_t objectId = 0;
        std::uint16_t classId = 0;
        for (bool more = archive.getFirst(objectId, classId); more; more = archive.getNext(objectId, classId)) {
            found.push_back(std::to_string(classId) + "/" + std::to_string(objectId));
        }
        return found;
    }
    // Looks for the two companion files in their exact spelling. An empty answer means that a
    // collection, or the recovery from one, has tidied up.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const char* name : {"xxTest.oba", "yyTest.oba"}) {
            if (fs::exists(file(name))) {
                names.emplace_back(name);
            }
        }
        return names;
    }

    CFailingFactory* files = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(FlashFileArchive, GrowingAndShrinkingAnObjectGivesTheFileSizesOfTheLog)
{
    const std::string hundred(100, 'a');
    {
        CFlashFileArchive archive(kName);
        ASSERT_TRUE(archive.writeObjectData(3, 7, hundred));
        // Header and data make 8 + 100 = 108 bytes, which are rounded up to 112; the four bytes of
        // padding are zero.
        EXPECT_EQ(fileBytes(), header(3, 7, 112) + hundred + std::string(4, '\0'));

        // Fits its record: rewritten in place, the rest of the old body stays.
        ASSERT_TRUE(archive.writeObjectData(3, 7, std::string(90, 'b')));
        EXPECT_EQ(fs::file_size(file()), 112u);
        // The body keeps its 112 - 8 = 104 bytes: 90 new ones, 10 of the old data and the 4 of
        // padding. A reader cannot tell from the record that the object became shorter.
        EXPECT_EQ(read(archive, 3, 7), std::string(90, 'b') + std::string(10, 'a') + std::string(4, '\0'));

        // Grown: the old record becomes garbage and a new one is appended.
        ASSERT_TRUE(archive.writeObjectData(3, 7, std::string(200, 'c')));
        const std::string bytes = fileBytes();
        ASSERT_EQ(bytes.size(), 112u + 208u);
        // Giving up a record clears both ids but keeps the length, so that a scan can still step
        // over it. The 112 bytes stay in the file because they are far below the collection
        // threshold.
        EXPECT_EQ(bytes.substr(0, 8), header(0, 0, 112));
        EXPECT_EQ(bytes.substr(112, 8), header(3, 7, 208));
        EXPECT_EQ(read(archive, 3, 7), std::string(200, 'c'));
    }
    // A second archive object has to find its records from the file alone, which shows that the
    // change reached the disk and not just the index in memory.
    CFlashFileArchive reopened(kName);
    EXPECT_EQ(read(reopened, 3, 7), std::string(200, 'c'));
    EXPECT_EQ(walk(reopened), Names{"3/7"});
}

TEST_F(FlashFileArchive, ObjectsAreWalkedInOrderOfObjectIdThenClassIdWhileTheArchiveChanges)
{
    CFlashFileArchive archive(kName);
    for (const auto& [classId, objectId] :
         std::vector<std::pair<std::uint16_t, std::uint16_t>>{{3, 7}, {5, 2}, {9, 2}, {3, 1}, {4, 40}, {2, 9}}) {
        ASSERT_TRUE(archive.writeObjectData(classId, objectId, std::string(1000, 'x')));
    }
    // The object id is the leading key and the class id breaks ties, as 5/2 and 9/2 show. The
    // order of writing plays no part.
    EXPECT_EQ(walk(archive), (Names{"3/1", "5/2", "9/2", "3/7", "2/9", "4/40"}));

    // Removing the current object and growing others (which collects the garbage and replaces the
    // index) in the middle of a walk: the walk goes on after the ids it answered last.
    std::uint16_t objectId = 0;
    std::uint16_t classId = 0;
    ASSERT_TRUE(archive.getFirst(objectId, classId));
    ASSERT_TRUE(archive.getNext(objectId, classId));
    EXPECT_EQ(classId, 5);
    EXPECT_EQ(objectId, 2);
    ASSERT_TRUE(archive.deleteObject(5, 2));
    // Each record takes 1008 bytes at first, and object 3/1 then grows to 3008, 5008, 7008 and
    // 9008. After the second round the garbage is 1008 + 1008 + 3008 = 5024 bytes and is
    // collected; the third and fourth leave 5008 and 7008 and collect again. The file ends at 4 *
    // 1008 + 9008 = 13040 bytes, where without collection it would have 30080.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(archive.writeObjectData(3, 1, std::string(3000 + 2000 * round, 'y')));
    }
    Names rest;
    while (archive.getNext(objectId, classId)) {
        rest.push_back(std::to_string(classId) + "/" + std::to_string(objectId));
    }
    // Object 3/1 was rewritten four times but lies before the position of the walk, so it does not
    // turn up again.
    EXPECT_EQ(rest, (Names{"9/2", "3/7", "2/9", "4/40"}));
    EXPECT_FALSE(archive.getNext(objectId, classId)) << "past the end stays past the end";
    EXPECT_LT(fs::file_size(file()), 20000u) << "the garbage was collected on the way";
}

TEST_F(FlashFileArchive, RemovedObjectsAreGoneAndMissingOnesAreRefused)
{
    CFlashFileArchive archive(kName);
    ASSERT_TRUE(archive.writeObjectData(3, 7, "seven"));
    ASSERT_TRUE(archive.writeObjectData(3, 8, "eight"));
    const std::string before = fileBytes();
    // Both ids have to match: 3/9 lacks the object and 4/7 the class. A refused removal must not
    // write to the file, which the comparison below checks.
    EXPECT_FALSE(archive.deleteObject(3, 9));
    EXPECT_FALSE(archive.deleteObject(4, 7));
    EXPECT_EQ(fileBytes(), before);

    ASSERT_TRUE(archive.deleteObject(3, 7));
    // Only the ids are cleared. The length stays 16, from 8 + 5 bytes rounded up.
    EXPECT_EQ(fileBytes().substr(0, 8), header(0, 0, 16));
    EXPECT_EQ(read(archive, 3, 7), "<none>");
    EXPECT_FALSE(archive.deleteObject(3, 7));
    CFlashFileArchive reopened(kName);
    EXPECT_EQ(walk(reopened), Names{"3/8"});
}

TEST_F(FlashFileArchive, RenamesObjectsOfOneClassAndSaysWhenOneWasMissing)
{
    CFlashFileArchive archive(kName);
    ASSERT_TRUE(archive.writeObjectData(3, 4, "four"));
    ASSERT_TRUE(archive.writeObjectData(3, 1, "one"));
    ASSERT_TRUE(archive.writeObjectData(3, 2, "two"));
    ASSERT_TRUE(archive.writeObjectData(6, 4, "other class"));

    // Objects 3/4 and 6/4 share their object id; only the one of the class named in the call may
    // change.
    EXPECT_TRUE(archive.patchObjectIds(3, {{4, 9}}));
    EXPECT_EQ(read(archive, 3, 9).substr(0, 4), "four");
    EXPECT_EQ(read(archive, 3, 4), "<none>");
    EXPECT_EQ(read(archive, 6, 4).substr(0, 11), "other class");

    // Pairs are looked up before any is renamed, so ids can be swapped; the high bits of the
    // 32-bit ids do not count.
    EXPECT_TRUE(archive.patchObjectIds(3, {{0x10001, 2}, {2, 0x20001}}));
    EXPECT_EQ(read(archive, 3, 1).substr(0, 3), "two");
    EXPECT_EQ(read(archive, 3, 2).substr(0, 3), "one");

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The result is false although the second pair takes effect, so false does not mean that
    // nothing changed.
    EXPECT_FALSE(archive.patchObjectIds(3, {{50, 51}, {9, 10}})) << "one object was missing";
    EXPECT_NE(trace.text().find("CFlashFileArchive::patchObjectIds object id not found"), std::string::npos);
    EXPECT_EQ(read(archive, 3, 10).substr(0, 4), "four") << "the others are renamed all the same";
    // An empty list also answers false, though no object was missing.
    EXPECT_FALSE(archive.patchObjectIds(3, {}));
    // Ids are ordered as numbers: 10 comes after 4, where sorted text would put it after 1.
    EXPECT_EQ(walk(archive), (Names{"3/1", "3/2", "6/4", "3/10"}));
}

TEST_F(FlashFileArchive, GarbageIsCollectedExactlyFromItsThresholds)
{
    struct Case {
        std::uint32_t garbage;
        std::uint32_t used;
        bool collects;
    };
    // Each pair sits on an edge: 4999 bytes of garbage are too few however little is in use, and
    // 5000 are enough with 20000 bytes in use but not with 20001. Lengths such as 4999 also show
    // that a scan accepts records that are not rounded.
    const Case cases[] = {
        {4999, 16000, false}, {5000, 20000, true}, {5000, 20001, false}, {4999, 16, false}, {5000, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("garbage " + std::to_string(c.garbage) + ", used " + std::to_string(c.used));
        const std::string live = record(2, 1, c.used, 'L');
        putArchive(record(0, 0, c.garbage) + live);
        CFlashFileArchive archive(kName);
        // No live object has class 0, so this call removes nothing and only collects if the
        // thresholds are met. It answers true either way. With another class the file is rewritten
        // however little garbage it holds, as other tests here show.
        EXPECT_TRUE(archive.deleteAllOfClass(0));
        EXPECT_EQ(fileBytes().size(), c.collects ? c.used : c.used + c.garbage);
        EXPECT_EQ(read(archive, 2, 1), live.substr(8));
        EXPECT_TRUE(leftovers().empty());
    }
}

TEST_F(FlashFileArchive, EveryRemovalAndAppendEndsWithACollectionSubjectToTheThresholds)
{
    CFlashFileArchive archive(kName);
    ASSERT_TRUE(archive.writeObjectData(1, 1, std::string(4984, 'a'))); // a record of 4992 bytes
    ASSERT_TRUE(archive.writeObjectData(1, 2, std::string(100, 'b')));
    ASSERT_TRUE(archive.deleteObject(1, 1));
    EXPECT_EQ(fs::file_size(file()), 4992u + 112u) << "4992 bytes of garbage stay";
    // This record has 8 + 8 = 16 bytes. Its removal raises the garbage from 4992 to 5008 bytes and
    // so past 5000, with only 112 bytes in use.
    ASSERT_TRUE(archive.writeObjectData(1, 3, std::string(8, 'c')));
    ASSERT_TRUE(archive.deleteObject(1, 3));
    EXPECT_EQ(fs::file_size(file()), 112u) << "5008 bytes of garbage are collected at once";
    EXPECT_EQ(read(archive, 1, 2), std::string(100, 'b') + std::string(4, '\0'));
}

TEST_F(FlashFileArchive, DroppingAClassLeavesNoneOfItsRecords)
{
    {
        CFlashFileArchive archive(kName);
        ASSERT_TRUE(archive.writeObjectData(5, 1, "a"));
        ASSERT_TRUE(archive.writeObjectData(6, 1, "b"));
        ASSERT_TRUE(archive.writeObjectData(5, 2, "c"));
        ASSERT_TRUE(archive.deleteAllOfClass(5));
        EXPECT_EQ(walk(archive), Names{"6/1"});
        // Three records of 16 bytes shrink to one, though 32 bytes of garbage are far below the
        // threshold: dropping a class rewrites the file at once, and no cleared record stays
        // behind.
        EXPECT_EQ(fileBytes(), record(6, 1, 16, '\0').replace(8, 1, "b"));
        ASSERT_TRUE(archive.deleteAllOfClass(6));
        // With nothing left to keep, the file is not empty but holds one garbage record that is
        // just a header. The reopened archive below counts it as 0 bytes used and 8 garbage.
        EXPECT_EQ(fileBytes(), header(0, 0, 8)) << "the archive of no live record";
        EXPECT_TRUE(walk(archive).empty());
    }
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The line with the used and garbage sizes is looked for at info level, so the level is raised
    // before the archive is opened.
    PLA::g_trace.setLevel(TCSI::kTraceInfo);
    CFlashFileArchive reopened(kName);
    EXPECT_TRUE(walk(reopened).empty());
    EXPECT_NE(trace.text().find("Archive Test.oba(used, garbage): 0, 8"), std::string::npos) << trace.text();

    CFlashFileArchive never("Never.oba");
    EXPECT_TRUE(never.deleteAllOfClass(5)) << "nothing stored, nothing to drop";
    EXPECT_FALSE(fs::exists(file("Never.oba")));
}

// What a collection stopped at some point leaves, and what the next use makes of it.
TEST_F(FlashFileArchive, ACollectionInterruptedAnywhereLosesNothing)
{
    std::string before;
    {
        CFlashFileArchive archive(kName);
        ASSERT_TRUE(archive.writeObjectData(1, 1, "one"));
        ASSERT_TRUE(archive.writeObjectData(1, 2, "two"));
        before = fileBytes();
    }
    // The file a finished collection would leave after dropping 1/1: one record of 16 bytes with
    // "two" and zero padding.
    const std::string collected = record(1, 2, 16, '\0').replace(8, 3, "two");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // name → bytes
        Names objects;
    };
    // A collection writes the xx file, renames the archive to yy, renames xx to the archive's name
    // and then deletes yy. Recovery goes by which names exist. If the archive is there, it counts
    // and the companions are removed. If only the companions are there, yy is taken back and xx is
    // discarded even when complete, so 1/1 returns.
    const Case cases[] = {
        {"stopped while writing the new file", {{kName, before}, {"xxTest.oba", before.substr(0, 20)}}, {"1/1", "1/2"}},
        {"stopped between the renames", {{"yyTest.oba", before}, {"xxTest.oba", collected}}, {"1/1", "1/2"}},
        {"stopped before deleting the old file", {{kName, collected}, {"yyTest.oba", before}}, {"1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {kName, "xxTest.oba", "yyTest.oba"}) {
            fs::remove(file(name));
        }
        for (const auto& [name, bytes] : c.files) {
            putArchive(bytes, name);
        }
        CFlashFileArchive archive(kName);
        EXPECT_EQ(walk(archive), c.objects);
        EXPECT_EQ(read(archive, 1, 2).substr(0, 3), "two");
        EXPECT_TRUE(leftovers().empty());
        // Nothing left behind stands in the way of the next collection.
        ASSERT_TRUE(archive.deleteAllOfClass(1));
        // Both objects have class 1, so this drop empties the archive. It needs both companion
        // names free again.
        EXPECT_EQ(fileBytes(), header(0, 0, 8));
    }
}

// One listing of the folder finds the archive and the files of an interrupted collection; names
// match without regard to case, as every look-up of a name does.
TEST_F(FlashFileArchive, TheFilesOfAnInterruptedCollectionAreFoundInAnyCase)
{
    std::string before;
    {
        CFlashFileArchive archive(kName);
        ASSERT_TRUE(archive.writeObjectData(1, 1, "one"));
        ASSERT_TRUE(archive.writeObjectData(1, 2, "two"));
        before = fileBytes();
    }
    const std::string collected = record(1, 2, 16, '\0').replace(8, 3, "two");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // name → bytes
        Names objects;
    };
    // The spellings differ from the names the archive uses, which matters on a host whose file
    // system tells case apart. "MyTest.oba" also has two characters before "Test.oba", so a match
    // on the ending alone would wrongly take it for a companion.
    const Case cases[] = {
        {"stopped between the renames", {{"YYTEST.OBA", before}, {"xxtest.oba", collected}}, {"1/1", "1/2"}},
        {"stopped before deleting the old file", {{"test.OBA", collected}, {"yYTest.oba", before}}, {"1/2"}},
        {"an unfinished new file beside others",
         {{kName, before}, {"XXTest.oba", "x"}, {"MyTest.oba", "y"}},
         {"1/1", "1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(host("work"))) {
            // Both spellings of the extension have to go, or a "test.OBA" from one case would be
            // found as the archive in the next.
            if (entry.path().extension() == ".oba" || entry.path().extension() == ".OBA") {
                fs::remove(entry.path());
            }
        }
        for (const auto& [name, bytes] : c.files) {
            putArchive(bytes, name);
        }
        CFlashFileArchive archive(kName);
        EXPECT_EQ(walk(archive), c.objects);
        Names left;
        for (const auto& entry : fs::directory_iterator(host("work"))) {
            const std::string name = entry.path().filename().string();
            // The helper leftovers() knows only two exact spellings, so the folder is searched for
            // any name that starts with x or y in either case.
            if (name.size() > 2 && (name[0] == 'x' || name[0] == 'X' || name[0] == 'y' || name[0] == 'Y')) {
                left.push_back(name);
            }
        }
        EXPECT_EQ(left, Names{});
    }
    // This relies on the case with "MyTest.oba" being the last one, since every round starts by
    // removing all .oba files.
    EXPECT_EQ(fileText(file("MyTest.oba")), "y") << "another archive whose name ends alike is left alone";
}

TEST_F(FlashFileArchive, FailedRenamesAndDeletionsOfACollectionAreFailuresNotStops)
{
    const auto prepare = [this] {
        for (const char* name : {kName, "xxTest.oba", "yyTest.oba"}) {
            fs::remove(file(name));
        }
        putArchive(record(1, 1, 16, 'a') + record(2, 1, 32, 'b'));
        files->refusedMoves.clear();
        files->refusedDeletes.clear();
    };
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    {
        SCOPED_TRACE("the archive cannot be renamed");
        prepare();
        const std::string before = fileBytes();
        // Refusing a move by its source picks the step that fails. The archive's own name stops
        // the first rename, so the old file never leaves its place and only the new one has to be
        // removed.
        files->refusedMoves = {kName};
        CFlashFileArchive archive(kName);
        EXPECT_FALSE(archive.deleteAllOfClass(1));
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(leftovers().empty());
        EXPECT_NE(trace.take().find("garbage collection failed for file: Test.oba"), std::string::npos);
        EXPECT_EQ(walk(archive), (Names{"1/1", "2/1"}));
    }
    {
        SCOPED_TRACE("the new file cannot take the archive's name");
        prepare();
        const std::string before = fileBytes();
        // The first rename succeeds and the second fails, leaving no file under the archive's
        // name. The old one must then be moved back from yy, which is still allowed here.
        files->refusedMoves = {"xxTest.oba"};
        CFlashFileArchive archive(kName);
        EXPECT_FALSE(archive.deleteAllOfClass(1));
        EXPECT_EQ(fileBytes(), before) << "the old file is back under its name";
        EXPECT_TRUE(leftovers().empty());
        EXPECT_EQ(walk(archive), (Names{"1/1", "2/1"}));
        EXPECT_TRUE(archive.writeObjectData(3, 3, "more"));
    }
    {
        SCOPED_TRACE("neither the new nor the old file can take the name");
        prepare();
        const std::string before = fileBytes();
        files->refusedMoves = {"xxTest.oba", "yyTest.oba"};
        CFlashFileArchive archive(kName);
        EXPECT_FALSE(archive.deleteAllOfClass(1));
        EXPECT_FALSE(fs::exists(file()));
        // The objects now exist only in the yy file. If this write created a new file under the
        // archive's name, the next use would take yy for a replaced archive and delete it, and
        // with it every object.
        EXPECT_FALSE(archive.writeObjectData(3, 3, "more")) << "no empty archive under the name";
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_NE(trace.take().find("CFlashFileArchive: cannot restore the archive from yyTest.oba"),
                  std::string::npos);
        files->refusedMoves.clear();
        // The same archive object recovers once moves work again; it does not have to be opened
        // anew.
        EXPECT_EQ(walk(archive), (Names{"1/1", "2/1"})) << "restored at the next use";
        EXPECT_EQ(fileBytes(), before);
    }
    {
        SCOPED_TRACE("the old file cannot be deleted");
        prepare();
        files->refusedDeletes = {"yyTest.oba"};
        CFlashFileArchive archive(kName);
        // The answer is false although the class is gone and the new file is in use, so after a
        // failure the caller cannot assume that the objects are still there.
        EXPECT_FALSE(archive.deleteAllOfClass(1));
        EXPECT_NE(trace.take().find("CFlashFileArchive: cannot delete the replaced archive yyTest.oba"),
                  std::string::npos);
        EXPECT_EQ(walk(archive), Names{"2/1"}) << "the new file is in place";
        EXPECT_EQ(read(archive, 2, 1), std::string(24, 'b'));
        files->refusedDeletes.clear();
        EXPECT_TRUE(archive.deleteAllOfClass(2)) << "the leftover goes before the next collection";
        EXPECT_TRUE(leftovers().empty());
    }
}

TEST_F(FlashFileArchive, WithoutRoomForANewFileNothingIsCollectedAndNoClassDropped)
{
    putArchive(record(0, 0, 6000) + record(1, 1, 16, 'a') + record(2, 1, 32, 'b'));
    const std::string before = fileBytes();
    CFlashFileArchive archive(kName);
    // One byte short of what a collection asks for: the 48 bytes of both live records plus 1000000
    // in reserve. The record about to be dropped counts too, although the new file will hold only
    // 32 bytes.
    files->freeSpace = 48 + 1000000 - 1;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The 6000 bytes of garbage are enough for a collection, but skipping it loses nothing and
    // counts as success. Dropping a class is done by the rewrite itself, so the next call has to
    // answer false.
    EXPECT_TRUE(archive.deleteAllOfClass(0)) << "reclaiming space can wait";
    EXPECT_FALSE(archive.deleteAllOfClass(1)) << "the class is still there";
    EXPECT_EQ(fileBytes(), before);
    EXPECT_NE(trace.text().find("CFlashFileArchive::collectGarbage: not enough space on flash to make garbage file!"),
              std::string::npos);
    files->freeSpace = 48 + 1000000;
    EXPECT_TRUE(archive.deleteAllOfClass(1));
    EXPECT_EQ(fileBytes(), record(2, 1, 32, 'b'));
}

TEST_F(FlashFileArchive, AFileThatCannotBeWrittenFailsTheOperations)
{
    CFlashFileArchive archive(kName);
    ASSERT_TRUE(archive.writeObjectData(1, 1, "one"));
    const std::string before = fileBytes();
    // The archive has already written through a good writer, yet the calls below fail, so it asks
    // the factory again for later writes. They cover an append, a growing object, a rewrite in
    // place, a removal and a renaming.
    files->refuseWriters = true;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(archive.writeObjectData(1, 2, "two"));
    EXPECT_FALSE(archive.writeObjectData(1, 1, "one, grown beyond its record"));
    EXPECT_FALSE(archive.writeObjectData(1, 1, "uno")) << "in place";
    EXPECT_FALSE(archive.deleteObject(1, 1));
    EXPECT_FALSE(archive.patchObjectIds(1, {{1, 5}}));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_NE(trace.text().find("CFlashFileArchive: cannot append a record to Test.oba"), std::string::npos);
    files->refuseWriters = false;
    // The index must not run ahead of the file: after the failed removal and renaming the object
    // is still found under its old id with its old data.
    EXPECT_EQ(read(archive, 1, 1).substr(0, 3), "one");
}

TEST_F(FlashFileArchive, ObjectsTooLargeForARecordAreRefused)
{
    CFlashFileArchive archive(kName);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(archive.writeObjectData(1, 1, std::string(1048553, 'x')));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_NE(trace.text().find("CFlashFileArchive: object too large for a record of Test.oba"), std::string::npos);
    // The largest object accepted: 1048552 + 8 = 1048560 bytes, just under 1 MiB. One byte more is
    // refused above, before any file is created.
    ASSERT_TRUE(archive.writeObjectData(1, 1, std::string(1048552, 'x')));
    EXPECT_EQ(fs::file_size(file()), 1048560u);
}

// An append stopped part way leaves a record cut off at the end of the file.
TEST_F(FlashFileArchive, AnArchiveCutOffByAnInterruptedAppendStaysUsable)
{
    std::string whole;
    {
        CFlashFileArchive archive(kName);
        ASSERT_TRUE(archive.writeObjectData(1, 1, std::string(20, 'o')));
        ASSERT_TRUE(archive.writeObjectData(1, 2, "two"));
        whole = fileBytes();
    }
    // Object 1 growing: the new record goes down before the old one is given up.
    const std::string grown = record(1, 1, 64, 'n');
    // The cuts of 1, 3 and 7 bytes leave part of a header, 8 leaves a header without a body, and
    // 9, 40 and 63 leave a header whose length of 64 reaches past the end of the file.
    const std::size_t cuts[] = {1, 3, 7, 8, 9, 40, 63};
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("the new record cut after " + std::to_string(cut) + " bytes");
        putArchive(whole + grown.substr(0, cut));
        {
            kvdtest::TraceCapture trace(kvdtest::TraceController::console);
            CFlashFileArchive archive(kName);
            EXPECT_EQ(read(archive, 1, 1), std::string(20, 'o') + std::string(4, '\0')) << "the old object";
            // The whole records end at 48: 20 + 8 bytes rounded up to 32 for the first, and 16 for
            // the second.
            EXPECT_NE(trace.text().find("holds no whole record from offset 48"), std::string::npos) << trace.text();
            ASSERT_TRUE(archive.writeObjectData(1, 3, "three"));
            ASSERT_TRUE(archive.writeObjectData(1, 2, std::string(40, 't')));
        }
        // The objects written after the cut must be found again from the file. Had they been
        // appended behind the broken record, a new scan would stop before reaching them.
        CFlashFileArchive reopened(kName);
        EXPECT_EQ(walk(reopened), (Names{"1/1", "1/2", "1/3"}));
        EXPECT_EQ(read(reopened, 1, 3).substr(0, 5), "three");
        EXPECT_EQ(read(reopened, 1, 2).substr(0, 40), std::string(40, 't'));
        EXPECT_EQ(read(reopened, 1, 1).substr(0, 20), std::string(20, 'o'));
    }
    {
        SCOPED_TRACE("stopped after the append, before the old record was given up");
        putArchive(whole + grown);
        {
            CFlashFileArchive archive(kName);
            EXPECT_EQ(read(archive, 1, 1), grown.substr(8)) << "the later record counts";
            // The file holds two records of 1/1 and the index answers the later. The removal has
            // to leave neither live, or the next opening would find the earlier one and bring back
            // old data.
            ASSERT_TRUE(archive.deleteObject(1, 1));
        }
        CFlashFileArchive reopened(kName);
        EXPECT_EQ(walk(reopened), Names{"1/2"}) << "the earlier record does not come back";
    }
}

TEST_F(FlashFileArchive, HeadersWhoseLengthCannotBeRightEndTheReadableRecords)
{
    const std::string first = record(1, 1, 32, 'a');
    struct Case {
        const char* name;
        std::string tail;
    };
    // Each length fails another check: 1048576 is above the largest record, 4 is less than the
    // header itself, and 4000 reaches past the end of a file of 156 bytes.
    const Case cases[] = {
        {"length 1 MiB", header(1, 2, 1048576) + std::string(100, 'z')},
        {"length below a header", header(1, 2, 4) + std::string(100, 'z')},
        {"length beyond the end", header(1, 2, 4000) + std::string(100, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putArchive(first + c.tail + record(1, 3, 16, 'c'));
        {
            CFlashFileArchive archive(kName);
            // Record 1/3 is intact but lies behind the bad header. Without a usable length there
            // is no telling where the next record starts, so the scan ends there.
            EXPECT_EQ(walk(archive), Names{"1/1"});
            ASSERT_TRUE(archive.writeObjectData(1, 4, "four"));
        }
        CFlashFileArchive reopened(kName);
        EXPECT_EQ(walk(reopened), (Names{"1/1", "1/4"}));
        EXPECT_EQ(read(reopened, 1, 4).substr(0, 4), "four");
        // No object has class 7; the call serves to force a rewrite, which copies only the live
        // records and so drops the unreadable rest.
        ASSERT_TRUE(reopened.deleteAllOfClass(7));
        EXPECT_EQ(fileBytes(), first + record(1, 4, 16, '\0').replace(8, 4, "four")) << "the rest is dropped";
    }
}

TEST_F(FlashFileArchive, IsMadeByTheRegistryUnderKindOne)
{
    CFlashFileArchive::registerCreator();
    // The creator must be registered first for kind 1 to be known. The result is held through a
    // general archive type, hence the cast to check the class, and the write below goes through
    // that type.
    auto archive = MSGI::CArchiveCreatorRegistry::getInstance().createArchive(1, kName);
    ASSERT_NE(archive, nullptr);
    ASSERT_NE(dynamic_cast<CFlashFileArchive*>(archive.get()), nullptr);
    ASSERT_TRUE(archive->writeObjectData(1, 1, "x"));
    EXPECT_TRUE(fs::exists(file()));
}

} // namespace
