// The real program on a machine root whose factory files were cut, overwritten or deleted after
// the first start: every one is named in an Error line, kept aside as "<name>.damaged" where it
// was there, and replaced from the program's factory data set (the class catalog and the stored
// parameter sets taken in again from their factory import files), so the machine still reaches
// Sewing, its public parameter sets hold the factory values and a stepper takes its factory
// strategy. One start damages each file kind at once, a second deletes them.
#include "app/tests/AppTestSupport.h"
#include "app/tests/FileDamage.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using apptest::Damage;
using apptest::damage;
using apptest::element;
using apptest::fileBytes;
using apptest::lineWith;
using apptest::RunningProgram;

std::string text(const char* name, const std::string& value)
{
    return std::string("<") + name + ">\"" + value + "\"</" + name + ">";
}

// A script that reads the main drive's maximum speed and its factory default into variables and
// gives the fabric feed its default strategy from the factory strategy file.
std::string checkScript()
{
    const auto readInto = [](const char* paramName, const char* variable) {
        return element("CCmdPARParameterToVariable", text("ParamName", paramName) + text("Variable", variable) +
                                                         "<UpdatePermanently>0 </UpdatePermanently>");
    };
    return readInto("SEW_MAX_SPEED", "speed") + readInto("SEW_MAX_SPEED::DEFAULT", "factory") +
           element("CCmdIOPStepperSetMotionStrategy",
                   text("StepperName", "eST_FabricFeedY") +
                       text("FileName", "Config\\\\Machine\\\\IOP\\\\FabricFeedYRampStrategies.xml") +
                       text("StrategyName", "Default"));
}

struct Case {
    const char* file;
    // The file whose absence shows the damage: the fall-back copy of the thread configuration
    // in the working folder goes with it.
    const char* alsoDeleted;
    Damage damage;
    const char* problem;
};

void startOnDamagedRoot(const std::string& root, const Case* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        damage(fs::path(root) / cases[i].file, cases[i].damage);
        if (cases[i].damage == Damage::deleted && cases[i].alsoDeleted != nullptr) {
            fs::remove(fs::path(root) / cases[i].alsoDeleted);
        }
    }
    std::vector<std::string> damaged;
    for (std::size_t i = 0; i < count; ++i) {
        damaged.push_back(fileBytes(fs::path(root) / cases[i].file));
    }

    RunningProgram program(root);
    ASSERT_TRUE(program.start());
    const std::string response = program.runScript(checkScript());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
    EXPECT_EQ(apptest::variableOf(response, "speed"), 1000.0) << response;
    EXPECT_EQ(apptest::variableOf(response, "factory"), 1000.0) << response;
    program.expectStillInSewing();
    program.expectOrderlyEnd();

    const std::string output = program.output();
    for (std::size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const fs::path file = fs::path(root) / c.file;
        const fs::path aside = fs::path(root) / (std::string(c.file) + ".damaged");
        const bool deleted = c.damage == Damage::deleted;
        const std::string named =
            std::string("Factory file ") + c.file + " " +
            (deleted ? std::string("is missing;") : std::string(c.problem) + ": kept as " + c.file + ".damaged;");
        EXPECT_NE(lineWith(output, named).find("/Error/"), std::string::npos) << named << "\n" << output;
        if (!deleted) {
            // An archive marks the bytes it cannot read as garbage before it is given up, in place.
            EXPECT_EQ(fileBytes(aside).size(), damaged[i].size());
        }
        EXPECT_TRUE(fs::exists(file)) << "replaced, or built again from the factory import files";
    }
}

TEST(FactoryFilesEndToEnd, DamagedAndDeletedFactoryFilesAreReplacedAndTheMachineReachesSewing)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    {
        // The first start takes the factory catalog and the main drive's set into their archives.
        RunningProgram first(root);
        ASSERT_TRUE(first.start(false));
        first.expectOrderlyEnd();
        EXPECT_EQ(first.output().find("Factory file"), std::string::npos) << "a fresh root needs no mending";
    }
    const Case damagedFiles[] = {
        {"work/ClassCatalog.oba", nullptr, Damage::garbage, "has lost records"},
        {"work/Parameters.oba", nullptr, Damage::cut, "has lost records"},
        {"V/Emulator/Machine1.xml", nullptr, Damage::cut, "cannot be loaded"},
        {"V/Config/Machine/THM/ThreadOwnerData.xml", nullptr, Damage::garbage, "cannot be parsed"},
        {"V/Config/Machine/IOP/FabricFeedYRampStrategies.xml", nullptr, Damage::flippedBits, "cannot be loaded"},
    };
    {
        SCOPED_TRACE("damaged");
        startOnDamagedRoot(root, damagedFiles, std::size(damagedFiles));
    }
    const Case deletedFiles[] = {
        {"work/ClassCatalog.oba", nullptr, Damage::deleted, ""},
        {"work/Parameters.oba", nullptr, Damage::deleted, ""},
        {"V/Emulator/Machine1.xml", nullptr, Damage::deleted, ""},
        {"V/Config/Machine/THM/ThreadOwnerData.xml", "work/ThreadOwnerData.xml", Damage::deleted, ""},
        {"V/Config/Machine/IOP/FabricFeedYRampStrategies.xml", nullptr, Damage::deleted, ""},
    };
    SCOPED_TRACE("deleted");
    startOnDamagedRoot(root, deletedFiles, std::size(deletedFiles));
}

} // namespace
