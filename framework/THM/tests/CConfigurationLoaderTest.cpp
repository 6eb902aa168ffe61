// The thread configuration file on a temporary machine root: the thread manager reads
// "ThreadOwnerData.xml" when it is created, takes each entry's priority, stack and queue size
// (never the shareable wish), copies the file into the working folder, and reports the owners
// that run on their defaults; numbers out of their ranges are traced and give way to the defaults.
// The factory data set's file configures every owner.
#include "framework/THM/CConfigurationLoader.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THM/ThmTrace.h"
#include "framework/THM/tests/ThmTestSupport.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using thmtest::Owner;

// The file of a single entry, line by line, as the XMLENV writer puts it down.
const char* const kExampleLines[] = {
    "<root>",
    "<ThreadOwnerConfiguration ID=\"1\">",
    "<SubsystemConfiguration>",
    "<e><Key>ADX</Key>",
    "<Value v=\"THM::ConfigurationItem\">",
    "<Priority>20 </Priority>",
    "<Shareable>0 </Shareable>",
    "<StackSize>0 </StackSize>",
    "<EventQueueSize>100 </EventQueueSize>",
    "</Value>",
    "</e>",
    "</SubsystemConfiguration>",
    "</ThreadOwnerConfiguration>",
    "</root>",
};

// Lines end in CR LF, because the tests compare this text byte for byte with the copied file and
// with the writer's output.
std::string exampleFile()
{
    std::string text;
    for (const char* line : kExampleLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// One map entry of the file.
std::string entry(const std::string& key, const std::string& priority, const std::string& shareable = "0",
                  const std::string& stackSize = "0", const std::string& queueSize = "100",
                  const std::string& type = "THM::ConfigurationItem")
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"" + type + "\">\r\n<Priority>" + priority +
           " </Priority>\r\n<Shareable>" + shareable + " </Shareable>\r\n<StackSize>" + stackSize +
           " </StackSize>\r\n<EventQueueSize>" + queueSize + " </EventQueueSize>\r\n</Value>\r\n</e>\r\n";
}

// Wraps the entries in the same outer elements as the example file; the order of the entries is
// the order in which they are read.
std::string fileOf(const std::string& entries)
{
    return "<root>\r\n<ThreadOwnerConfiguration ID=\"1\">\r\n<SubsystemConfiguration>\r\n" + entries +
           "</SubsystemConfiguration>\r\n</ThreadOwnerConfiguration>\r\n</root>\r\n";
}

// A fresh machine root with file access, the framework, the OS services and the UI-thread holder;
// each test writes its file, then creates the thread manager.
class ThreadConfiguration : public ::testing::Test {
protected:
    // Builds the services from the bottom up but leaves the thread manager out: it reads its file
    // on creation, so each test must write that file first.
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, which is why the path is kept in a string
        // that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-thm-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            fs::create_directories(m_root / folder);
        }
        platform::setMachineRoot(m_root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&m_holder);
    }
    // Takes everything down in the reverse order of SetUp, with the manager first, because its
    // working threads refer to framework threads that FWK::end ends. Tests must have unregistered
    // their working-thread owners by now, or the manager's destructor stops the program.
    void TearDown() override
    {
        if (manager != nullptr) {
            THM::CThreadMGR::deleteInstance();
        }
        THMI::IWinThread::terminateInstance();
        FWK::end();
        OSSI::IOSServiceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        // The error code keeps a folder that cannot be removed from throwing out of the tear-down.
        fs::remove_all(m_root, error);
    }

    void putFile(const std::string& relative, const std::string& bytes) const
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        // Binary mode keeps the CR LF pairs as given. The temporary stream closes at the end of
        // the statement, so the file is complete before a manager reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file gives an empty text, so a comparison with the expected content fails instead
    // of the test crashing.
    std::string fileText(const std::string& relative) const
    {
        std::ifstream file(m_root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The folder "V" under the root plays drive V:, so this is the place named by
    // kConfigurationFolder.
    void putConfiguration(const std::string& text) const { putFile("V/Config/Machine/THM/ThreadOwnerData.xml", text); }
    void createManager()
    {
        THM::CThreadMGR::createInstance();
        // The pointer also tells TearDown that there is a manager to delete.
        manager = THM::CThreadMGR::instance();
    }

    THM::CThreadMGR* manager = nullptr;
    fs::path m_root;

private:
    thmtest::WinThreadHolder m_holder;
};

// Follows one entry all the way: from the file into the item, from the item to the owner's running
// thread, and as an unchanged copy into the working folder.
TEST_F(ThreadConfiguration, ExampleFileIsReadAndCopiedIntoTheWorkingFolder)
{
    putConfiguration(exampleFile());
    createManager();
    EXPECT_TRUE(manager->isConfigurationLoaded());
    const THM::CConfigurationItem* item = manager->findConfigurationItem("ADX");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isConfigured());
    EXPECT_EQ(item->getPriority(), 20u);
    // The file's scale differs from that of the operating system: 20 in the file becomes 1 here.
    EXPECT_EQ(item->getOsPriority(), 1);
    EXPECT_EQ(item->getStackSize(), 0u);
    EXPECT_EQ(item->getEventQueueSize(), 100u);
    EXPECT_FALSE(item->isShareable());
    EXPECT_EQ(fileText("work/ThreadOwnerData.xml"), exampleFile());

    // The default of 7 differs from the file's 20 on purpose, so the check on the thread's
    // priority shows which of the two was used.
    Owner adx("ADX", 7);
    manager->registerThreadOwner(&adx);
    EXPECT_EQ(adx.getThread()->getPriority(), 1) << "the file's priority, not the owner's default";
    std::string report;
    EXPECT_FALSE(manager->getConfigurationReport(report)) << report;
    manager->unregisterThreadOwner(&adx);
}

