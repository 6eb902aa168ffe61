// ZIP archives as file containers: members found without regard to case, listed by pattern and
// read stored or deflated, also behind a prefix or before a comment; archives refreshed from the
// memory stick or fetched from the internal drive; broken archives and members that do not match
// their CRC refused. The handler keeps one container per archive and lets one thread at a time
// read the members of each archive.
#include "persistence/PLA/CZIPFileContainer.h"
#include "persistence/PLA/CZIPFileHandler.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/tests/FsaTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using platest::makeZip;
using platest::ZipMember;

class ZipContainer : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    }
    void TearDown() override
    {
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }
    static std::string readMember(SERI::IFileContainer& container, const std::string& member)
    {
        SERI::IFileContainer::ReaderPtr reader = container.openMember(member);
        if (reader.get() == nullptr) {
            return "<none>";
        }
        std::string out;
        char block[1000];
        while (std::uint32_t n = reader->read(block, sizeof block)) out.append(block, n);
        return out;
    }
    static std::vector<std::string> list(PLA::CZIPFileContainer& container, const std::string& pattern)
    {
        std::vector<std::string> names;
        MMU::CRcPtr<FSAI::IFileEnumerator> files = container.createEnumerator(pattern);
        while (files.get() != nullptr && files->hasMoreFiles()) {
            FSAI::CFileInfo info;
            files->getNextFile(info);
            names.push_back(info.name);
        }
        return names;
    }
};

TEST_F(ZipContainer, FindsMembersWithoutRegardToCaseAndReadsThemStoredOrDeflated)
{
    const std::string text(5000, 't');
    std::string noise;
    for (int i = 0; i < 9000; ++i) noise.push_back(static_cast<char>(i * 7919 % 251));
    struct Case {
        const char* what;
        std::string prefix;
        std::string comment;
    };
    const Case cases[] = {{"plain", "", ""},
                          {"behind 512 bytes of other data", std::string(512, 'x'), ""},
                          {"before a comment of 1000 bytes", "", std::string(1000, 'c')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(
            "work/s.zip",
            makeZip({{"Scripts/Enter.XML", text, true}, {"a.txt", noise, false}, {std::string(63, 'n'), "long", false}},
                    c.prefix, c.comment));
        PLA::CZIPFileContainer container("s.zip");
        ASSERT_TRUE(container.open());
        EXPECT_EQ(container.getFileSize("scripts/enter.xml"), 5000u);
        EXPECT_EQ(container.getFileSize("SCRIPTS/ENTER.xml"), 5000u);
        EXPECT_EQ(container.getFileSize("scripts\\enter.xml"), 0u);
        EXPECT_EQ(readMember(container, "scripts/ENTER.xml"), text);
        EXPECT_EQ(readMember(container, "A.TXT"), noise);
        EXPECT_EQ(readMember(container, std::string(63, 'N')), "long");
        EXPECT_EQ(readMember(container, "missing"), "<none>");
    }
}

TEST_F(ZipContainer, ListsMembersByPattern)
{
    putFile("work/p.zip", makeZip({{"x.htm", "1"}, {"x.html", "2"}, {"abc.xml", "3"}, {"abd.xml", "4"}}));
    PLA::CZIPFileContainer container("p.zip");
    const std::vector<std::string> all{"abc.xml", "abd.xml", "x.htm", "x.html"};
    EXPECT_EQ(list(container, ""), all);
    EXPECT_EQ(list(container, "*"), all);
    EXPECT_EQ(list(container, "*.HTM"), std::vector<std::string>{"x.htm"});
    EXPECT_EQ(list(container, "ab*.xml"), (std::vector<std::string>{"abc.xml", "abd.xml"}));
    EXPECT_EQ(list(container, "x.html"), std::vector<std::string>{"x.html"});
    EXPECT_TRUE(list(container, "*.txt").empty());
}

TEST_F(ZipContainer, ArchivesComeFromTheMemoryStickOrTheInternalDrive)
{
    putFile("V/d.zip", makeZip({{"a.txt", "from V"}}));
    PLA::CZIPFileContainer fromDrive("d.zip");
    EXPECT_EQ(readMember(fromDrive, "a.txt"), "from V");
    EXPECT_TRUE(fs::exists(host("work/d.zip")));

    putFile("work/s.zip", makeZip({{"a.txt", "old"}}));
    putFile("PC_CARD/AppData/s.zip", makeZip({{"a.txt", "new"}}));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PLA::g_trace.setLevel(TCSI::kTraceInfo);
    PLA::CZIPFileContainer fromStick("s.zip");
    EXPECT_EQ(readMember(fromStick, "a.txt"), "new");
    EXPECT_NE(capture.text().find("PLA/Info/Default> File: s.zip successfully imported from USB-Stick"),
              std::string::npos)
        << capture.text();
    // Without a copy on the stick nothing is imported, and nothing is said.
    capture.take();
    PLA::CZIPFileContainer local("d.zip");
    EXPECT_EQ(readMember(local, "a.txt"), "from V");
    EXPECT_EQ(capture.text().find("imported"), std::string::npos) << capture.text();
    PLA::g_trace.resetLevel();

    PLA::CZIPFileContainer missing("none.zip");
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.getFileSize("a.txt"), 0u);

    // An archive named with its folder is opened where it lies; a missing one fails quietly,
    // with no working copy made and no path refused.
    PLA::CZIPFileContainer inFolder("V:\\d.zip");
    EXPECT_EQ(readMember(inFolder, "a.txt"), "from V");
    kvdtest::TraceCapture quiet;
    PLA::CZIPFileContainer missingInFolder("V:\\none.zip");
    EXPECT_FALSE(missingInFolder.open());
    EXPECT_EQ(quiet.text().find("refused"), std::string::npos) << quiet.text();
}

