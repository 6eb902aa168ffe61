// The needle and stitch-plate sets of the factory data under the program's own persistence on a
// fresh machine root: every tool that the machine controller's set offers has a set that loads
// (nothing is stored yet, so its factory definitions stand for it), and once the condition checks
// run, mounting a tool publishes the width range its set gives, which the sewing-tool handler then
// combines with the presser foot's.
#include "machine/CCV/CCCVMGR.h"
#include "machine/CCV/CcvParameters.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/testsupport/FactoryRoot.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace ccvparam = CCV::ccvparam;

constexpr std::uint16_t kNeedleAvailableNames = 533; // KVD_NEEDLE_AVAILABLE_NAMES
constexpr std::uint16_t kWelcomeText = 259;          // KVD_WELCOME_TEXT

// The DEFAULT value of the id in the packed set; null when the set lacks it.
PARI::VariantConstPtr factoryValue(const PARI::CParamSetPacker& set, std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = set.getParameter(id);
    return parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eDefaultLayer, false);
}

// The last published double vector of the id; empty when none was published.
std::vector<double> publishedRange(std::uint16_t id)
{
    std::vector<double> values;
    ccvparam::lastDoubleVector(id, values);
    return values;
}

class ToolSetsOnFactoryData : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        root.create("kvd-ccvtools-XXXXXX", {"V/Config/Machine/CCV/CCV_ConditionSets1.xml"});
        ASSERT_FALSE(HasFatalFailure());
        // The generated import files of every factory parameter set, as a fresh root has them.
        std::filesystem::copy(std::filesystem::path(kvdtest::factoryDataDir()) / "V/Import", root.root / "V/Import",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        SYM::CSystemMGR::createInstance();
        storageThread = makeThread();
        checks = makeThread();
        machine = makeThread();
        handler = std::make_unique<PLA::CStorageHandler>(storageThread);
        ASSERT_TRUE(handler->startBehavior());
        persistence.setStorageHandler(handler.get());
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
        ASSERT_TRUE(drain(mainThread()));
        ASSERT_TRUE(runOn(machine, [this] { component = std::make_unique<Sender>(); }));
    }
    void TearDown() override
    {
        if (started) {
            EXPECT_TRUE(runOn(checks, [this] { manager.doTerminate(); }));
        }
        EXPECT_TRUE(runOn(machine, [this] { component.reset(); }));
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        EXPECT_TRUE(runOn(storageThread, [] {}));
        handler.reset();
        cmditest::Framework::TearDown();
        root.remove();
    }

    // Makes the condition checks and reads their factory condition sets.
    bool startChecks()
    {
        bool read = false;
        EXPECT_TRUE(runOn(checks, [&] {
            manager.doCreateSubSystem();
            read = manager.doReadConfiguration();
        }));
        started = true;
        return read;
    }

    // Loads the set by name as the program does: stored, else its factory definitions.
    bool loadSet(PARI::CParamSetPacker& set)
    {
        bool loaded = false;
        EXPECT_TRUE(runOn(machine, [&] { loaded = PARI::CPublicParamSetPacker::loadPacked(persistence, set); }));
        return loaded;
    }

    template <class Value>
    void publish(std::uint16_t id, const Value& value)
    {
        ASSERT_TRUE(runOn(machine, [&] { component->send(ccvparam::withValue(id, value)); }));
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(drain(machine));
            ASSERT_TRUE(drain(checks));
        }
    }

    // Stores the packer in the root's archive and waits for the storage thread's answer.
    void store(PARI::CParamSetPacker& set)
    {
        ASSERT_TRUE(runOn(machine, [&] {
            PLAI::CAccessSynch stored;
            persistence.storeObject(set, &stored);
            stored.wait();
        }));
    }

    using Sender = PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender;

    platest::FactoryRoot root;
    FwThread* storageThread = nullptr;
    FwThread* checks = nullptr;
    FwThread* machine = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CPersistenceMGR persistence;
    CCV::CCCVMGR manager;
    std::unique_ptr<Sender> component;
    bool started = false;
};