// The same class serves both directions: here it writes a table built by hand, and the result must
// equal the example that the other test reads.
TEST_F(ThreadConfiguration, TheXmlenvWriterPutsTheExampleDown)
{
    THM::CConfigurationLoader::Table table;
    table["ADX"] = std::make_unique<THM::CConfigurationItem>(20, true, true, 0, 100);
    THM::CConfigurationLoader loader(&table);
    // The expected text carries ID="1".
    loader.setObjectId(1);
    {
        // The block ends the output object before the file is read back.
        SERI::CTextFileOutput output("V:\\written.xml", SERI::kFormatByName);
        output.streamComplexType(loader);
        EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
    }
    EXPECT_EQ(fileText("V/written.xml"), exampleFile());
}

TEST_F(ThreadConfiguration, EntriesGiveTheirValuesButNeverAShareableThread)
{
    // A asks to be shareable and gives 0 as its queue size; the others differ from each other only
    // in priority.
    putConfiguration(
        fileOf(entry("A", "26", "1", "65536", "0") + entry("B", "27") + entry("C", "31") + entry("D", "255")));
    createManager();
    struct Case {
        const char* key;
        std::int32_t osPriority;
    };
    // The steps around the normal priority: 26 gives 0 and 27 gives -1, while 31 and 255 both end
    // at -15, the lowest value expected here.
    for (const Case& c : {Case{"A", 0}, Case{"B", -1}, Case{"C", -15}, Case{"D", -15}}) {
        SCOPED_TRACE(c.key);
        const THM::CConfigurationItem* item = manager->findConfigurationItem(c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getOsPriority(), c.osPriority);
        EXPECT_FALSE(item->isShareable());
    }
    const THM::CConfigurationItem* a = manager->findConfigurationItem("A");
    EXPECT_EQ(a->getStackSize(), 65536u);
    EXPECT_EQ(a->getEventQueueSize(), 100u) << "0 stands for the default size";

    // Two owners with shareable entries still get a thread each.
    Owner first("A", 1);
    Owner second("B", 1);
    manager->registerThreadOwner(&first);
    manager->registerThreadOwner(&second);
    // The first thread still has its owner and neither item is shareable, so registerThreadOwner
    // has to start a second thread.
    EXPECT_NE(first.getThread(), second.getThread());
    EXPECT_EQ(second.getThread()->getPriority(), -1);
    manager->unregisterThreadOwner(&first);
    manager->unregisterThreadOwner(&second);
}