TEST_F(ZipContainer, BrokenArchivesDoNotOpen)
{
    const std::string good = makeZip({{"a.txt", "data"}});
    std::string badHeader = good;
    badHeader[badHeader.find("PK\x01\x02")] = 'Q';
    std::string cutDirectory = good;
    cutDirectory.erase(cutDirectory.find("PK\x01\x02") + 10, 20);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no end record", std::string(100, 'z')},
        {"end record too far from the end", good + std::string(70000, 'j')},
        {"a directory header without its signature", badHeader},
        {"a directory cut short", cutDirectory},
        {"a member name of 64 characters", makeZip({{std::string(64, 'n'), "x"}})},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture;
        putFile("work/b.zip", c.bytes);
        PLA::CZIPFileContainer container("b.zip");
        EXPECT_FALSE(container.open());
        EXPECT_EQ(readMember(container, "a.txt"), "<none>");
    }
}

TEST_F(ZipContainer, AMemberThatDoesNotMatchItsCrcFailsItsRead)
{
    std::string bytes = makeZip({{"a.txt", "the member's data"}, {"b.txt", "untouched"}});
    bytes[bytes.find("the member's data")] = 'T';
    putFile("work/c.zip", bytes);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PLA::CZIPFileContainer container("c.zip");
    EXPECT_EQ(readMember(container, "a.txt"), "");
    EXPECT_EQ(readMember(container, "b.txt"), "untouched");
    EXPECT_NE(capture.text().find("PLA/Error/Default> CZIPFileReader: member does not match its CRC"),
              std::string::npos)
        << capture.text();
}

TEST_F(ZipContainer, AMemberIsReadBehindItsOwnLocalHeader)
{
    // Zip tools write a longer extra field (time stamps, owner) in the local header than in the
    // directory; the data start after the local one.
    const std::string text(3000, 'd');
    std::string bytes = makeZip({{"a.txt", "stored", false, std::string(28, 'U')},
                                 {"b.xml", text, true, std::string(9, 'x')},
                                 {"c.txt", "broken", false, ""}});
    // The last member's local header loses its signature: it is neither listed nor found, so
    // that nothing the container lists fails to open.
    bytes[bytes.rfind("PK\x03\x04")] = 'Q';
    putFile("work/l.zip", bytes);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PLA::CZIPFileContainer container("l.zip");
    EXPECT_EQ(readMember(container, "a.txt"), "stored");
    EXPECT_EQ(readMember(container, "b.xml"), text);
    EXPECT_EQ(readMember(container, "c.txt"), "<none>");
    EXPECT_FALSE(container.hasMember("c.txt"));
    EXPECT_EQ(container.getFileSize("c.txt"), 0u);
    EXPECT_EQ(list(container, ""), (std::vector<std::string>{"a.txt", "b.xml"}));
    EXPECT_NE(capture.text().find("PLA/Error/Default> ZIP member without its local header: l.zip|c.txt"),
              std::string::npos)
        << capture.text();
}

