// The emulator manager and its statechart: the start-up waits on a thread of the emulator's own
// until the network from the namespace file that the class catalog names is loaded and its points
// and the IIC device are registered; a namespace that cannot be loaded stops nothing; the 10 ms
// tick starts once, at the first item announcement, which comes only when the held messages are
// released; it rests while no receiver needs it and starts again at a request; a network without
// operating items never ticks. Machine time is ticked by hand.
#include "emulator/PFE/CListenerMGR.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFE/CPlatformEmulator.h"
#include "emulator/PFE/CPlatformEmulatorMGR.h"
#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/CRegistry.h"
#include "emulator/PFE/PFETrace.h"
#include "emulator/PFE/tests/PfeTestSupport.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "persistence/PLA/CZIPClassClass.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using PFE::CPlatformEmulator;
using PFE::CPlatformEmulatorMGR;
using pfetest::Confirmations;
using pfetest::constant;
using pfetest::digitalInput;
using pfetest::floatAttr;
using pfetest::node;
using pfetest::stringAttr;

// An output item of the id whose value is a constant.
std::string outputItem(const std::string& key, const std::string& itemId)
{
    return node(key, "BinaryOutputItem",
                stringAttr("ItemId", itemId) + stringAttr("Description", itemId) + floatAttr("Factor", 1.0) +
                    floatAttr("RangeMin", 0.0) + floatAttr("RangeMax", 1.0) + stringAttr("Unit", ""),
                constant("Value", 1.0));
}

// A network of one point, "diKey", following a constant, and no operating item.
const std::string kPointOnly = constant("Level", 1.0) + digitalInput("Key", "diKey", "Level");

// Counts the ticks on the ticking thread, and keeps the tick while keeping is set.
class TickCounter : public PFE::CMsgPFETick::CMsgPFETickReceiver {
public:
    TickCounter() { setSynchronous(true); }
    void onMsgPFETick(PFE::CMsgPFETick*) override
    {
        ++count;
        if (keeping) {
            PFE::CTickDemand::instance().keep();
        }
    }
    std::atomic<int> count{0};
    std::atomic<bool> keeping{true};
};

class PlatformEmulator : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        m_store = std::make_unique<platform::RegistryStore>((root.path() / "registry.txt").string());
        PFE::CRegistry::setStore(m_store.get());
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        listenerThread = makeThread("LIS", msgitest::kNormal);
        PLA::IClassClass::setClassList(&factoryCatalog);
    }
    void TearDown() override
    {
        PLA::IClassClass::clearClassList();
        if (CPlatformEmulatorMGR::getInstance() != nullptr) {
            CPlatformEmulatorMGR::destroyInstance();
        }
        IOPI::IIOPointMGR::deleteInstance();
        PFE::CRegistry::setStore(nullptr);
        msgitest::ManualTickFramework::TearDown();
    }

    // The namespace file of the factory's import name "Emulator\Machine".
    void writeNamespace(const std::string& entries, const std::string& file = "V/Emulator/Machine1.xml")
    {
        root.put(file, pfetest::document(entries));
    }
    FwThread* emulatorThread() { return CPlatformEmulatorMGR::getInstance()->getThread(); }
    CPlatformEmulator& emulator() { return *CPlatformEmulatorMGR::getInstance()->getEmulator(); }
    // Runs the listener's initialise phase on the listener's thread with a token of its own.
    void initializeItems(Confirmations& confirmations)
    {
        PFE::CListenerMGR listener;
        ASSERT_TRUE(runOn(listenerThread, [&] {
            listener.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations)));
        }));
    }
    // Everything the emulator's thread has queued, and what that queued there in turn, is handled.
    void drainEmulator()
    {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(runOn(emulatorThread(), [] {}));
        }
    }
    bool ticking()
    {
        bool ticking = false;
        EXPECT_TRUE(runOn(emulatorThread(), [&] { ticking = emulator().isTicking(); }));
        return ticking;
    }
    // One framework tick (10 ms of machine time), then the tick messages it caused are handled.
    void tickAndDeliver(FwThread* counterThread)
    {
        ticks.tick(1);
        drainEmulator();
        ASSERT_TRUE(runOn(counterThread, [] {}));
    }

    // The class list that persistence registers, with the factory's namespace class.
    void useClassList(PLA::IClassClass::ClassList* list)
    {
        PLA::IClassClass::clearClassList();
        PLA::IClassClass::setClassList(list);
    }

    fsatest::MachineFilesRoot root{"kvd-pfe-emulator"};
    PLA::CZIPClassClass factoryClass{"ExpressionNamespace", "Emulator", "", "Emulator\\Machine", ".xml"};
    PLA::IClassClass::ClassList factoryCatalog{&factoryClass};
    FwThread* listenerThread = nullptr;