// Covers the two halves of the range handling: the manager traces bad numbers while it reads the
// file, and the defaults replace them only when an owner or a named thread asks for its item.
TEST_F(ThreadConfiguration, NumbersOutOfRangeAreTracedAndGiveWayToTheDefaults)
{
    using Item = THM::CConfigurationItem;
    // 4294967295 is the largest number that fits into 32 bits, so it can be read as a number and
    // is caught by the range check alone.
    const std::string top = std::to_string(0xFFFFFFFFu);
    // Has to exist before the manager, whose constructor writes the traces.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Queue, Stack and Prio each break one range. Over passes all three limits by one (256,
    // 8388609 and 10001), while Edge sits exactly on them (255, 8388608 and 10000).
    putConfiguration(fileOf(
        entry("Queue", "20", "0", "0", top) + entry("Stack", "20", "0", top) + entry("Prio", top) +
        entry("Over", "256", "0", std::to_string(Item::kMaxStackSize + 1),
              std::to_string(Item::kMaxEventQueueSize + 1)) +
        entry("Edge", "255", "0", std::to_string(Item::kMaxStackSize), std::to_string(Item::kMaxEventQueueSize)) +
        entry("Named", top)));
    createManager();
    EXPECT_TRUE(manager->isConfigurationLoaded());
    const std::string traces = capture.text();
    const std::string head = "THM/Error/Default> ThreadOwnerData.xml: entry ";
    for (const std::string& line :
         {head + "Queue: EventQueueSize " + top + " is outside 0..10000; the default size 100 is used\n",
          head + "Stack: StackSize " + top + " is outside 0..8388608; the owner's default stack size is used\n",
          head + "Prio: Priority " + top + " is outside 0..255; the owner's default priority is used\n",
          head + "Over: Priority 256 is outside 0..255; the owner's default priority is used\n",
          head + "Over: StackSize 8388609 is outside 0..8388608; the owner's default stack size is used\n",
          head + "Over: EventQueueSize 10001 is outside 0..10000; the default size 100 is used\n"}) {
        EXPECT_NE(traces.find(line), std::string::npos) << line << traces;
    }
    EXPECT_EQ(traces.find("entry Edge"), std::string::npos) << "the ends of the ranges are in them: " << traces;

    // The owners' own values take the place of those out of range; the others stay.
    struct Row {
        const char* key;
        std::uint32_t priority;
        std::uint32_t stackSize;
        std::uint32_t queueSize;
    };
    // Only the bad number of an entry is replaced. Queue keeps its priority of 20 and its stack
    // size of 0, though its owner brings 7 and 65536; Over takes both of the owner's values and
    // the default queue size.
    const Row rows[] = {
        {"Queue", 20, 0, Item::kDefaultEventQueueSize},
        {"Stack", 20, 65536, 100},
        {"Prio", 7, 0, 100},
        {"Over", 7, 65536, Item::kDefaultEventQueueSize},
        {"Edge", 255, Item::kMaxStackSize, Item::kMaxEventQueueSize},
    };
    std::vector<std::unique_ptr<Owner>> owners;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Owners live on the heap because the manager's threads keep plain pointers to them, which
        // must stay valid while the vector grows.
        owners.push_back(std::make_unique<Owner>(row.key, 7, false, 65536));
        manager->registerThreadOwner(owners.back().get());
        // Asks for the item a second time, after the registration has already filled in the
        // defaults; the values must not change.
        const Item* item = manager->getConfigurationItem(owners.back().get());
        EXPECT_EQ(item->getPriority(), row.priority);
        EXPECT_EQ(item->getStackSize(), row.stackSize);
        EXPECT_EQ(item->getEventQueueSize(), row.queueSize);
        EXPECT_EQ(owners.back()->getThread()->getPriority(), Item::osPriorityOf(row.priority));
    }
    // A thread named without an owner takes priority 0 in place of the number out of range.
    FwThread named;
    manager->registerThread(&named, "Named");
    EXPECT_EQ(manager->findConfigurationItem("Named")->getPriority(), 0u);
    EXPECT_EQ(named.getPriority(), Item::osPriorityOf(0));
    for (const std::unique_ptr<Owner>& owner : owners) {
        manager->unregisterThreadOwner(owner.get());
    }
}

