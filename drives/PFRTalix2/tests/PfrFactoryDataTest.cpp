// The factory data of the length sensor and the foot recognition: each stored configuration reads
// from its file in the data set with every key present, and the foot's code table covers every
// code the emulated foot can give (85 x v for a constant signal v) and the two special feet. The
// chain from a code to the current foot closes: code -> id -> family -> the feet it lists -> their
// sets, and the current foot of a fresh machine fits the family of the emulated foot's code.
#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/PFRTalix2/CPresserFootIdDetection.h"
#include "drives/PFRTalix2/CPresserFootLoader.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/PFRTalix2/tests/PfrTestPersistence.h"
#include "machine/CCVI/EConditionItem.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string pfrFactoryFile(const std::string& folder, const std::string& className)
{
    return kvdtest::factoryFileText("V/Config/Machine/" + folder + "/" + className + "1.xml");
}

class PfrFactoryData : public cmditest::Framework {};

TEST_F(PfrFactoryData, TheConfigurationsReadTheirFilesAndTheCodeTableCoversTheEmulatedFoot)
{
    FwThread* thread = makeThread();
    ASSERT_TRUE(runOn(thread, [thread] {
        LMSQel::CLMSQelConfiguration lms;
        const std::string lmsText = pfrFactoryFile("LMS", LMSQel::CLMSQelConfiguration::kClassName);
        ASSERT_FALSE(lmsText.empty());
        EXPECT_TRUE(cmditest::readScriptForm(lms, lmsText));
        EXPECT_EQ(lms.getStopDelayMs(), 0);
        EXPECT_FALSE(lms.getFilterCircuitEnable());

        PFRTalix2::CPresserFootIdDetection detection(thread);
        const std::string pfrText = pfrFactoryFile("PFR", PFRTalix2::CPresserFootIdDetection::kClassName);
        ASSERT_FALSE(pfrText.empty());
        ASSERT_TRUE(cmditest::readScriptForm(detection, pfrText));
        EXPECT_EQ(detection.getTimeoutMs(), 100);
        for (std::int32_t code : {0, 85, 170, 255, PFRTalix2::CPresserFootIdDetection::kLengthSensorFootCode,
                                  PFRTalix2::CPresserFootIdDetection::kStitchRegulatorFootCode}) {
            // Named in the message, not by SCOPED_TRACE: the leak check at exit can find the trace
            // stack that SCOPED_TRACE makes on a framework thread before that thread's end frees it.
            EXPECT_TRUE(detection.findId(code).has_value()) << "code " << code;
        }
        EXPECT_FALSE(detection.findId(1).has_value());
    }));
}