TEST_F(ToolSetsOnFactoryData, EveryOfferedToolHasASetWithAWidthRange)
{
    PARI::CParamSetPacker machineSet("MAC");
    ASSERT_TRUE(loadSet(machineSet));
    struct Family {
        std::uint16_t namesId;
        std::uint16_t currentId;
        const char* prefix;
        std::uint16_t rangeId;
    };
    const Family families[] = {
        {kNeedleAvailableNames, ccvparam::kNeedleName, "KVD_NEEDLE_", ccvparam::kNeedleWidthRange},
        {ccvparam::kStitchPlateAvailableNames, ccvparam::kStitchPlateName, "KVD_STP_",
         ccvparam::kStitchPlateWidthRange},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.prefix);
        const PARI::VariantConstPtr names = factoryValue(machineSet, family.namesId);
        ASSERT_FALSE(names.isNull());
        ASSERT_TRUE(names->isStringVector());
        const std::vector<std::string>& offered = names->getStringVector();
        EXPECT_GE(offered.size(), 3u);
        // The tool of a fresh machine is one the user can choose.
        const PARI::VariantConstPtr current = factoryValue(machineSet, family.currentId);
        ASSERT_FALSE(current.isNull());
        ASSERT_TRUE(current->isString());
        EXPECT_NE(std::find(offered.begin(), offered.end(), current->getString()), offered.end());
        for (const std::string& name : offered) {
            SCOPED_TRACE(name);
            PARI::CParamSetPacker set(family.prefix + name);
            ASSERT_TRUE(loadSet(set));
            const PARI::VariantConstPtr range = factoryValue(set, family.rangeId);
            ASSERT_FALSE(range.isNull());
            ASSERT_TRUE(range->isDoubleVector());
            // Ranges start, end, ...: at least one, in ascending order.
            const std::vector<double>& bounds = range->getDoubleVector();
            EXPECT_GE(bounds.size(), 2u);
            EXPECT_EQ(bounds.size() % 2, 0u);
            EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
        }
    }
}