// Three entries, of which the last has an unknown type and the first a bad queue size, give errors
// from the loader, the reader and the manager while no controller exists. They must wait in the
// start-up buffer and come out once, in order.
TEST_F(ThreadConfiguration, ErrorsMetBeforeATraceControllerExistsAreWrittenOnceItKnowsItsOutput)
{
    // Read as at the start of the program, before a trace controller exists.
    putConfiguration(fileOf(entry("Queue", "20", "0", "0", "4294967295") + entry("Fine", "20") +
                            entry("Other", "5", "0", "0", "100", "CSomethingElse")));
    createManager();
    kvdtest::TraceCapture capture;
    EXPECT_EQ(capture.text(), "");
    TCS::CConsoleTraceController controller;
    TCSI::CStartupTraceBuffer::instance().release(controller, THM::g_trace);
    // The reader's own errors, met at the same time, come along in their order.
    const std::vector<std::string> expected = {
        "THM/Error/Default> start-up: ThreadOwnerData.xml: an entry holds the unknown type CSomethingElse",
        "SERI/Error/Default> start-up: CXMLENV2ObjStreamer failed create CComplexAttribute: Value",
        "SERI/Error/Default> start-up: Failed to read in ComplexMap SubsystemConfiguration: 2 of 3 elements",
        "THM/Error/Default> start-up: Configuration file 'ThreadOwnerData.xml': reading stopped after 2 entries; "
        "owners without an entry run on their defaults",
        "THM/Error/Default> start-up: ThreadOwnerData.xml: entry Queue: EventQueueSize 4294967295 is outside "
        "0..10000; the default size 100 is used"};
    EXPECT_EQ(capture.lines(), expected);
    // A second release finds the buffer already emptied, so no line may appear twice.
    TCSI::CStartupTraceBuffer::instance().release(controller, THM::g_trace);
    EXPECT_EQ(capture.lines(), expected) << "each error is written once";
}

// Brings together the ways a name can enter the table: from the file (ADX), from an owner without
// an entry (CSI), through a UI owner, and by registerThread (SYM).
TEST_F(ThreadConfiguration, ReportListsTheOwnersThatRunOnTheirDefaults)
{
    putConfiguration(fileOf(entry("ADX", "3")));
    createManager();
    Owner adx("ADX", 20);
    Owner csi("CSI", 19);
    // A UI owner runs under the name "WinThread", so "UIC" itself never appears in the report.
    Owner ui("UIC", 30, true);
    for (Owner* owner : {&adx, &csi, &ui}) {
        manager->registerThreadOwner(owner);
    }
    FwThread sym;
    manager->registerThread(&sym, "SYM");
    // ADX runs on the file's 3, which becomes 2, and CSI on its own default of 19, which becomes
    // 1.
    EXPECT_EQ(adx.getThread()->getPriority(), 2);
    EXPECT_EQ(csi.getThread()->getPriority(), 1);

    std::string report;
    EXPECT_TRUE(manager->getConfigurationReport(report));
    // The names come in alphabetical order, not in the order of registration, because the table is
    // a sorted map. ADX is absent since it has an entry.
    EXPECT_EQ(report, "Following Thread-Owners have no configuration:\n    - CSI\n    - SYM\n    - WinThread");
    for (Owner* owner : {&adx, &csi, &ui}) {
        manager->unregisterThreadOwner(owner);
    }
}

// Without a file the report consists of this one sentence and returns before any owner is listed.
// There is nothing to copy, so the working folder must stay without the file.
TEST_F(ThreadConfiguration, MissingFileLeavesEveryOwnerOnItsDefaults)
{
    createManager();
    EXPECT_FALSE(manager->isConfigurationLoaded());
    std::string report;
    EXPECT_TRUE(manager->getConfigurationReport(report));
    EXPECT_EQ(report, "Configuration file 'ThreadOwnerData.xml' not found");
    EXPECT_FALSE(fs::exists(m_root / "work" / "ThreadOwnerData.xml"));
}

// Drive V: holds no file here, so the reader has to go on to the memory stick, and the copy must
// be made from there too.
TEST_F(ThreadConfiguration, FileOnTheMemoryStickIsFoundAndCopied)
{
    putFile("PC_CARD/AppData/ThreadOwnerData.xml", exampleFile());
    createManager();
    EXPECT_TRUE(manager->isConfigurationLoaded());
    EXPECT_NE(manager->findConfigurationItem("ADX"), nullptr);
    EXPECT_EQ(fileText("work/ThreadOwnerData.xml"), exampleFile());
}

