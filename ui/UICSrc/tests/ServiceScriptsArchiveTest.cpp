// The factory's service scripts: every script of tools/servicescripts is a member of the factory
// data set's "servicescriptsstandard.zip" and loads through the command executer by its address;
// the customer settings' save and load run through the script runner as the service page runs them.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdConditional.h"
#include "commands/CMDI/flow/CCmdCopyFile.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/variables/CCmdCheckVariable.h"
#include "commands/CMDI/variables/CCmdSetVariable.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/commands/CCmdIOPStepperMove.h"
#include "machine/EBYI/CCmdEBYMoveHoopToDefinedPosition.h"
#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "parameters/PARI/CCmdPARParameterChanged.h"
#include "parameters/PARI/CCmdPARParameterToVariable.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "framework/SYMI/RunModes.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "serialisation/SERI/AddSimple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string factoryArchive()
{
    std::ifstream in(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / UICSrc::CUICSrcScriptRunner::kArchive,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace fs = std::filesystem;

// The manual speed sensor's answer command, with which the foot control's script activates the
// sensor, belongs to the drives, which the UI's tests do not link: a command of its name and
// attribute lets the script load here as the program loads it with the real one.
class MssResultCommand : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdMSSResult"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "State", m_state); }

protected:
    void doExecute() override { notifySuccessful(); }

private:
    std::int32_t m_state = 0;
};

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
    // The sensor, signal and calibration scripts set their pages' parameters; the foot control's
    // activates the sensor and waits for its abort; the embroidery interface's takes the module's
    // attached state into a variable.
    PARI::CCmdPARChangeParameter::registerClass();
    // The buttonhole calibration announces the length sensor's signals.
    PARI::CCmdPARParameterChanged::registerClass();
    PARI::CCmdPARParameterToVariable::registerClass();
    CMDI::CCmdSetVariable::registerClass();
    CMDI::CCmdCheckVariable::registerClass();
    CMDI::ICmdFactory::getInstance()->registerCreator("CCmdMSSResult", &CMDI::cmdCreatorOf<MssResultCommand>);
    // The save and load of the customer settings copy a file and fail when the copy fails.
    CMDI::CCmdConditional::registerClass();
    CMDI::CCmdCopyFile::registerClass();
    CMDI::CCmdFail::registerClass();
    // The embroidery settings' pack position moves the module.
    EBYI::CCmdEBYMoveHoopToDefinedPosition::registerClass();
    std::ifstream in(fs::path(kvdtest::factoryDataDir()) / "V" / UICSrc::CUICSrcScriptRunner::kArchive,
                     std::ios::binary);
    ASSERT_TRUE(in.good()) << "the build packs the archive into the factory data set";
    root.put(std::string("V/") + UICSrc::CUICSrcScriptRunner::kArchive,
             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));

    int members = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(kvdtest::checkoutDir()) / "tools" / "servicescripts")) {
        const std::string address =
            std::string(UICSrc::CUICSrcScriptRunner::kArchive) + "|" + entry.path().filename().string();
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

// The save and load of the customer settings: the file the machine keeps its parameter settings in
// goes to the stick and back; without a stick folder each fails with its line.
class SettingsScripts : public uicsrctest::SrcFixture {
protected:
    void SetUp() override
    {
        uicsrctest::SrcFixture::SetUp();
        CMDI::CCmdConditional::registerClass();
        CMDI::CCmdCopyFile::registerClass();
        const std::string archive = factoryArchive();
        ASSERT_FALSE(archive.empty()) << "the build packs the archive into the factory data set";
        root->put(std::string("V/") + UICSrc::CUICSrcScriptRunner::kArchive, archive);
        ASSERT_TRUE(onUi([this] {
            runner = new UICSrc::CUICSrcScriptRunner;
            runner->addRef();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { runner->release(); }));
        ASSERT_TRUE(drain(ui, 12));
        uicsrctest::SrcFixture::TearDown();
    }
    // Runs the sub-mode's script to its end and answers the runner's status text.
    std::string run(const char* subMode)
    {
        const std::int32_t number = SYMI::findSubMode(subMode);
        onUiDrained([&] { runner->runCommand(2, number, UICSrc::CUICSrcScriptRunner::kStart); });
        EXPECT_TRUE(kvdtest::waitUntil([&] {
            bool running = true;
            EXPECT_TRUE(onUi([&] { running = runner->isRunning(); }));
            return !running;
        }));
        std::string text;
        EXPECT_TRUE(onUi([&] { text = runner->getTextProvider()->getText(); }));
        return text;
    }
    std::string bytesOf(const char* relative) const { return fileBytes(root->path() / relative); }
    static std::string fileBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    UICSrc::CUICSrcScriptRunner* runner = nullptr;
};

TEST_F(SettingsScripts, SaveCopiesTheSettingsToTheStickAndLoadCopiesThemBack)
{
    root->put("work/Parameters.oba", "settings of the machine");
    EXPECT_EQ(run("SaveUserSettings"), "Successful!");
    EXPECT_EQ(bytesOf("PC_CARD/Parameters.oba"), "settings of the machine");

    root->put("PC_CARD/Parameters.oba", "settings from the stick");
    EXPECT_EQ(run("RestoreUserSettings"), "Successful!");
    EXPECT_EQ(bytesOf("work/Parameters.oba"), "settings from the stick");
}

TEST_F(SettingsScripts, WithoutAStickBothFailAndTheMachinesSettingsStay)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    root->put("work/Parameters.oba", "settings of the machine");
    fs::remove_all(root->path() / "PC_CARD");
    EXPECT_EQ(run("SaveUserSettings"), "Test failed!");
    EXPECT_EQ(run("RestoreUserSettings"), "Test failed!");
    EXPECT_EQ(bytesOf("work/Parameters.oba"), "settings of the machine");
    EXPECT_NE(capture.text().find("No memory stick: the customer settings were not saved"), std::string::npos)
        << capture.text();
}

} // namespace
