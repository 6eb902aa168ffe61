// The storage handler on a persistence thread of its own: classes bound to their archives by the
// catalog, the request answers and their failures, ids that survive a restart, the serialised-file
// requests with their ZIP fall-back, the refused blocking calls, and requests from several threads
// served one at a time with exactly one answer each.
#include "persistence/PLA/CStorageHandler.h"

#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/testsupport/CatalogDocuments.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "persistence/tests/FsaTestSupport.h"
#include "platform/FactoryFiles.h"
#include "platform/PlatformThread.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using PLAI::CAccessSynch;
using PLAI::IReceiveDataCB;
using platest::entry;
using seritest::CLeaf;

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// An object that reads its own content, as a design file does: a given number of bytes.
class CRawContent : public SERI::ISerializable {
public:
    explicit CRawContent(std::uint32_t length) : m_length(length) {}
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        bytes.assign(m_length, '\0');
        streamer.readRaw(reinterpret_cast<std::uint8_t*>(bytes.data()), m_length);
        return streamer;
    }
    const char* getName() const override { return "RawContent"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override { return streamer; }
    std::string bytes;

private:
    std::uint32_t m_length;
};

// An archive of the second kind, the EEPROM's, over a file of its own.
class EepromStandIn : public PLA::CFlashFileArchive {
public:
    using CFlashFileArchive::CFlashFileArchive;
};

std::unique_ptr<FSAI::IArchiveAccess> makeEepromStandIn(const std::string& name)
{
    return std::make_unique<EepromStandIn>(name + ".eeprom");
}

// Collects the answers of asynchronous requests, from whichever thread they come.
class Answers : public IReceiveDataCB {
public:
    void receiveData(std::uintptr_t value) override { add("data", value); }
    void receiveStatus(std::uint32_t status) override { add("status", status); }

    // The answers so far, as "status 1" or "data" (an object).
    std::vector<std::string> all() const
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }
    bool waitFor(std::size_t count) const
    {
        return kvdtest::waitUntil([&] { return all().size() >= count; });
    }
    std::uint32_t answeringThread() const { return m_thread.load(); }

private:
    void add(const char* kind, std::uintptr_t value)
    {
        m_thread.store(platform::currentThreadId());
        std::lock_guard lock(m_mutex);
        m_answers.push_back(std::string(kind) == "data" ? "data" : "status " + std::to_string(value));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_answers;
    std::atomic<std::uint32_t> m_thread{0};
};

class StorageHandler : public platest::StorageHandlerFixture {
protected:
    void SetUp() override
    {
        StorageHandlerFixture::SetUp();
        MSGI::CArchiveCreatorRegistry::getInstance().registerCreator(2, &makeEepromStandIn);
    }

    std::uint32_t persistenceThreadId() const { return thread->getOsThreadId(); }
};

TEST_F(StorageHandler, BindsEachClassToTheArchiveOfItsNameAndPersonalToItsPropertyStream)
{
    start(entry(5, "Personal", "Stitches.oba") + entry(6, "PropertyStream", "Stitches.oba") +
          entry(7, "Settings", "Eeprom") + entry(8, "MyCombination", "Combinations.oba"));
    FSAI::IArchiveAccess* stitches = handler->findArchive("Stitches.oba");
    ASSERT_NE(stitches, nullptr);
    EXPECT_NE(dynamic_cast<EepromStandIn*>(handler->findArchive("Eeprom")), nullptr) << "archive kind 2";
    EXPECT_EQ(dynamic_cast<EepromStandIn*>(stitches), nullptr) << "archive kind 1";
    EXPECT_NE(handler->findArchive("Combinations.oba"), nullptr);
    EXPECT_TRUE(handler->hasClass("personal"));
    EXPECT_FALSE(handler->hasClass("Quilt"));

    // Object 5 of Personal and of its property stream; deleting the first removes both, and the
    // answer comes once the freed id is in the stored catalog.
    for (const char* className : {"Personal", "PropertyStream"}) {
        CLeaf leaf(55, className);
        leaf.id = 5;
        CAccessSynch stored;
        handler->storeObject(leaf, &stored, className);
        stored.wait();
        ASSERT_TRUE(stored.isSuccess()) << className;
    }
    CAccessSynch deleted;
    handler->deleteObject("Personal", 5, &deleted);
    deleted.wait();
    EXPECT_EQ(deleted.getStatus(), IReceiveDataCB::kStatusSuccess);
    std::string bytes;
    EXPECT_FALSE(stitches->readObjectData(5, 5, bytes));
    EXPECT_FALSE(stitches->readObjectData(6, 5, bytes)) << "the property stream's object 5 went with it";
    restart();
    EXPECT_EQ(handler->assignNewObjectId("Personal"), 5) << "the freed id, kept in the stored catalog";
    EXPECT_EQ(handler->assignNewObjectId("Personal"), 1);
}