// The public sets of the foot loader in the factory catalog, by name, with their import texts.
std::map<std::string, std::string> footSetTexts()
{
    std::map<std::string, std::string> sets;
    const std::string catalog = kvdtest::factoryFileText("V/EmulatorTolvane300_V32.30.50_1.xml");
    const std::regex entry("<ClsId>(\\d+) </ClsId>\\s*<Name>\"([^\"]+)\"</Name>");
    for (auto it = std::sregex_iterator(catalog.begin(), catalog.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        if (name == "PFR" || name.rfind("KVD_PFT_", 0) == 0) {
            sets[name] = kvdtest::factoryFileText("V/Import/ParameterSet" + std::string((*it)[1]) + ".xml");
        }
    }
    return sets;
}

// The TEMP value with fall-through of the id in the packed set; empty when it has none.
PARI::VariantConstPtr valueInSet(PARI::CParamSetPacker& set, std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = set.getParameter(id);
    return parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

class PfrFootChain : public pfrtest::PersistenceFramework {};

TEST_F(PfrFootChain, EveryCodeLeadsToAFamilyWhoseFeetHaveSetsAndTheCurrentFootFits)
{
    const std::map<std::string, std::string> sets = footSetTexts();
    ASSERT_EQ(sets.count("PFR"), 1u);
    ASSERT_EQ(sets.count("KVD_PFT_0_DEFAULT"), 1u);
    for (const auto& [name, text] : sets) {
        ASSERT_FALSE(text.empty()) << name;
        store.put(name, text);
    }
    store.put(PFRTalix2::CPresserFootLoader::kClassName,
              pfrFactoryFile("PFR", PFRTalix2::CPresserFootLoader::kClassName));
    FwThread* thread = makeThread();
    ASSERT_TRUE(runOn(thread, [this, thread] {
        PFRTalix2::CPresserFootIdDetection detection(thread);
        ASSERT_TRUE(
            cmditest::readScriptForm(detection, pfrFactoryFile("PFR", PFRTalix2::CPresserFootIdDetection::kClassName)));
        PFRTalix2::CPresserFootLoader loader;
        ASSERT_TRUE(loader.readConfiguration());
        EXPECT_EQ(loader.getConditionItem(), CCVI::eSelectedPresserfootFitsToOptic);

        PARI::CParamSetPacker defaults("KVD_PFT_0_DEFAULT");
        ASSERT_TRUE(store.loadObject(defaults));
        // A foot's set: it names its foot, and the default set holds every parameter it has.
        const auto checkFoot = [&](const std::string& foot) {
            SCOPED_TRACE("foot " + foot);
            PARI::CParamSetPacker set("KVD_PFT_" + foot);
            ASSERT_TRUE(store.loadObject(set));
            const PARI::VariantConstPtr name = valueInSet(set, PFRTalix2::CPresserFootLoader::kFootNameId);
            ASSERT_FALSE(name.isNull());
            EXPECT_EQ(name->getString(), foot);
            PARI::IParameterSet::Iterator at;
            set.getParameterSet().begin(at);
            while (set.getParameterSet().hasNext(at)) {
                const std::int32_t id = set.getParameterSet().getNextId(at);
                EXPECT_TRUE(defaults.getParameterSet().contains(static_cast<std::uint16_t>(id))) << id;
            }
        };
        for (std::int32_t code : {0, 85, 170, 255, PFRTalix2::CPresserFootIdDetection::kLengthSensorFootCode,
                                  PFRTalix2::CPresserFootIdDetection::kStitchRegulatorFootCode}) {
            SCOPED_TRACE(code);
            const std::optional<std::int32_t> id = detection.findId(code);
            ASSERT_TRUE(id.has_value());
            PFRTalix2::CId2PresserFootFamily* family = loader.findFamily(*id);
            ASSERT_NE(family, nullptr);
            ASSERT_TRUE(family->loadFamilySet());
            std::vector<std::string> feet;
            family->addPossibleNames(feet);
            ASSERT_FALSE(feet.empty());
            for (const std::string& foot : feet) {
                checkFoot(foot);
                EXPECT_TRUE(family->isFootOfFamily(foot));
            }
        }
        // The length-sensor foot is its own family's and fits the standard foot's family too.
        EXPECT_EQ(loader.findFamily(*detection.findId(PFRTalix2::CPresserFootIdDetection::kLengthSensorFootCode))
                      ->getFamily(),
                  std::string("KVD_PFT_") + PFRTalix2::CPresserFootIdDetection::kLengthSensorFoot);
        PFRTalix2::CId2PresserFootFamily* standard = loader.findFamily(*detection.findId(0));
        EXPECT_TRUE(standard->isFootOfFamily(PFRTalix2::CPresserFootIdDetection::kLengthSensorFoot));

        // The current foot of a fresh machine fits the family of the emulated foot at rest (code 0).
        PARI::CParamSetPacker pfr("PFR");
        ASSERT_TRUE(store.loadObject(pfr));
        const PARI::VariantConstPtr current = valueInSet(pfr, PFRTalix2::CPresserFootLoader::kCurrentFootNameId);
        ASSERT_FALSE(current.isNull());
        EXPECT_TRUE(standard->isFootOfFamily(current->getString())) << current->getString();
        checkFoot(current->getString());
    }));
}

} // namespace