TEST_F(ZipContainer, WhatAPrefixedArchiveListsItCanOpen)
{
    // The prefix's length comes from where the directory lies; members whose offsets that length
    // does not fit are left out, the others stay readable.
    const std::string prefix(100, 'x');
    const std::string archive = makeZip({{"a.txt", "first"}, {"b.txt", "second", true}}, prefix);
    const std::size_t directory = archive.find("PK\x01\x02");
    std::string spaced = archive;
    spaced.insert(directory, 5, '\0');
    // The second directory header's offset of its local header points past the file's end.
    std::string secondAstray = archive;
    secondAstray.replace(archive.find("PK\x01\x02", directory + 1) + 42, 4, "\x00\xFF\xFF\x0F", 4);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"as written", archive, {"a.txt", "b.txt"}},
        {"bytes between the members and the directory", spaced, {}},
        {"the second member's offset beyond the end", secondAstray, {"a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture;
        putFile("work/x.zip", c.bytes);
        PLA::CZIPFileContainer container("x.zip");
        ASSERT_TRUE(container.open());
        std::vector<std::string> members;
        container.getMembers(members);
        EXPECT_EQ(members, c.members);
        for (const std::string& member : members) {
            EXPECT_NE(container.openMember(member).get(), nullptr) << member;
        }
        EXPECT_EQ(readMember(container, "a.txt") != "<none>", container.hasMember("a.txt"));
        EXPECT_EQ(readMember(container, "b.txt") != "<none>", container.hasMember("b.txt"));
    }
}

TEST_F(ZipContainer, TheHandlerKeepsOneContainerPerArchiveAndServesNoneBeforeItExists)
{
    putFile("work/scripts.zip", makeZip({{"one.xml", "1"}, {"two.xml", "2"}}));
    SERI::IFileContainer::CFactory& factory = SERI::IFileContainer::CFactory::instance();
    EXPECT_EQ(factory.openFile("scripts.zip|one.xml").get(), nullptr) << "no handler yet";

    PLA::CZIPFileHandler handler;
    auto read = [&](const char* path) {
        SERI::IFileContainer::ReaderPtr reader = factory.openFile(path);
        std::string out;
        char block[100];
        while (reader.get() != nullptr && reader->read(block, sizeof block) > 0) out += block[0];
        return out;
    };
    EXPECT_EQ(read("scripts.zip|one.xml"), "1");
    EXPECT_EQ(read("scripts.zip|TWO.xml"), "2");
    EXPECT_EQ(handler.getContainerCount(), 1u);

    // The directory stays loaded until the containers are closed.
    putFile("work/scripts.zip", makeZip({{"three.xml", "3"}}));
    EXPECT_EQ(read("scripts.zip|three.xml"), "");
    factory.release("");
    EXPECT_EQ(read("scripts.zip|three.xml"), "3");
}

TEST_F(ZipContainer, AnOpenMemberReaderHoldsOffOtherThreadsFromItsArchiveOnly)
{
    putFile("work/a.zip", makeZip({{"m.txt", "a"}, {"n.txt", "a2"}}));
    putFile("work/b.zip", makeZip({{"m.txt", "b"}}));
    PLA::CZIPFileHandler handler;
    SERI::IFileContainer::CFactory& factory = SERI::IFileContainer::CFactory::instance();
    SERI::IFileContainer::ReaderPtr held = factory.openFile("a.zip|m.txt");
    ASSERT_NE(held.get(), nullptr);

    // Another archive is served at once while the reader is held.
    std::atomic<bool> otherArchiveRead{false};
    std::thread otherArchive([&] {
        SERI::IFileContainer::ReaderPtr reader = factory.openFile("b.zip|m.txt");
        char byte = 0;
        otherArchiveRead = reader.get() != nullptr && reader->read(&byte, 1) == 1 && byte == 'b';
    });
    otherArchive.join();
    EXPECT_TRUE(otherArchiveRead.load());

    // The same archive waits until the reader goes.
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread sameArchive([&] {
        started = true;
        SERI::IFileContainer::ReaderPtr reader = factory.openFile("a.zip|n.txt");
        done = reader.get() != nullptr;
    });
    ASSERT_TRUE(kvdtest::waitUntil([&] { return started.load(); }));
    // The other thread cannot finish while the reader is held; give it a fair chance to try.
    for (int i = 0; i < 50 && !done; ++i) std::this_thread::yield();
    EXPECT_FALSE(done.load());
    // The holder may open another archive meanwhile, and close them all, without a deadlock.
    EXPECT_NE(factory.openFile("b.zip|m.txt").get(), nullptr);
    held = SERI::IFileContainer::ReaderPtr();
    sameArchive.join();
    EXPECT_TRUE(done.load());
    factory.release("");
}

} // namespace