TEST_F(StorageHandler, AnIdHandedOutIsNeverHandedOutAgainAfterARestart)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    CLeaf first(1, "first");
    CAccessSynch stored;
    handler->storeObject(first, &stored, "Leaves");
    stored.wait();
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_EQ(first.id, 1);

    restart();
    CLeaf second(2, "second");
    CAccessSynch storedAgain;
    handler->storeObject(second, &storedAgain, "Leaves");
    storedAgain.wait();
    ASSERT_TRUE(storedAgain.isSuccess());
    EXPECT_EQ(second.id, 2) << "id 1 was in use before the restart";
    CLeaf back;
    back.id = 1;
    EXPECT_TRUE(handler->loadObject(back, "Leaves"));
    EXPECT_EQ(back.label, "first") << "not overwritten";
}

// An id that the stored catalog does not mark as taken would be handed out again after a restart,
// and the object stored under it the second time would overwrite the first.
TEST_F(StorageHandler, ANewIdIsHandedOutOnlyOnceTheCatalogThatTakesItIsStored)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    EXPECT_EQ(handler->assignNewObjectId("Leaves"), 1);

    // A folder where the catalog's archive stood: the archive can no longer be written.
    std::filesystem::remove(host("work/ClassCatalog.oba"));
    std::filesystem::create_directory(host("work/ClassCatalog.oba"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(handler->assignNewObjectId("Leaves"), 0) << "the catalog that takes the id was not stored";
    EXPECT_NE(capture.text().find("doAssignNewObjectId: class Leaves storing catalog failed"), std::string::npos)
        << capture.text();
    EXPECT_TRUE(dataErrors().empty()) << "a failed store is no missing class";
}

TEST_F(StorageHandler, RequestsOnAClassOutsideTheCatalogFailWithADataError)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CLeaf leaf(3);
    leaf.id = 4;
    EXPECT_FALSE(handler->loadObject(leaf));
    EXPECT_FALSE(handler->loadObject(leaf, "Twigs"));
    Answers answers;
    handler->selectObject("Twigs", 4, leaf, &answers);
    handler->deleteObject("Twigs", 4, &answers);
    handler->patchObjectIds("Twigs", {{1, 2}}, &answers);
    handler->deleteAllOfClass("Twigs", &answers);
    handler->storeObject(leaf, &answers, "Twigs");
    handler->deleteAllOfClass("Twigs", nullptr);
    ASSERT_TRUE(answers.waitFor(5));
    EXPECT_EQ(answers.all(), std::vector<std::string>(5, "status 2"));
    EXPECT_EQ(handler->assignNewObjectId("Twigs"), 0) << "refused with an Error trace, the process goes on";

    const std::vector<std::string> expected = {
        "3/1 doLoadObject: class seritest::CLeaf(CLeaf) not in class catalog",
        "3/1 doLoadObject: class seritest::CLeaf(CLeaf) not in class catalog",
        "3/1 doSelectObject: class Twigs not in class catalog",
        "3/1 doDeleteObject: class Twigs not in class catalog",
        "3/1 doPatchObjectIds: class Twigs not in class catalog",
        "3/1 doAssignNewObjectId: class Twigs not in class catalog",
    };
    EXPECT_EQ(dataErrors(), expected) << "deleteAllOfClass and storeObject report no data error";
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("doDeleteAllOfClass: class Twigs not in class catalog"), std::string::npos) << traced;
    EXPECT_NE(traced.find("doStoreObject: class Twigs failed"), std::string::npos) << traced;
}

