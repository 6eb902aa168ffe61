// StoreFile stores the bytes after its body as a new entry of a device, with the thumbnail, the
// colour information and read-only false as the entry's properties, or hands them to stitch-out;
// StoreFolder makes a folder on the embroidery stick, or finds it there, and gives it its
// properties. Every failure answers its own code and stores nothing.
#include "host_link/ADX/CAdxEmmReader.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"

#include "framework/BTI/CByteArray.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/AdxText.h"
#include "host_link/ADX/CDesignBytesReader.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "host_link/SPDS/CSpdReader.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CTextFileInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;
using Names = std::vector<std::string>;

// The bytes of a catalog property that holds a byte array; "-" when the node lacks it, "?" when
// it holds something else.
std::string storeBytesOf(const PCC::CCatalogNode& node, std::uint16_t id)
{
    if (!node.hasProperty(id)) {
        return "-";
    }
    const auto parameter = node.getProperty(id);
    const PARI::VariantConstPtr value = parameter->getValue(2, true);
    if (value.get() == nullptr || !value->isByteArray()) {
        return "?";
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
}

// What a device was asked to store: the properties of each new entry and the bytes written.
struct CStoreJournal {
    std::mutex mutex;
    // Entry name: "44=<bytes> 78=<value> 79=<bytes>" in id order.
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> written;
    // The machine's heap when the last writer was handed its object, before it was kept here.
    std::uint32_t heapAtWrite = 0;
};

class CStoreWriter : public SDDI::CDeviceCatalogWriter {
public:
    CStoreWriter(std::string name, CStoreJournal& journal, bool works)
        : m_name(std::move(name)), m_journal(journal), m_works(works)
    {
    }
    bool writeObject(SERI::ISerializable& object) override
    {
        auto* design = dynamic_cast<ADX::CCmdStoreFile::CDesignData*>(&object);
        if (design == nullptr || !m_works) {
            return false;
        }
        std::lock_guard lock(m_journal.mutex);
        m_journal.heapAtWrite = OSSI::getAllocatedBytes();
        m_journal.written[m_name] = design->getData();
        return true;
    }

private:
    std::string m_name;
    CStoreJournal& m_journal;
    bool m_works;
};

// A device on an in-memory catalog that keeps what StoreFile sends it in a journal.
class CStoreProvider : public sddtest::CFakeProvider {
public:
    CStoreProvider(std::string name, CStoreJournal& journal, float freeBytes = 1000.0F)
        : CFakeProvider(std::move(name), true, freeBytes), m_journal(journal)
    {
    }

    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override
    {
        if (entryFails) {
            client->logicDeviceError();
            return;
        }
        std::string text;
        for (std::uint16_t id : {std::uint16_t{44}, std::uint16_t{78}, std::uint16_t{79}}) {
            const PARI::ParameterConstPtr parameter = properties->getParameter(id);
            if (parameter.get() == nullptr) {
                continue;
            }
            const PARI::VariantConstPtr value = parameter->getValue(2, true);
            text += (text.empty() ? "" : " ") + std::to_string(id) + "=";
            if (value->isByteArray()) {
                text += std::string(reinterpret_cast<const char*>(value->getByteArray().getData()),
                                    value->getByteArray().getSize());
            } else {
                text += value->getBool() ? "true" : "false";
            }
        }
        {
            std::lock_guard lock(m_journal.mutex);
            m_journal.properties[name] = text;
        }
        CFakeProvider::createCatalogEntry(name, properties, folder, client);
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceReceiveWriter(
            SDDI::DeviceCatalogWriterPtr(new CStoreWriter(entry->getNodeName(), m_journal, writerWorks)));
    }

    std::atomic<bool> writerWorks{true};
    // The device cannot make the entry (its folder's catalog cannot be stored).
    std::atomic<bool> entryFails{false};

private:
    CStoreJournal& m_journal;
};

class StoreCommands : public adxdevtest::DeviceCommands {
protected:
    // A StoreFile or StoreFolder made from a frame whose body holds the items and whose file
    // bytes follow the body, as the factory makes it.
    template <typename Command>
    std::unique_ptr<Command> makeStore(const Items& items, const std::string& file = std::string(),
                                       ADX::CADXMsgBusClient* busClient = nullptr)
    {
        std::string body;
        for (const auto& [tag, value] : items) {
            body += adxtest::item(tag, value);
        }
        m_frames.push_back(std::make_unique<std::string>(body + file));
        const std::string& frame = *m_frames.back();
        m_readers.push_back(
            std::make_unique<SERI::CStringBufferReader>(frame.data(), static_cast<std::int32_t>(frame.size())));
        auto command =
            std::make_unique<Command>(*m_readers.back(), static_cast<std::uint32_t>(body.size()), nullptr, busClient);
        command->setMessageSize(static_cast<std::uint32_t>(frame.size()));
        return command;
    }

    MMU::CRcPtr<CStoreProvider> addStoreDevice(const std::string& name, float freeBytes = 1000.0F)
    {
        MMU::CRcPtr<CStoreProvider> provider(new CStoreProvider(name, journal, freeBytes));
        manager->registerDevice(provider.get());
        m_providers.push_back(provider);
        settle();
        return provider;
    }

    CStoreJournal journal;

private:
    std::vector<std::unique_ptr<std::string>> m_frames;
    std::vector<std::unique_ptr<SERI::CStringBufferReader>> m_readers;
    std::vector<MMU::CRcPtr<CStoreProvider>> m_providers;
};

TEST_F(StoreCommands, StoreFileCreatesTheEntryWithItsPropertiesAndWritesTheBytesAfterTheBody)
{
    const MMU::CRcPtr<CStoreProvider> card = addStoreDevice("PC_CARD");
    const std::string file("EXP\0\x01\x02 design", 13);
    struct Case {
        Items items;
        std::string file;
        bool executed;
        const char* reply;
        // The new entry's name, its properties and its bytes; empty: nothing stored.
        const char* stored;
        const char* properties;
    };
    const Case cases[] = {
        {{{"Path", "PC_CARD/DESIGNS/lily.exp"}, {"DesignInfo", "colours"}, {"Bitmap", "BMpic"}},
         file,
         true,
         "Status(Result=true, Message=0)",
         "LILY.EXP",
         "44=BMpic 78=false 79=colours"},
        // The action is compared exactly: only "stitchout" hands the design on.
        {{{"Action", "StitchOut"}, {"Path", "PC_CARD\\DESIGNS\\tulip.exp"}},
         file,
         true,
         "Status(Result=true, Message=0)",
         "TULIP.EXP",
         "78=false"},
        // A frame that ends right after the body stores an empty file.
        {{{"Path", "PC_CARD/DESIGNS/empty.exp"}}, "", true, "Status(Result=true, Message=0)", "EMPTY.EXP", "78=false"},
        {{{"Path", "PC_CARD/top.exp"}, {"Other", "x"}},
         file,
         true,
         "Status(Result=true, Message=0)",
         "TOP.EXP",
         "78=false"},
        // The entry comparison is made upper-cased: Rose.exp is there.
        {{{"Path", "PC_CARD/DESIGNS/ROSE.exp"}}, file, true, "Status(Result=false, Message=14)", "", ""},
        {{{"Path", "PC_CARD/MISSING/rose.exp"}}, file, true, "Status(Result=false, Message=17)", "", ""},
        {{{"Path", "PC_CARD/designs/new.exp"}}, file, true, "Status(Result=false, Message=17)", "", ""},
        {{{"Path", "NODEV/new.exp"}}, file, true, "Status(Result=false, Message=20)", "", ""},
        {{{"Path", "/new.exp"}}, file, false, "Status(Result=false, Message=21)", "", ""},
        {{{"Path", "PC_CARD/DESIGNS/.."}}, file, false, "Status(Result=false, Message=4)", "", ""},
        {{{"Path", "PC_CARD/DESIGNS/."}}, file, false, "Status(Result=false, Message=4)", "", ""},
        {{{"Path", "PC_CARD"}}, file, false, "Status(Result=false, Message=4)", "", ""},
        {{{"Bitmap", "BMpic"}}, file, false, "Status(Result=false, Message=0)", "", ""},
        {{{"Path", "PC_CARD/big.exp"}, {"Bitmap", std::string(65536, 'b')}},
         file,
         false,
         "Status(Result=false, Message=4)",
         "",
         ""},
        {{{"Path", "PC_CARD/big.exp"}, {"DesignInfo", std::string(65536, 'c')}},
         file,
         false,
         "Status(Result=false, Message=4)",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.front().second);
        pcctest::factoryOf(card->root()).clearChildren();
        card->root()->getFactory()->createFolder("DESIGNS")->getFactory()->createEntry("Rose.exp");
        {
            std::lock_guard lock(journal.mutex);
            journal.properties.clear();
            journal.written.clear();
        }
        auto command = makeStore<ADX::CCmdStoreFile>(c.items, c.file);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        EXPECT_EQ(outcome.reply, c.reply);
        std::lock_guard lock(journal.mutex);
        if (*c.stored == '\0') {
            EXPECT_TRUE(journal.properties.empty());
            EXPECT_TRUE(journal.written.empty());
            continue;
        }
        EXPECT_EQ(journal.properties[c.stored], c.properties);
        EXPECT_EQ(journal.written[c.stored], c.file);
    }
}

TEST_F(StoreCommands, StoreFileTellsAWriterThatDoesNotWriteAndAnErrorOfTheDevice)
{
    const MMU::CRcPtr<CStoreProvider> card = addStoreDevice("PC_CARD");
    card->writerWorks = false;
    auto refused = makeStore<ADX::CCmdStoreFile>({{"Path", "PC_CARD/a.exp"}}, "abc");
    EXPECT_EQ(run(*refused).reply, "Status(Result=false, Message=8)");
    // The entry made for the write goes again: a refused store leaves the folder as it was.
    EXPECT_EQ(namesIn(card->root()), (std::vector<std::string>{}));
    card->writerWorks = true;
    auto stored = makeStore<ADX::CCmdStoreFile>({{"Path", "PC_CARD/a.exp"}}, "abc");
    EXPECT_EQ(run(*stored).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(namesIn(card->root()), (std::vector<std::string>{"A.EXP"}));

    // A device without a provider answers every request with an error.
    addDevice("GONE", 1000.0F, false);
    auto gone = makeStore<ADX::CCmdStoreFile>({{"Path", "GONE/a.exp"}}, "abc");
    EXPECT_EQ(run(*gone).reply, "Status(Result=false, Message=17)");
}

// An entry that the device cannot make: on a medium without room for the file beside its folder's
// record the store finds no room (8), as a writer without room answers; with room the folder
// refused it (17, as a full folder does).
TEST_F(StoreCommands, AnEntryThatCannotBeMadeForLackOfRoomAnswers8ElseTheFolderRefusedIt)
{
    struct Case {
        const char* device;
        float freeBytes;
        const char* reply;
    };
    const Case cases[] = {
        {"PC_CARD", 0.0F, "Status(Result=false, Message=8)"},
        {"EBY_PC_CARD", 60000.0F, "Status(Result=false, Message=8)"},
        {"CARD3", 1.0e9F, "Status(Result=false, Message=17)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const MMU::CRcPtr<CStoreProvider> device = addStoreDevice(c.device, c.freeBytes);
        device->entryFails = true;
        auto store = makeStore<ADX::CCmdStoreFile>({{"Path", std::string(c.device) + "/a.exp"}}, "abc");
        EXPECT_EQ(run(*store).reply, c.reply);
        EXPECT_EQ(namesIn(device->root()), (std::vector<std::string>{}));
        std::lock_guard lock(journal.mutex);
        EXPECT_TRUE(journal.written.empty());
    }
}

// Set when the program's memory in use passed the notice threshold.
std::atomic<bool> g_storeFileMemoryNoticed{false};

void noteStoreFileMemory(std::uint32_t, std::uint32_t)
{
    g_storeFileMemoryNoticed.store(true);
}

TEST_F(StoreCommands, AFrameCutShortAfterTheBodyIsRefusedWith8AndTakesNoMemoryOfItsClaimedSize)
{
    addStoreDevice("PC_CARD");
    auto command = makeStore<ADX::CCmdStoreFile>({{"Path", "PC_CARD/cut.exp"}}, "only these bytes");
    // The frame claims far more than came.
    command->setMessageSize(0x70000000);
    g_storeFileMemoryNoticed.store(false);
    OSSI::setMemoryLimitCallback(&noteStoreFileMemory);
    const Outcome outcome = run(*command);
    OSSI::setMemoryLimitCallback(nullptr);
    EXPECT_FALSE(g_storeFileMemoryNoticed.load()) << "the claimed length was allocated";
    EXPECT_FALSE(outcome.executed);
    EXPECT_EQ(outcome.reply, "Status(Result=false, Message=8)");
    std::lock_guard lock(journal.mutex);
    EXPECT_TRUE(journal.written.empty());
}

// A file stored from the link is held once: the joined message's block goes over to the command and
// on to the writer, and no second buffer of the file's size is made on the way.
TEST_F(StoreCommands, AStoredFileIsHeldOnceFromTheJoinedMessageToTheWriter)
{
    addStoreDevice("EBY_PC_CARD");
    std::string file(4 << 20, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<char>(i * 7 % 251);
    }
    const std::string body = adxtest::item("Path", "EBY_PC_CARD/big.exp");
    // Joined from its frames as the link joins them.
    SPDS::CSpdReader message(body.data(), body.size());
    for (std::size_t at = 0; at < file.size(); at += 1886) {
        message.append(file.data() + at, std::min<std::size_t>(1886, file.size() - at));
    }
    message.trim();
    ADX::CCmdStoreFile command(message, static_cast<std::uint32_t>(body.size()), nullptr, nullptr);
    command.setMessageSize(static_cast<std::uint32_t>(body.size() + file.size()));
    OSSI::flushPooledCounts();
    const std::uint32_t before = OSSI::getAllocatedBytes();
    EXPECT_EQ(run(command).reply, "Status(Result=true, Message=0)");
    std::lock_guard lock(journal.mutex);
    EXPECT_TRUE(journal.written["BIG.EXP"] == file);
    EXPECT_LT(static_cast<std::int64_t>(journal.heapAtWrite) - before, 256 * 1024)
        << "a second buffer of the file was made on its way to the writer";
}

TEST_F(StoreCommands, TheDesignDataTakesTheFileInBlocksAndTracesItsEnds)
{
    // 2049 bytes: a full block of 2048, then one byte.
    std::string file;
    for (int i = 0; i < 2049; ++i) {
        file += static_cast<char>('A' + i % 26);
    }
    ADX::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ADX::CCmdStoreFile::CDesignData design;
    SERI::CTextFileInput input(MMU::CGenericRcPtr<BTI::ITypedReader>(new ADX::CDesignBytesReader(file)), 3);
    input.readObject(design);
    ADX::g_trace.resetLevel();
    EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(design.getData(), file);
    const std::string text = capture.text();
    EXPECT_NE(text.find("CCmdStoreFile::CDesignData::deserialize: size  <2049>"), std::string::npos) << text;
    EXPECT_NE(text.find("CCmdStoreFile::CDesignData::deserialize: value <" + ADX::base64ForTrace(file) + ">"),
              std::string::npos)
        << text;
}

TEST_F(StoreCommands, StoreFolderMakesTheFolderOnTheEmbroideryStickOrFindsItThere)
{
    const PCC::CatalogFolderPtr stick = addDevice("EBY_PC_CARD");
    addDevice("PC_CARD");
    struct Case {
        Items items;
        bool executed;
        const char* reply;
        Names root;
        Names inDesigns;
        // The thumbnail of DESIGNS/NEW, "-" for none; empty when there is no such folder.
        const char* thumbnail;
    };
    const Names plain = {"DESIGNS/", "OLD/"};
    const Case cases[] = {
        {{{"Path", "EBY_PC_CARD/DESIGNS/new"}, {"Bitmap", "BMicon"}},
         true,
         "Status(Result=true, Message=0)",
         plain,
         {"NEW/"},
         "BMicon"},
        // A bitmap of no bytes sets no thumbnail.
        {{{"Bitmap", ""}, {"Path", "EBY_PC_CARD\\DESIGNS\\NEW"}},
         true,
         "Status(Result=true, Message=0)",
         plain,
         {"NEW/"},
         "-"},
        {{{"Path", "EBY_PC_CARD/new"}}, true, "Status(Result=true, Message=0)", {"DESIGNS/", "OLD/", "NEW/"}, {}, ""},
        // The stick's entryExists always answers false: the scan finds the folder there already.
        {{{"Path", "EBY_PC_CARD/old"}, {"Bitmap", "BMx"}}, true, "Status(Result=true, Message=0)", plain, {}, ""},
        {{{"Path", "EBY_PC_CARD/MISSING/new"}}, true, "Status(Result=false, Message=17)", plain, {}, ""},
        {{{"Path", "EBY_PC_CARD/designs/new"}}, true, "Status(Result=false, Message=17)", plain, {}, ""},
        {{{"Path", "PC_CARD/new"}}, false, "Status(Result=false, Message=25)", plain, {}, ""},
        {{{"Path", "eby_pc_card/new"}}, false, "Status(Result=false, Message=25)", plain, {}, ""},
        {{{"Path", "/new"}}, false, "Status(Result=false, Message=21)", plain, {}, ""},
        {{{"Path", "EBY_PC_CARD/DESIGNS/.."}}, false, "Status(Result=false, Message=4)", plain, {}, ""},
        {{{"Path", "EBY_PC_CARD"}}, false, "Status(Result=false, Message=4)", plain, {}, ""},
        {{{"Path", "EBY_PC_CARD/big"}, {"Bitmap", std::string(65536, 'b')}},
         false,
         "Status(Result=false, Message=4)",
         plain,
         {},
         ""},
        // A bitmap without a path creates nothing.
        {{{"Bitmap", "BMicon"}}, false, "Status(Result=false, Message=0)", plain, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.front().second);
        pcctest::factoryOf(stick).clearChildren();
        stick->getFactory()->createFolder("DESIGNS");
        stick->getFactory()->createFolder("OLD");
        auto command = makeStore<ADX::CCmdStoreFolder>(c.items);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        EXPECT_EQ(outcome.reply, c.reply);
        EXPECT_EQ(namesIn(stick), c.root);
        const PCC::CatalogFolderPtr designs = ADX::CDevicePath::childFolder(*stick, "DESIGNS");
        EXPECT_EQ(namesIn(designs), c.inDesigns);
        if (*c.thumbnail != '\0') {
            const PCC::CatalogFolderPtr made = ADX::CDevicePath::childFolder(*designs, "NEW");
            ASSERT_FALSE(made.isNull());
            EXPECT_EQ(storeBytesOf(*made, 44), c.thumbnail);
            EXPECT_FALSE(made->isReadOnly());
        }
    }
    // The folder found by the scan gets its properties too.
    const PCC::CatalogFolderPtr old = ADX::CDevicePath::childFolder(*stick, "OLD");
    EXPECT_EQ(storeBytesOf(*old, 44), "-") << "the last case planted OLD afresh";
}

// Tells how the stitch-out reader ended.
class CStitchOutRecorder : public ADX::IAdxEmmReaderDoneCallback {
public:
    void onCancel() override { ++cancelled; }
    void onReadDone() override { ++read; }
    void onReadRefused() override { ++refused; }
    std::atomic<int> cancelled{0};
    std::atomic<int> read{0};
    std::atomic<int> refused{0};
};

TEST_F(StoreCommands, TheStitchOutReaderTellsOnceWhetherItWasReadOrDropped)
{
    using Reader = ADX::CAdxEmmReader;
    const auto makeReader = [](const std::string& bytes, const Reader::LinkPtr& link) {
        return SDDI::DeviceCatalogReaderPtr(
            new Reader(MMU::CGenericRcPtr<BTI::ITypedReader>(new ADX::CDesignBytesReader(bytes)), link));
    };
    {
        CStitchOutRecorder recorder;
        auto link = std::make_shared<Reader::CCallbackLink>(&recorder);
        SDDI::DeviceCatalogReaderPtr reader = makeReader("stitches", link);
        ADX::CCmdStoreFile::CDesignData design;
        EXPECT_TRUE(reader->readObject(design));
        EXPECT_EQ(design.getData(), "stitches");
        ADX::CCmdStoreFile::CDesignData again;
        reader->readObject(again);
        reader = SDDI::DeviceCatalogReaderPtr();
        EXPECT_EQ(recorder.read.load(), 1);
        EXPECT_EQ(recorder.cancelled.load(), 0);
    }
    {
        CStitchOutRecorder recorder;
        auto link = std::make_shared<Reader::CCallbackLink>(&recorder);
        makeReader("stitches", link);
        EXPECT_EQ(recorder.read.load(), 0);
        EXPECT_EQ(recorder.cancelled.load(), 1);
    }
    {
        // A design that does not take its data whole (the machine holds no more of it) fails the
        // input: the reader tells that it was refused, once, and nothing more.
        class CRefusingDesign : public SERI::ISerializable {
        public:
            SERI::IInputStreamer& readFrom(SERI::IInputStreamer& input) override
            {
                input.fail(SERI::kStreamReadWriteError, "CDesign");
                return input;
            }
            const char* getName() const override { return "CDesign"; }
            SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& output) override { return output; }
        };
        CStitchOutRecorder recorder;
        auto link = std::make_shared<Reader::CCallbackLink>(&recorder);
        SDDI::DeviceCatalogReaderPtr reader = makeReader("stitches", link);
        CRefusingDesign design;
        EXPECT_FALSE(reader->readObject(design));
        reader = SDDI::DeviceCatalogReaderPtr();
        EXPECT_EQ(recorder.refused.load(), 1);
        EXPECT_EQ(recorder.read.load() + recorder.cancelled.load(), 0);
    }
    {
        // The command went first: a reader dropped or read later reaches nobody.
        CStitchOutRecorder recorder;
        auto link = std::make_shared<Reader::CCallbackLink>(&recorder);
        SDDI::DeviceCatalogReaderPtr reader = makeReader("stitches", link);
        link->detach();
        reader = SDDI::DeviceCatalogReaderPtr();
        EXPECT_EQ(recorder.read.load() + recorder.cancelled.load(), 0);
    }
}

TEST_F(StoreCommands, AStitchOutReaderReadOnAnotherThreadMeetsItsCommandsEnd)
{
    // The receiver reads and lets go of the reader on its own thread while the command goes: the
    // command hears of the read before it goes or not at all, and never after.
    using Reader = ADX::CAdxEmmReader;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        CStitchOutRecorder recorder;
        auto link = std::make_shared<Reader::CCallbackLink>(&recorder);
        SDDI::DeviceCatalogReaderPtr reader(
            new Reader(MMU::CGenericRcPtr<BTI::ITypedReader>(new ADX::CDesignBytesReader("stitches")), link));
        std::thread receiver([&reader] {
            ADX::CCmdStoreFile::CDesignData design;
            reader->readObject(design);
            reader = SDDI::DeviceCatalogReaderPtr();
        });
        // What the command's destructor does.
        link->detach();
        const int toldBefore = recorder.read.load() + recorder.cancelled.load();
        receiver.join();
        EXPECT_EQ(recorder.read.load() + recorder.cancelled.load(), toldBefore);
        EXPECT_LE(toldBefore, 1);
        EXPECT_EQ(recorder.cancelled.load(), 0) << "a reader that was read is not dropped unread";
    }
}

TEST_F(StoreCommands, AStitchOutThatNobodyReadsIsRefusedWith25AndAsksNoDevice)
{
    const MMU::CRcPtr<CStoreProvider> device = addStoreDevice("x");
    const int callsBefore = device->calls();
    // Without a bus client the reader is let go at once, as the bus lets go of a message that
    // nobody handles.
    auto dropped = makeStore<ADX::CCmdStoreFile>({{"Action", "stitchout"}, {"Path", "x/y/rose.exp"}}, "design");
    const Outcome refused = run(*dropped);
    EXPECT_TRUE(refused.executed);
    EXPECT_EQ(refused.doneCalls, 1);
    EXPECT_EQ(refused.reply, "Status(Result=false, Message=25)");
    EXPECT_EQ(device->calls(), callsBefore);

    auto pathless = makeStore<ADX::CCmdStoreFile>({{"Action", "stitchout"}}, "design");
    EXPECT_EQ(run(*pathless).reply, "Status(Result=false, Message=0)");

    // A design read but cut short where the machine held no more of it: "design data not created".
    auto cut = makeStore<ADX::CCmdStoreFile>({{"Action", "stitchout"}, {"Path", "x/y/rose.exp"}}, "design");
    static_cast<ADX::IAdxEmmReaderDoneCallback&>(*cut).onReadRefused();
    EXPECT_EQ(adxdevtest::describe(cut->getReply()), "Status(Result=false, Message=10)");
}

} // namespace
