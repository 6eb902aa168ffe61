// The sewing controller's configuration on a fresh machine: a root with nothing but the factory
// class catalog and the factory configuration file, under a real storage handler, loads the
// object by its type name and gives back the factory's values.
#include "sewing_controller/SWC/core/CSwcConfiguration.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/testsupport/FactoryRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Relative to the machine root: SetUp hands it to the root's creation, and the test looks for it
// there again after the first load.
constexpr const char* kConfigurationFile = "V/Config/Machine/SWC/CSwcConfiguration1.xml";

class SwcConfigurationOnFreshRoot : public msgitest::Framework {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        msgitest::Framework::SetUp();
        machine.create("kvd-swcconf-XXXXXX", {kConfigurationFile});
        // A fatal assertion inside a called helper ends only that helper, so a failed setup step
        // has to be caught here to stop SetUp.
        ASSERT_FALSE(HasFatalFailure());

        persistenceThread = makeThread("SWCPERS", msgitest::kNormal);
        controller = makeThread("SWCCTRL", msgitest::kNormal);
        ASSERT_TRUE(runOn(controller, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        handler = std::make_unique<PLA::CStorageHandler>(persistenceThread);
        ASSERT_TRUE(handler->startBehavior());
        // Only the raw pointer is passed on; the fixture's unique_ptr still owns the handler.
        persistence.setStorageHandler(handler.get());
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, and the handler may then
        // never have been created.
        if (handler != nullptr) {
            // The empty task has to get its turn on the handler's thread before the handler is
            // destroyed.
            EXPECT_TRUE(runOn(persistenceThread, [] {}));
            handler.reset();
        }
        machine.remove();
        msgitest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    platest::FactoryRoot machine;
    FwThread* persistenceThread = nullptr;
    FwThread* controller = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CPersistenceMGR persistence;
};

TEST_F(SwcConfigurationOnFreshRoot, LoadsByItsTypeNameWithTheFactoryValues)
{
    SWC::CSwcConfiguration configuration;
    bool loaded = false;
    // The load runs on the controller thread and writes its result through the reference, so
    // loaded is read only after runOn has returned.
    ASSERT_TRUE(runOn(controller, [&] { loaded = persistence.loadObject(configuration); }));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(configuration.getWantGetSnapShot());
    EXPECT_TRUE(configuration.getHandleReverseSewingImmediately());
    EXPECT_FLOAT_EQ(configuration.getBalanceYResolution(), 0.001f);
    EXPECT_FLOAT_EQ(configuration.getDefaultThreadTension(), 0.5f);
    EXPECT_EQ(configuration.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_FLOAT_EQ(configuration.getDecorativeStitchTTShifterOffsetSB9(), 0.0f);
    // The first load removes the factory file from its place, so the second load cannot draw on
    // it.
    EXPECT_FALSE(std::filesystem::exists(machine.root / kConfigurationFile)) << "taken in";

    // Taken in once: a second load reads the kept object.
    SWC::CSwcConfiguration again;
    // loaded is still true from the first load; asserting runOn keeps a task that never ran from
    // passing as a successful load.
    ASSERT_TRUE(runOn(controller, [&] { loaded = persistence.loadObject(again); }));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(again.getNotifyDifferentMaxTraversingRangeOnly());
}

} // namespace