// A load that fails on an object stored but damaged is an Error; one that finds nothing stored
// (the usual case on a fresh root) is said at Info, and a missing property stream not at all.
TEST_F(StorageHandler, AFailedLoadIsAnErrorOnlyWhereSomethingStoredDidNotRead)
{
    start(entry(9, "Leaves", "Leaves.oba", "Leaves") + entry(10, "PropertyStream", "Leaves.oba"));
    putFile("V/Leaves8.xml", "<?xml version=\"1.0\"?><root><CLeaf><Value>7 </Value><Lab");
    PLA::g_trace.setLevel(TCSI::kTraceInfo);
    const struct {
        const char* className;
        std::uint16_t id;
        const char* line; // the line of the failed load, or null for none
    } cases[] = {
        {"Leaves", 7, "PLA/Info/Default> doLoadObject: PLA class Leaves could not be selected"},
        {"Leaves", 8, "PLA/Error/Default> doLoadObject: PLA class Leaves could not be selected"},
        {"PropertyStream", 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.id));
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CLeaf missing;
        missing.id = c.id;
        EXPECT_FALSE(handler->loadObject(missing, c.className));
        const std::string traced = capture.text();
        EXPECT_EQ(countOf(traced, "could not be selected"), c.line != nullptr ? 1u : 0u) << traced;
        if (c.line != nullptr) {
            EXPECT_NE(traced.find(c.line), std::string::npos) << traced;
        }
    }
    PLA::g_trace.resetLevel();
}

TEST_F(StorageHandler, AnswersTheOtherRequestsWithTheirResultCodes)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    CLeaf leaf(4, "four");
    Answers answers;
    handler->xchangeObject(leaf, &answers, "Leaves");
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(leaf.id, 1);
    EXPECT_FALSE(handler->findClass("Leaves")->isExchangeMode()) << "set back after the exchange";

    CLeaf selected;
    handler->selectObject("Leaves", 1, selected, &answers);
    handler->patchObjectIds("Leaves", {{1, 3}}, &answers);
    handler->deleteAllOfClass("Leaves", &answers);
    handler->deleteObject("Leaves", 3, &answers);
    ASSERT_TRUE(answers.waitFor(5));
    EXPECT_EQ(answers.all(), (std::vector<std::string>{"status 1", "data", "status 1", "status 1", "status 2"}));
    EXPECT_EQ(selected.label, "four");
    EXPECT_EQ(answers.answeringThread(), persistenceThreadId());
    EXPECT_TRUE(handler->storeCatalog());
}

