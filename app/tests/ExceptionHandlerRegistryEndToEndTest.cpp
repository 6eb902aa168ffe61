// The IO points' exception-handler registry after the real start-up, run in this process: the
// hardware-level code's call of the serial-buffer-overflow slot reaches the exception manager,
// which reports the overflow as an error and the machine stays well.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "io/IOPI/points/CExceptionHandlerRegistry.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExceptionHandlerRegistryEndToEnd, TheSerialOverflowSlotReachesTheExceptionManagerAfterTheStartUp)
{
    apptest::TemporaryFolder folder("kvd-exh");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();
    IOPI::CExceptionHandlerRegistry::instance().callHandler(IOPI::CExceptionHandlerRegistry::kSerialBufferOverflow);
    const std::string reported = "EXM/Error/Default> Exception: KVD_SerialBufferOverflow Info: RS232 BufferOverflow";
    EXPECT_TRUE(kvdtest::waitUntil([&] { return program.output().find(reported) != std::string::npos; }))
        << program.output();
    EXPECT_EQ(program.output().find("/FatalError/"), std::string::npos) << program.output();
    EXPECT_EQ(program.stop(), 0);
}