// The bad entry stands in the middle to show both sides: A was read before it and stays, while C
// is valid but comes after the point where the reading stops.
TEST_F(ThreadConfiguration, EntryOfAnotherTypeEndsTheReadingAndKeepsTheEntriesBefore)
{
    putConfiguration(fileOf(entry("A", "5") + entry("B", "5", "0", "0", "100", "CSomethingElse") + entry("C", "5")));
    createManager();
    EXPECT_TRUE(manager->isConfigurationLoaded()) << "the file was found and parsed";
    EXPECT_NE(manager->findConfigurationItem("A"), nullptr);
    EXPECT_EQ(manager->findConfigurationItem("B"), nullptr);
    EXPECT_EQ(manager->findConfigurationItem("C"), nullptr);
}

// Tries an empty file and one cut off after its opening tags. Both exist but cannot be parsed, and
// for isConfigurationLoaded that has the same result as a missing file.
TEST_F(ThreadConfiguration, UnreadableFilesCountAsNotFound)
{
    for (const std::string& text : {std::string(), std::string("<root>\r\n<ThreadOwnerConfiguration ID=\"1\">\r\n")}) {
        SCOPED_TRACE(text);
        putConfiguration(text);
        createManager();
        EXPECT_FALSE(manager->isConfigurationLoaded());
        THM::CThreadMGR::deleteInstance();
        // Each pass needs a manager of its own, and createInstance does not accept a second one.
        // The pointer is cleared so that TearDown does not delete the manager again after the last
        // pass.
        manager = nullptr;
    }
}

TEST_F(ThreadConfiguration, FactoryFileConfiguresEveryOwner)
{
    const std::string factory = kvdtest::factoryFileText("V/Config/Machine/THM/ThreadOwnerData.xml");
    // An empty text would make the checks below fail for a reason that has nothing to do with the
    // manager.
    ASSERT_FALSE(factory.empty());
    putConfiguration(factory);
    createManager();
    ASSERT_TRUE(manager->isConfigurationLoaded());

    struct Row {
        const char* key;
        std::uint32_t priority;
        std::uint32_t stackSize;
    };
    // The expected content of the factory file: PLA is the only entry with a stack size of its
    // own, and the queue size is 100 throughout. A change to that file has to be repeated here.
    const Row rows[] = {
        {"ADX", 20, 0},      {"ASL", 9, 0},  {"AUC", 20, 0},       {"QDL", 13, 0},    {"CCV", 20, 0}, {"CSI", 19, 0},
        {"EXM", 5, 0},       {"FFY", 1, 0},  {"KIC", 11, 0},       {"LMS", 5, 0},     {"MAC", 25, 0}, {"MGC", 13, 0},
        {"MIE", 11, 0},      {"MSB", 12, 0}, {"MSS", 13, 0},       {"NPX", 1, 0},     {"PAC", 13, 0}, {"PDO", 0, 0},
        {"PFE", 15, 0},      {"PFP", 22, 0}, {"PFRTalix2", 11, 0}, {"PLA", 20, 9192}, {"SDD", 22, 0}, {"SPD", 12, 0},
        {"SWC", 13, 0},      {"TCS", 30, 0}, {"TTA", 1, 0},        {"UMS", 13, 0},    {"USS", 11, 0}, {"UTO", 5, 0},
        {"WinThread", 0, 0}, {"SYM", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // findConfigurationItem creates nothing, so a name missing from the file shows up as null.
        // getConfigurationItem would hide the gap behind a default item.
        const THM::CConfigurationItem* item = manager->findConfigurationItem(row.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPriority(), row.priority);
        EXPECT_EQ(item->getStackSize(), row.stackSize);
        EXPECT_EQ(item->getEventQueueSize(), 100u);
    }
    std::string report;
    // The table holds only what came from the file, as no owner is registered here, so nothing may
    // be listed as lacking a configuration.
    EXPECT_FALSE(manager->getConfigurationReport(report)) << report;
}

// Stands outside the fixture because the constructor's check fires before any service is needed.
TEST(CConfigurationLoaderDeathTest, NullTableStopsTheProgram)
{
    // In this style the child process runs the test program anew instead of going on from a fork,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the child's error output; the 40 is the number handed to the
    // check in the constructor, so the two must be changed together.
    EXPECT_EXIT(THM::CConfigurationLoader(nullptr), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CConfigurationLoader.cpp:40");
}

} // namespace