TEST_F(StorageHandler, SerialisedFilesAreReadFromTheFolderOrElseFromItsZipArchive)
{
    PLA::CZIPFileHandler zipFiles;
    start(entry(9, "Leaves", "Leaves.oba"));
    // A leaf stored in the binary form, then moved into the archive V:\F\F.zip as its member N.
    CLeaf written(21, "zipped");
    ASSERT_TRUE(handler->storeSerializable(written, "N"));
    const std::string bytes = fileText(host("work/N"));
    ASSERT_FALSE(bytes.empty());
    std::filesystem::remove(host("work/N"));
    putFile("V/F/F.zip", platest::makeZip({{"N", bytes, true}}));
    CLeaf fromZip;
    EXPECT_TRUE(handler->loadSerializable(fromZip, "F", "N"));
    EXPECT_EQ(fromZip.label, "zipped");

    // The working folder's file of the bare name is the machine's, not the folder's; the folder's
    // copy there is read, and a file found in the folder is copied beside it, in the copies' folder.
    CLeaf plain(22, "plain");
    EXPECT_TRUE(handler->storeSerializable(plain, "Plain.bin"));
    CLeaf fromFile;
    EXPECT_FALSE(handler->loadSerializable(fromFile, "F", "Plain.bin")) << "not the working folder's own";
    std::filesystem::create_directories(host("work/~kvd-copies/F"));
    std::filesystem::rename(host("work/Plain.bin"), host("work/~kvd-copies/F/Plain.bin"));
    EXPECT_TRUE(handler->loadSerializable(fromFile, "F", "Plain.bin")) << "the copy";
    EXPECT_EQ(fromFile.value, 22);
    putFile("V/F/G/Deep.bin", fileText(host("work/~kvd-copies/F/Plain.bin")));
    CLeaf deep;
    EXPECT_TRUE(handler->loadSerializable(deep, "F\\G", "Deep.bin"));
    EXPECT_EQ(fileText(host("work/~kvd-copies/F/G/Deep.bin")), fileText(host("V/F/G/Deep.bin")));
    EXPECT_FALSE(std::filesystem::exists(host("work/Deep.bin")));
    // Names that would leave the folders are refused.
    for (const auto& [folder, name] : {std::pair<std::string, std::string>{"F\\..\\..", "Deep.bin"},
                                       {"F", "..\\Plain.bin"},
                                       {"F\\", "Deep.bin"},
                                       {"F", ""}}) {
        SCOPED_TRACE(folder + " " + name);
        CLeaf refused;
        EXPECT_FALSE(handler->loadSerializable(refused, folder, name));
    }

    // An object that is no complex type, as a design, reads the file's own bytes.
    putFile("V/F/Raw.exp", "\x80\x01\x05\x06");
    CRawContent raw(4);
    EXPECT_TRUE(handler->loadSerializable(raw, "F", "Raw.exp"));
    EXPECT_EQ(raw.bytes, std::string("\x80\x01\x05\x06"));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CLeaf none;
    EXPECT_FALSE(handler->loadSerializable(none, "G", "N"));
    EXPECT_NE(capture.text().find("doLoadSerializable: from v:\\G failed"), std::string::npos) << capture.text();
}

// A file image: no complex type, it writes its bytes one character each.
class CFileImage : public SERI::ISerializable {
public:
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override { return streamer; }
    const char* getName() const override { return "CFileImage"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override
    {
        for (char byte : bytes) {
            streamer.writeChar(byte);
        }
        return streamer;
    }

    std::string bytes;
};

TEST_F(StorageHandler, AnObjectThatIsNoComplexTypeIsStoredAsItsOwnBytes)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    CFileImage image;
    image.bytes = std::string("\x00\x01\x7f\x80\x02\x80\x81", 7);
    ASSERT_TRUE(handler->storeSerializable(image, "Image.exp"));
    EXPECT_EQ(fileText(host("work/Image.exp")), image.bytes);
}