private:
    std::unique_ptr<platform::RegistryStore> m_store;
};

TEST(PlatformEmulatorNamespaceFile, ImportFileNameGivesTheFolderOnTheInternalDriveAndTheFileOfObjectOne)
{
    struct Case {
        const char* importFileName;
        const char* folder;
        const char* fileName;
    };
    const Case cases[] = {
        {"Emulator\\Machine", "V:\\Emulator", "Machine1.xml"},
        {"A\\B\\C", "V:\\A\\B", "C1.xml"},
        {"Emulator", "V:\\Emulator", "Emulator1.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importFileName);
        const CPlatformEmulator::NamespaceFile file = CPlatformEmulator::splitImportFileName(c.importFileName);
        EXPECT_EQ(file.folder, c.folder);
        EXPECT_EQ(file.fileName, c.fileName);
    }
}

TEST_F(PlatformEmulator, StartUpWaitsOnTheEmulatorsOwnThreadUntilThePointsAndTheIicDeviceAreRegistered)
{
    writeNamespace(kPointOnly);
    CPlatformEmulatorMGR::createInstance();

    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    EXPECT_TRUE(points->isRegistered("diKey")) << "registered before createInstance returned";
    EXPECT_TRUE(points->isRegistered("IO_IicDevice"));
    ASSERT_NE(emulator().getNamespace(), nullptr);
    std::uint32_t loadedOn = 0;
    ASSERT_TRUE(runOn(emulatorThread(), [&] { loadedOn = msgitest::currentOsThreadId(); }));
    EXPECT_NE(loadedOn, msgitest::currentOsThreadId()) << "not the start-up's thread";

    // The listener's owner has the same name and gets a thread of its own.
    PFE::CListenerMGR listener;
    manager->registerThreadOwner(&listener);
    EXPECT_NE(listener.getThread(), emulatorThread());
    manager->unregisterThreadOwner(&listener);

    CPlatformEmulatorMGR::destroyInstance();
    EXPECT_FALSE(points->isRegistered("diKey")) << "the network's points go with the emulator";
    EXPECT_FALSE(points->isRegistered("IO_IicDevice"));
}

TEST_F(PlatformEmulator, TheNamespaceFileIsTheOneThatTheClassCatalogNames)
{
    writeNamespace(kPointOnly, "V/Test/Small1.xml");
    PLA::CZIPClassClass expressions("ExpressionNamespace", "Test", "", "Test\\Small", ".xml");
    PLA::IClassClass::ClassList catalog{&expressions};
    useClassList(&catalog);
    CPlatformEmulatorMGR::createInstance();
    useClassList(&factoryCatalog);

    EXPECT_TRUE(IOPI::IIOPointMGR::getInstance()->isRegistered("diKey"));
}

// Whatever goes wrong with the namespace, the emulator starts without points, traces an Error,
// and still registers the IIC device; a component that asks for a point gets null and the
// registry's Warning.
TEST_F(PlatformEmulator, ANamespaceThatCannotBeLoadedLeavesTheEmulatorRunningWithoutPoints)
{
    struct Case {
        const char* what;
        const char* file;  // the namespace file's content; null: no file
        bool withoutClass; // the class catalog has no "ExpressionNamespace"
        const char* error;
    };
    const std::string twoPointsOfOneName = pfetest::document(
        constant("Level", 1.0) + digitalInput("Key", "diKey", "Level") + digitalInput("Other", "diKey", "Level"));
    const Case cases[] = {
        {"no file", nullptr, false, "not loaded"},
        {"not XML", "this is no namespace", false, "not loaded"},
        {"cut short", "<root>\r\n<ExpressionNamespace ID=\"1\">\r\n<Expressions>\r\n<e><Key>Le", false, "not loaded"},
        {"a point name twice", twoPointsOfOneName.c_str(), false, "not loaded"},
        {"no class", nullptr, true, "has no class 'ExpressionNamespace'"},
    };
    PLA::CZIPClassClass other("SomethingElse", "", "", "Emulator\\Machine", ".xml");
    PLA::IClassClass::ClassList catalogWithoutNamespace{&other};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        std::filesystem::remove(root.path() / "V" / "Emulator" / "Machine1.xml", ignored);
        if (c.file != nullptr) {
            root.put("V/Emulator/Machine1.xml", c.file);
        } else if (c.withoutClass) {
            writeNamespace(kPointOnly);
            useClassList(&catalogWithoutNamespace);
        }
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CPlatformEmulatorMGR::createInstance();
        useClassList(&factoryCatalog);

        EXPECT_EQ(emulator().getNamespace(), nullptr);
        const std::string traced = capture.take();
        EXPECT_NE(traced.find(std::string("PFE/Error/Default> ")), std::string::npos) << traced;
        EXPECT_NE(traced.find(c.error), std::string::npos) << traced;
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        EXPECT_TRUE(points->isRegistered("IO_IicDevice"));
        EXPECT_EQ(points->getIOPoint("diKey"), nullptr) << "no point stays from a network that was refused";
        EXPECT_NE(capture.take().find("Unregistred IO-Point 'diKey' requested!"), std::string::npos);

        Confirmations confirmations;
        initializeItems(confirmations);
        EXPECT_EQ(confirmations.done, 1) << "the initialise phase is confirmed without a network";
        CPlatformEmulatorMGR::destroyInstance();
    }
}

