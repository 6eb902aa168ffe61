// The sewing controller's configuration on a fresh machine: a root with nothing but the factory
// class catalog and the factory configuration file, under a real storage handler, loads the
// object by its type name and gives back the factory's values.
#include "sewing_controller/SWC/CSwcConfiguration.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class SwcConfigurationOnFreshRoot : public msgitest::Framework {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        msgitest::Framework::SetUp();
        char pattern[] = "/tmp/kvd-swcconf-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* folder : {"V/Config/Machine/SWC", "PC_CARD", "EBY_PC_CARD", "work"}) {
            std::filesystem::create_directories(root / folder);
        }
        platform::setMachineRoot(root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        PLA::CFlashFileArchive::registerCreator();
        PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
        const std::filesystem::path factory(kvdtest::factoryDataDir());
        const std::string catalog = std::string("V/") + PLA::CClassCatalog::versionedImportFileName();
        const std::string configuration = "V/Config/Machine/SWC/CSwcConfiguration1.xml";
        std::filesystem::copy_file(factory / catalog, root / catalog);
        std::filesystem::copy_file(factory / configuration, root / configuration);

        persistenceThread = makeThread("SWCPERS", msgitest::kNormal);
        controller = makeThread("SWCCTRL", msgitest::kNormal);
        ASSERT_TRUE(runOn(controller, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        handler = std::make_unique<PLA::CStorageHandler>(persistenceThread);
        ASSERT_TRUE(handler->startBehavior());
        persistence.setStorageHandler(handler.get());
    }
    void TearDown() override
    {
        if (handler != nullptr) {
            EXPECT_TRUE(runOn(persistenceThread, [] {}));
            handler.reset();
        }
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        msgitest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::filesystem::path root;
    FwThread* persistenceThread = nullptr;
    FwThread* controller = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CPersistenceMGR persistence;
};

TEST_F(SwcConfigurationOnFreshRoot, LoadsByItsTypeNameWithTheFactoryValues)
{
    SWC::CSwcConfiguration configuration;
    bool loaded = false;
    ASSERT_TRUE(runOn(controller, [&] { loaded = persistence.loadObject(configuration); }));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(configuration.getWantGetSnapShot());
    EXPECT_TRUE(configuration.getHandleReverseSewingImmediately());
    EXPECT_FLOAT_EQ(configuration.getBalanceYResolution(), 0.001f);
    EXPECT_FLOAT_EQ(configuration.getDefaultThreadTension(), 0.5f);
    EXPECT_EQ(configuration.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_FLOAT_EQ(configuration.getDecorativeStitchTTShifterOffsetSB9(), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(root / "V/Config/Machine/SWC/CSwcConfiguration1.xml")) << "taken in";

    // Taken in once: a second load reads the kept object.
    SWC::CSwcConfiguration again;
    ASSERT_TRUE(runOn(controller, [&] { loaded = persistence.loadObject(again); }));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(again.getNotifyDifferentMaxTraversingRangeOnly());
}

} // namespace