TEST_F(StorageHandler, BlockingCallsAreRefusedOnThePersistenceThreadAndAfterTheShutDown)
{
    start(entry(9, "Leaves", "Leaves.oba"));
    CLeaf stored(4);
    CAccessSynch storing;
    handler->storeObject(stored, &storing, "Leaves");
    storing.wait();
    ASSERT_TRUE(storing.isSuccess());
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* operation;
        std::function<bool(PLA::CStorageHandler&, CLeaf&)> call;
    };
    const Case cases[] = {
        {"loadObject", [](auto& h, CLeaf& leaf) { return h.loadObject(leaf, "Leaves"); }},
        {"loadObject", [](auto& h, CLeaf& leaf) { return h.loadObject(leaf); }},
        {"loadObject", [](auto& h, CLeaf& leaf) { return h.loadObject(leaf, std::string(""), std::string("Leaves")); }},
        {"assignNewObjectId", [](auto& h, CLeaf&) { return h.assignNewObjectId("Leaves") != 0; }},
        {"loadSerializable", [](auto& h, CLeaf& leaf) { return h.loadSerializable(leaf, "F", "Plain.bin"); }},
        {"storeSerializable", [](auto& h, CLeaf& leaf) { return h.storeSerializable(leaf, "Plain.bin"); }},
        {"storeCatalog", [](auto& h, CLeaf&) { return h.storeCatalog(); }},
        {"storeObject", [](auto& h, CLeaf& leaf) { return h.storeObjectAndWait(leaf); }},
        {"deleteObject", [&](auto& h, CLeaf&) { return h.deleteObjectAndWait("Leaves", stored.id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        bool succeeded = true;
        ASSERT_TRUE(runners.runOn(thread, [&] {
            CLeaf leaf;
            leaf.id = stored.id;
            succeeded = c.call(*handler, leaf);
        })) << "the call returned instead of waiting for ever";
        EXPECT_FALSE(succeeded);
        const std::string traced = capture.take();
        EXPECT_NE(traced.find(std::string(c.operation) + ": refused on the persistence thread"), std::string::npos)
            << traced;
    }
    CLeaf stillThere;
    stillThere.id = stored.id;
    EXPECT_TRUE(handler->loadObject(stillThere, "Leaves")) << "the refused deletion deleted nothing";
    EXPECT_EQ(stillThere.value, 4);

    handler->shutDown();
    EXPECT_FALSE(handler->storeCatalog());
    EXPECT_NE(capture.text().find("storeCatalog: refused after the shut-down"), std::string::npos) << capture.text();
    Answers answers;
    CLeaf leaf(1);
    handler->storeObject(leaf, &answers, "Leaves");
    ASSERT_TRUE(answers.waitFor(1)) << "a request after the shut-down hears a failure";
    EXPECT_EQ(answers.all(), std::vector<std::string>{"status 2"});
    EXPECT_EQ(leaf.id, 0) << "not stored";
}

// Doubles the value of every leaf it is given and notes its id.
class DoublingUpdate : public PLAI::IInstanceUpdateOperator {
public:
    SERI::IComplexType* getInstanceToLoad() override { return &leaf; }
    SERI::IComplexType* getInstanceToStore() override { return &leaf; }
    bool updateInstance() override
    {
        ids.push_back(leaf.id);
        leaf.value *= 2;
        return true;
    }
    CLeaf leaf;
    std::vector<std::uint16_t> ids;
};

TEST_F(StorageHandler, AnUpdateVisitsEveryObjectOnceWhileItsStoresCollectTheArchivesGarbage)
{
    // Stored plainly, so that each rewrite leaves a record's worth of garbage behind.
    start("<Element v=\"CClassClass\"><ClsId>9 </ClsId><Name>\"Leaves\"</Name><ArchiveName>\"Leaves.oba\""
          "</ArchiveName><ImportFileName>\"\"</ImportFileName><ImportFileExt>\".xml\"</ImportFileExt><nextObjIds>"
          "<e>1 </e></nextObjIds><StoreCompressed>0 </StoreCompressed></Element>");
    constexpr int kObjects = 20;
    for (int i = 1; i <= kObjects; ++i) {
        CLeaf leaf(i, std::string(600, static_cast<char>('a' + i)));
        CAccessSynch stored;
        handler->storeObject(leaf, &stored, "Leaves");
        stored.wait();
        ASSERT_TRUE(stored.isSuccess());
    }
    const auto before = std::filesystem::file_size(host("work/Leaves.oba"));

    auto* update = new DoublingUpdate;
    MMU::CRcPtr<PLAI::IInstanceUpdateOperator> held(update);
    CAccessSynch updated;
    handler->updateAllOfClass("Leaves", held, &updated);
    updated.wait();
    ASSERT_TRUE(updated.isSuccess());
    std::vector<std::uint16_t> expected;
    for (int i = 1; i <= kObjects; ++i) expected.push_back(static_cast<std::uint16_t>(i));
    EXPECT_EQ(update->ids, expected) << "each object once, in order";
    EXPECT_LT(std::filesystem::file_size(host("work/Leaves.oba")), 2 * before) << "the garbage was collected";
    for (std::uint16_t id : expected) {
        CLeaf back;
        back.id = id;
        ASSERT_TRUE(handler->loadObject(back, "Leaves"));
        EXPECT_EQ(back.value, 2 * id) << "doubled once";
    }
}

// A leaf that notices when two threads stream it, or any leaf, at the same time.
class ExclusiveLeaf : public SERI::IComplexType {
public:
    static std::atomic<int>& inside()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static std::atomic<bool>& overlapped()
    {
        static std::atomic<bool> seen{false};
        return seen;
    }
    const char* getName() const override { return "ExclusiveLeaf"; }
    void serialize(SERI::ISerContext& context) override
    {
        if (inside().fetch_add(1) != 0) {
            overlapped() = true;
        }
        std::this_thread::yield();
        SERI::addSimple(context, "Value", value);
        inside().fetch_sub(1);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::int32_t value = 0;
    std::uint16_t id = 0;
};

TEST_F(StorageHandler, RequestsFromSeveralThreadsAreServedOneAtATimeWithOneAnswerEach)
{
    start(entry(9, "ExclusiveLeaf", "Leaves.oba"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::vector<Answers> answers(kThreads);
    std::vector<std::vector<ExclusiveLeaf>> leaves(kThreads, std::vector<ExclusiveLeaf>(kRounds));
    std::atomic<int> loadedBack{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                ExclusiveLeaf& leaf = leaves[t][r];
                leaf.value = t * 1000 + r;
                CAccessSynch stored;
                handler->storeObject(leaf, &stored);
                stored.wait();
                ExclusiveLeaf back;
                back.id = leaf.id;
                if (stored.isSuccess() && handler->loadObject(back) && back.value == leaf.value) {
                    ++loadedBack;
                }
                handler->deleteAllOfClass("NoSuchClass", &answers[t]);
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    for (Answers& perThread : answers) {
        ASSERT_TRUE(perThread.waitFor(kRounds));
    }
    // Anything still to come would arrive behind this.
    ASSERT_TRUE(runners.runOn(thread, [] {}));
    for (const Answers& perThread : answers) {
        EXPECT_EQ(perThread.all(), std::vector<std::string>(kRounds, "status 2"));
        EXPECT_EQ(perThread.answeringThread(), persistenceThreadId());
    }
    EXPECT_EQ(loadedBack.load(), kThreads * kRounds);
    EXPECT_FALSE(ExclusiveLeaf::overlapped().load());
    std::vector<bool> seen(kThreads * kRounds + 1, false);
    for (const auto& perThread : leaves) {
        for (const ExclusiveLeaf& leaf : perThread) {
            ASSERT_GT(leaf.id, 0);
            ASSERT_LE(leaf.id, kThreads * kRounds);
            EXPECT_FALSE(seen[leaf.id]) << "id " << leaf.id << " handed out twice";
            seen[leaf.id] = true;
        }
    }
}

} // namespace

namespace {

// The root's archives are outside input: one that lost an object the factory data set delivers is
// kept aside and built again from the factory import files of every class it holds, while an
// intact archive that lacks an object (removed on purpose) is left alone.
TEST_F(StorageHandler, ADamagedArchiveIsBuiltAgainFromTheFactoryImportFilesOfItsClasses)
{
    const auto leafFile = [](std::int32_t value, const std::string& label) {
        return "<?xml version=\"1.0\"?><root><CLeaf><Value>" + std::to_string(value) + " </Value><Label>\"" + label +
               "\"</Label></CLeaf></root>";
    };
    const std::filesystem::path factory = host("tmp/factory");
    for (const auto& [file, bytes] : {std::pair{"V/Imp/Leaves4.xml", leafFile(44, "factory leaf")},
                                      std::pair{"V/Imp/Twigs2.xml", leafFile(22, "factory twig")}}) {
        std::filesystem::create_directories((factory / file).parent_path());
        std::ofstream(factory / file, std::ios::binary) << bytes;
        putFile(file, bytes); // as a fresh root is seeded
    }
    platform::setFactoryDataFolder(factory.string());
    start(entry(9, "Leaves", "Shared.oba", "Imp\\Leaves") + entry(10, "Twigs", "Shared.oba", "Imp\\Twigs"));
    const auto load = [&](const char* className, std::uint16_t id) {
        CLeaf leaf;
        leaf.id = id;
        return handler->loadObject(leaf, className) ? leaf.label : std::string("(none)");
    };
    ASSERT_EQ(load("Leaves", 4), "factory leaf");
    ASSERT_EQ(load("Twigs", 2), "factory twig");
    ASSERT_FALSE(std::filesystem::exists(host("V/Imp/Twigs2.xml"))) << "taken in";

    // The archive cut behind the first record: the twig is lost.
    const std::string stored = fileText(host("work/Shared.oba"));
    putFile("work/Shared.oba", stored.substr(0, stored.size() - 10));
    restart();
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(load("Twigs", 2), "factory twig");
        EXPECT_NE(capture.text().find("PLA/Error/Default> Factory file work/Shared.oba has lost records: kept as "
                                      "work/Shared.oba.damaged; its objects are taken in again"),
                  std::string::npos)
            << capture.text();
    }
    EXPECT_EQ(fileText(host("work/Shared.oba.damaged")).size(), stored.size() - 10);
    EXPECT_TRUE(std::filesystem::exists(host("V/Imp/Leaves4.xml"))) << "the other class's import file is back";
    EXPECT_EQ(load("Leaves", 4), "factory leaf");

    // A leaf removed on purpose stays removed, also where the archive could be mended again.
    platform::forgetMendedFactoryFiles();
    Answers answers;
    handler->deleteObject("Leaves", 4, &answers);
    ASSERT_TRUE(answers.waitFor(1));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(load("Leaves", 4), "(none)");
    EXPECT_EQ(capture.text().find("Factory file"), std::string::npos) << capture.text();
    EXPECT_FALSE(std::filesystem::exists(host("V/Imp/Leaves4.xml")));
    platform::setFactoryDataFolder("");
    platform::forgetMendedFactoryFiles();
}

// Twigs that the factory data set delivers as "V/Imp/Twigs<id>.xml", each labelled with its file,
// on a fresh root whose class Twigs lives in the given archive.
class FactoryTwigs : public StorageHandler {
protected:
    void startWithTwigs(const char* archive, std::initializer_list<std::uint16_t> ids)
    {
        const std::filesystem::path factory = host("tmp/factory");
        for (std::uint16_t id : ids) {
            const std::string file = "V/Imp/Twigs" + std::to_string(id) + ".xml";
            const std::string xml =
                "<?xml version=\"1.0\"?><root><CLeaf><Value>7 </Value><Label>\"" + file + "\"</Label></CLeaf></root>";
            std::filesystem::create_directories((factory / file).parent_path());
            std::ofstream(factory / file, std::ios::binary) << xml;
            putFile(file, xml);
        }
        platform::setFactoryDataFolder(factory.string());
        start(entry(10, "Twigs", archive, "Imp\\Twigs"));
    }

    void TearDown() override
    {
        platform::setFactoryDataFolder("");
        platform::forgetMendedFactoryFiles();
        StorageHandler::TearDown();
    }

    // The twig's label, "(none)" when it cannot be loaded.
    std::string loadTwig(std::uint16_t id)
    {
        CLeaf leaf;
        leaf.id = id;
        return handler->loadObject(leaf, "Twigs") ? leaf.label : std::string("(none)");
    }
};

// A file cut exactly behind a whole record reads as an intact archive with fewer objects: the lost
// object's id is not free in the catalog, so the archive is mended all the same.
TEST_F(FactoryTwigs, AnArchiveCutBehindAWholeRecordIsMendedLikeADamagedOne)
{
    startWithTwigs("Cut.oba", {2, 3});
    ASSERT_EQ(loadTwig(2), "V/Imp/Twigs2.xml");
    ASSERT_EQ(loadTwig(3), "V/Imp/Twigs3.xml");

    // The record header's last four bytes give its whole length (little endian).
    const std::string stored = fileText(host("work/Cut.oba"));
    ASSERT_GT(stored.size(), 8u);
    std::uint32_t firstRecord = 0;
    for (int i = 7; i >= 4; --i) {
        firstRecord = firstRecord * 256u + static_cast<unsigned char>(stored[static_cast<std::size_t>(i)]);
    }
    ASSERT_LT(firstRecord, stored.size());
    putFile("work/Cut.oba", stored.substr(0, firstRecord));
    restart();
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(loadTwig(3), "V/Imp/Twigs3.xml");
        EXPECT_NE(capture.text().find("Factory file work/Cut.oba has lost records: kept as work/Cut.oba.damaged"),
                  std::string::npos)
            << capture.text();
    }
    EXPECT_EQ(fileText(host("work/Cut.oba.damaged")).size(), firstRecord);
    EXPECT_EQ(loadTwig(2), "V/Imp/Twigs2.xml");
}

// An import file that does not read is named itself. With nothing stored under its id, a factory
// import file is kept aside and its factory copy taken in, and the archive is left as it is; with
// the object stored, the stored object is used and the file stays; a file that is no factory file
// is refused.
TEST_F(FactoryTwigs, AnImportFileThatDoesNotReadIsNamedAndOnlyItIsMended)
{
    startWithTwigs("Twigs.oba", {2, 3});
    ASSERT_EQ(loadTwig(3), "V/Imp/Twigs3.xml");
    const std::string garbled = "<?xml version=\"1.0\"?><root><CLeaf><Value>7 </Value><Lab";
    struct Case {
        const char* what;
        std::uint16_t id;
        std::string expected; // the label loaded
        std::string error;
        bool keptAside;
    };
    const Case cases[] = {
        {"factory file, nothing stored", 2, "V/Imp/Twigs2.xml",
         "PLA/Error/Default> Factory file V/Imp/Twigs2.xml cannot be read: kept as V/Imp/Twigs2.xml.damaged; its "
         "factory copy is used",
         true},
        {"factory file, the object stored", 3, "V/Imp/Twigs3.xml",
         "PLA/Error/Default> An import file cannot be read, it is not taken in: v:\\Imp\\Twigs3.xml", false},
        {"no factory file", 5, "(none)",
         "PLA/Error/Default> An import file cannot be read, it is not taken in: v:\\Imp\\Twigs5.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "V/Imp/Twigs" + std::to_string(c.id) + ".xml";
        putFile(file, garbled);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(loadTwig(c.id), c.expected);
        EXPECT_NE(capture.text().find(c.error), std::string::npos) << capture.text();
        EXPECT_EQ(capture.text().find("Factory file work/"), std::string::npos) << "the archive is not blamed\n"
                                                                                << capture.text();
        EXPECT_EQ(std::filesystem::exists(host(file + ".damaged")), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(fileText(host(file + ".damaged")), garbled);
            EXPECT_FALSE(std::filesystem::exists(host(file))) << "the factory copy was taken in";
        } else {
            EXPECT_EQ(fileText(host(file)), garbled) << "left where it is";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(host("work/Twigs.oba.damaged")));
    EXPECT_EQ(loadTwig(3), "V/Imp/Twigs3.xml");
}

// A deleted archive is noticed before the first import: taking in an import file that is left
// would make the archive again, and the objects taken in before would then be missing from it.
TEST_F(FactoryTwigs, ADeletedArchiveIsMendedBeforeAnImportFileThatIsLeftMakesItAgain)
{
    startWithTwigs("Gone.oba", {2, 3});
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        ASSERT_EQ(loadTwig(2), "V/Imp/Twigs2.xml");
        EXPECT_EQ(capture.text().find("Factory file"), std::string::npos) << "a fresh root\n" << capture.text();
    }
    ASSERT_TRUE(std::filesystem::exists(host("V/Imp/Twigs3.xml"))) << "not taken in yet";

    std::filesystem::remove(host("work/Gone.oba"));
    restart();
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(loadTwig(3), "V/Imp/Twigs3.xml");
        EXPECT_NE(
            capture.text().find("PLA/Error/Default> Factory file work/Gone.oba is missing; its objects are taken"),
            std::string::npos)
            << capture.text();
    }
    EXPECT_FALSE(std::filesystem::exists(host("work/Gone.oba.damaged")));
    EXPECT_EQ(loadTwig(2), "V/Imp/Twigs2.xml");
}

} // namespace