TEST_F(PlatformEmulator, ANetworkWithoutOperatingItemsNeverTicks)
{
    writeNamespace(kPointOnly);
    auto counter = makeOn<TickCounter>(timerThread);
    CPlatformEmulatorMGR::createInstance();
    Confirmations confirmations;
    initializeItems(confirmations);
    EXPECT_EQ(confirmations.done, 1);
    release();
    for (int tick = 0; tick < 20; ++tick) {
        tickAndDeliver(timerThread);
    }
    EXPECT_FALSE(ticking()) << "the emulator stays idle";
    EXPECT_EQ(counter->count, 0);
}

TEST_F(PlatformEmulator, SeveralItemsStartTheTickOnceTheHeldMessagesAreReleasedAndItTicksEveryFrameworkTickWhileNeeded)
{
    writeNamespace(outputItem("A", "speed") + outputItem("B", "light") + outputItem("C", "thread") + kPointOnly);
    auto counter = makeOn<TickCounter>(timerThread);
    PFE::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CPlatformEmulatorMGR::createInstance();
    EXPECT_EQ(PFEI::CMsgPFEItemInitialized::getReceiverCount(), 1u) << "the emulator waits for an announcement";

    Confirmations confirmations;
    initializeItems(confirmations);
    EXPECT_EQ(confirmations.done, 1) << "every item has announced itself when the phase returns";
    for (int tick = 0; tick < 10; ++tick) {
        tickAndDeliver(timerThread);
    }
    EXPECT_FALSE(ticking()) << "the announcements are still held";
    EXPECT_EQ(counter->count, 0);

    release();
    drainEmulator();
    ASSERT_TRUE(ticking());
    EXPECT_EQ(PFEI::CMsgPFEItemInitialized::getReceiverCount(), 0u) << "the first announcement took it off the channel";
    for (int tick = 1; tick <= 5; ++tick) {
        tickAndDeliver(timerThread);
        EXPECT_EQ(counter->count, tick) << "one tick message per framework tick of 10 ms";
    }
    counter->keeping = false;
    for (int tick = 0; tick < 5; ++tick) {
        tickAndDeliver(timerThread);
    }
    EXPECT_EQ(counter->count, 6) << "the tick that nobody kept was the last";
    EXPECT_TRUE(PFE::CTickDemand::instance().isResting());
    counter->keeping = true;
    PFE::CTickDemand::instance().request();
    EXPECT_FALSE(PFE::CTickDemand::instance().isResting());
    for (int tick = 7; tick <= 9; ++tick) {
        tickAndDeliver(timerThread);
        EXPECT_EQ(counter->count, tick) << "a request starts it again at the next framework tick";
    }
    const std::vector<std::string> lines = capture.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("the tick starts") != std::string::npos; }),
              1);
}

} // namespace
