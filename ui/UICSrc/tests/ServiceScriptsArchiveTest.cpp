// The factory's service scripts: every script of tools/servicescripts is a member of the factory
// data set's "servicescriptsstandard.zip" and loads through the command executer by its address.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdRepeat.h"
#include "commands/CMDI/flow/CCmdConditional.h"
#include "commands/CMDI/flow/CCmdCopyFile.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/commands/CCmdIOPStepperMove.h"
#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

using ServiceScriptsArchive = uicutiltest::ModelFixture;

TEST_F(ServiceScriptsArchive, EveryFactoryServiceScriptLoadsFromTheArchive)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    fsatest::MachineFilesRoot root("usrcz");
    PLA::CZIPFileHandler zips;
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdTrace::registerClass();
    CMDI::CCmdWait::registerClass();
    // The motor tests move their emulated steppers.
    IOPI::CCmdIOPStepperMove::registerClass();
    // The sensor, signal and calibration scripts set their pages' parameters; the foot control's repeats.
    PARI::CCmdPARChangeParameter::registerClass();
    CMDI::CCmdRepeat::registerClass();
    // The save and load of the customer settings copy a file and fail when the copy fails.
    CMDI::CCmdConditional::registerClass();
    CMDI::CCmdCopyFile::registerClass();
    CMDI::CCmdFail::registerClass();
    std::ifstream in(fs::path(kvdtest::factoryDataDir()) / "V" / UICSrc::CUICSrcScriptRunner::kArchive,
                     std::ios::binary);
    ASSERT_TRUE(in.good()) << "the build packs the archive into the factory data set";
    root.put(std::string("V/") + UICSrc::CUICSrcScriptRunner::kArchive,
             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));

    int members = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(kvdtest::checkoutDir()) / "tools" / "servicescripts")) {
        const std::string address = std::string(UICSrc::CUICSrcScriptRunner::kArchive) + "|" +
                                    entry.path().filename().string();
        SCOPED_TRACE(address);
        bool loaded = false;
        ASSERT_TRUE(onUi([&] {
            auto* executer = new CMDI::CCmdExecuter(nullptr);
            loaded = executer->loadScriptFile(address);
            executer->terminate();
        }));
        EXPECT_TRUE(loaded) << capture.text();
        ++members;
    }
    ASSERT_TRUE(settle());
    EXPECT_GE(members, 4);
}

} // namespace