TEST_F(ToolSetsOnFactoryData, AMountedToolPublishesTheWidthRangeOfItsSet)
{
    ASSERT_TRUE(startChecks());
    struct Case {
        std::uint16_t nameId;
        const char* name;
        std::uint16_t rangeId;
        std::vector<double> range;
    };
    const Case cases[] = {
        {ccvparam::kNeedleName, "TWIN", ccvparam::kNeedleWidthRange, {-1.4, -0.6, 0.6, 1.4}},
        {ccvparam::kNeedleName, "PUNCH", ccvparam::kNeedleWidthRange, {-2.5, 2.5}},
        {ccvparam::kNeedleName, "STANDARD", ccvparam::kNeedleWidthRange, {-0.4, 0.4}},
        {ccvparam::kStitchPlateName, "STRAIGHT", ccvparam::kStitchPlateWidthRange, {-0.5, 0.5}},
        {ccvparam::kStitchPlateName, "CUT", ccvparam::kStitchPlateWidthRange, {-2.0, 2.0}},
        {ccvparam::kStitchPlateName, "STEP_CUT", ccvparam::kStitchPlateWidthRange, {-2.5, 2.5}},
        {ccvparam::kStitchPlateName, "PUNCH", ccvparam::kStitchPlateWidthRange, {-3.0, 3.0}},
        {ccvparam::kStitchPlateName, "STANDARD", ccvparam::kStitchPlateWidthRange, {-4.5, 4.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publish(c.nameId, std::string(c.name));
        EXPECT_EQ(publishedRange(c.rangeId), c.range);
    }
}

TEST_F(ToolSetsOnFactoryData, TheFactoryToolsGiveTheNeedleBarItsRange)
{
    ASSERT_TRUE(startChecks());
    // A presser foot that lets the needle through over the standard plate's whole slot.
    publish(ccvparam::kPresserFootWidthRange, std::vector<double>{-4.5, 4.5});
    struct Case {
        const char* needle;
        const char* plate;
        std::vector<double> needleBar;
    };
    const Case cases[] = {
        {"STANDARD", "STANDARD", {-4.1, 4.1}},
        {"TWIN", "STANDARD", {-3.1, 3.1}},
        {"STANDARD", "STRAIGHT", {-0.1, 0.1}},
        {"TWIN", "STRAIGHT", {}}, // no position lets both needles through the round hole
        {"PUNCH", "PUNCH", {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " on " + c.plate);
        publish(ccvparam::kNeedleName, std::string(c.needle));
        publish(ccvparam::kStitchPlateName, std::string(c.plate));
        const std::vector<double> needleBar = publishedRange(ccvparam::kAllowedNeedleBarRange);
        ASSERT_EQ(needleBar.size(), c.needleBar.size());
        for (std::size_t index = 0; index < needleBar.size(); ++index) {
            EXPECT_NEAR(needleBar[index], c.needleBar[index], 1e-9);
        }
    }
}

// A machine root from before the machine set held the mounted tools: its factory definitions of
// "MAC" (taken in once, never renewed) and the "MAC" it stored both lack the tool names. Loaded
// by a program whose factory data has them, the set takes them in with their factory values and
// keeps the user's own value.
TEST_F(ToolSetsOnFactoryData, AnOldMachineSetTakesInTheToolNamesItLacks)
{
    // The root's import file of "MAC" as an earlier factory data set had it.
    std::filesystem::path machineImport;
    for (const auto& entry : std::filesystem::directory_iterator(root.root / "V/Import")) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.find("parameter set \"MAC\",") != std::string::npos) {
            machineImport = entry.path();
            const std::regex toolName("<Element v=\"Parameter\">\\s*<ID>(211|525|533|534) </ID>[^]*?</Element>\\s*");
            std::ofstream(machineImport) << std::regex_replace(text, toolName, "");
        }
    }
    ASSERT_FALSE(machineImport.empty());
    const std::uint16_t toolIds[] = {kNeedleAvailableNames, ccvparam::kNeedleName, ccvparam::kStitchPlateName,
                                     ccvparam::kStitchPlateAvailableNames};

    // Without a factory data set of the program the root's old definitions are all there is; the
    // user's welcome text is stored with them.
    platform::setFactoryDataFolder("");
    PARI::CParamSetPacker old("MAC");
    ASSERT_TRUE(loadSet(old));
    for (std::uint16_t id : toolIds) {
        EXPECT_TRUE(old.getParameter(id).isNull()) << id;
    }
    ASSERT_FALSE(old.getParameter(kWelcomeText).isNull());
    old.getParameterSet()
        .getParameter(kWelcomeText)
        ->setUserValue(PARI::VariantPtr(new PARI::CVariant(std::string("Hello"))));
    store(old);

    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    PARI::CParamSetPacker machineSet("MAC");
    const bool loaded = loadSet(machineSet);
    platform::setFactoryDataFolder("");
    ASSERT_TRUE(loaded);
    struct Expected {
        std::uint16_t id;
        std::vector<std::string> names;
    };
    const Expected expected[] = {
        {ccvparam::kNeedleName, {"STANDARD"}},
        {ccvparam::kStitchPlateName, {"STANDARD"}},
        {kNeedleAvailableNames, {"STANDARD", "TWIN", "PUNCH"}},
        {ccvparam::kStitchPlateAvailableNames, {"STANDARD", "STRAIGHT", "CUT", "STEP_CUT", "PUNCH"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const PARI::VariantConstPtr value = factoryValue(machineSet, e.id);
        ASSERT_FALSE(value.isNull());
        if (value->isString()) {
            EXPECT_EQ(std::vector<std::string>{value->getString()}, e.names);
        } else {
            ASSERT_TRUE(value->isStringVector());
            EXPECT_EQ(value->getStringVector(), e.names);
        }
    }
    const PARI::ParameterConstPtr welcome = machineSet.getParameter(kWelcomeText);
    ASSERT_FALSE(welcome.isNull());
    const PARI::VariantConstPtr user = welcome->getValue(PARI::CParameter::eUserLayer, false);
    ASSERT_FALSE(user.isNull());
    EXPECT_EQ(user->getString(), "Hello");
}

} // namespace
