#include "stitch_processor/USP/elements/CCombination.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CCombination;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

std::vector<std::string>& probeLog()
{
    static std::vector<std::string> log;
    return log;
}

// A pattern that logs its mirroring, answers user settings while it holds SEW_BREAK_AT_END and
// takes its extents from its title "minX maxX speed skipped". No member: it fits the pool blocks.
class ProbePattern : public USP::CPattern {
public:
    explicit ProbePattern(const char* title) : USP::CPattern(0.0f, 0.0f, title) {}

    void mirrorVertical(double firstX, double y, bool rotated, bool mirrored) override
    {
        probeLog().push_back(m_title + " mirrored " + std::to_string(static_cast<int>(firstX)) + " " +
                             std::to_string(static_cast<int>(y)) + " " + std::to_string(rotated) +
                             std::to_string(mirrored));
    }
    bool hasUserSettings() const override { return hasProperty(ParamId::SEW_BREAK_AT_END); }
    bool calculateExtents() override
    {
        float minX = 0.0f;
        float maxX = 0.0f;
        int speed = 0;
        int skipped = 0;
        if (std::sscanf(m_title.c_str(), "%f %f %d %d", &minX, &maxX, &speed, &skipped) != 4) {
            return false;
        }
        m_minX = minX;
        m_maxX = maxX;
        m_maxStepX = maxX - minX;
        m_maxSpeed = speed;
        m_hasSkippedActions = skipped != 0;
        m_startPoint = USP::CFloatPoint{minX, 0.0f};
        return true;
    }
};

ElementPtr probeCombination(const std::vector<const char*>& titles)
{
    ElementPtr combination(new CCombination);
    for (const char* title : titles) {
        combination->addChild(ElementPtr(new ProbePattern(title)));
    }
    probeLog().clear();
    return combination;
}

TEST(CCombination, LinkingAddsEachMissingDefaultPropertyOnce)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> present;
        std::vector<std::uint16_t> gained;
    };
    const std::vector<std::uint16_t> all = {ParamId::SEW_COMBINATION_SCALE_X, ParamId::SEW_COMBINATION_SCALE_Y,
                                            ParamId::SEW_COMBINATION_OFFSET_X,
                                            ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET};
    const Case cases[] = {
        {"none", {}, all},
        {"scales",
         {ParamId::SEW_COMBINATION_SCALE_X, ParamId::SEW_COMBINATION_SCALE_Y},
         {ParamId::SEW_COMBINATION_OFFSET_X, ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET}},
        {"all", all, {}},
    };
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = probeCombination({"0 1 100 0"});
        for (std::uint16_t id : c.present) {
            usptest::setProperty(*tree, id, 2.0f);
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(tree->process(false, false, false));
        tree->process(true, false, false);
        const std::string text = trace.text();
        for (std::uint16_t id : c.present) {
            EXPECT_FLOAT_EQ(tree->getProperty(id)->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), 2.0f);
        }
        for (std::uint16_t id : c.gained) {
            ASSERT_TRUE(tree->hasProperty(id)) << id;
            const std::string note =
                std::string("PARI::") + PARI::CParamInfo::getName(static_cast<std::int16_t>(id)) + ", ";
            const std::size_t at = text.find(note);
            EXPECT_NE(at, std::string::npos) << text;
            EXPECT_EQ(text.find(note, at + 1), std::string::npos) << text;
        }
        EXPECT_EQ(tree->getPropertyCount(), 4);
        if (c.present.empty() && !c.gained.empty()) {
            const PARI::ParameterPtr offset = tree->getProperty(ParamId::SEW_COMBINATION_OFFSET_X);
            EXPECT_FLOAT_EQ(offset->getMinValue()->getFloat(), -1.0f);
            EXPECT_FLOAT_EQ(offset->getMaxValue()->getFloat(), 1.0f);
            const PARI::ParameterPtr scale = tree->getProperty(ParamId::SEW_COMBINATION_SCALE_Y);
            EXPECT_FLOAT_EQ(scale->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), 1.0f);
            EXPECT_FLOAT_EQ(scale->getMaxValue()->getFloat(), 100.0f);
            const PARI::ParameterPtr tension = tree->getProperty(ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET);
            EXPECT_FLOAT_EQ(tension->getMinValue()->getFloat(), -0.5f);
        }
        if (c.gained.empty()) {
            EXPECT_EQ(text.find("eMissingDefaultPropertyAdded"), std::string::npos) << text;
        }
    }
}

TEST(CCombination, ChecksReportTheModeConflictTheMissingPatternsAndTheUnprocessedState)
{
    usptest::ErrorReportLog errors;
    ElementPtr empty(new CCombination);
    EXPECT_FALSE(empty->checkConsistency());
    EXPECT_FALSE(empty->process(false, false, false));

    ElementPtr tree = probeCombination({"0 1 100 0"});
    EXPECT_FALSE(tree->checkInitialization());
    tree->addControlInput(ParamId::SEW_MODE_IS_COMBINATION,
                          new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MODE_IS_COMBINATION, true)));
    usptest::setProperty(*tree, ParamId::SEW_LMS_IS_ACTIVE, true);
    EXPECT_FALSE(tree->checkConsistency());
    tree->removeProperty(ParamId::SEW_LMS_IS_ACTIVE);
    EXPECT_TRUE(tree->process(false, false, false));
    EXPECT_TRUE(tree->checkInitialization());
    EXPECT_EQ(errors.reports,
              (std::vector<std::string>{"error 11 -1 Combination", "error 11 -1 Combination", "error 34 -1 Combination",
                                        "error 29 -1 ButtonholeMode in CombinationMode"}));
}

TEST(CCombination, RepeatCountAndRemainder)
{
    struct Case {
        const char* name;
        std::int32_t count;     // -1: no property
        std::int32_t remainder; // -1: no state output
        std::int32_t expectedCount;
        std::int32_t expectedRemainder;
    };
    const Case cases[] = {
        {"nothing", -1, -1, 0, 0},
        {"endless", 0, 0, 9999, 9999},
        {"three", 3, 0, 3, 0},
        {"two left", 3, 2, 3, 2},
        {"remainder without count", -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = probeCombination({"0 1 100 0"});
        if (c.count >= 0) {
            usptest::setProperty(*tree, ParamId::SEW_COMBINATION_REPEAT_COUNT, c.count);
        }
        if (c.remainder >= 0) {
            tree->addStateOutput(
                ParamId::SEW_COMBINATION_REPEAT_REMAINDER,
                new USP::CControlLink(usptest::makeParameter(ParamId::SEW_COMBINATION_REPEAT_REMAINDER, c.remainder)));
        }
        EXPECT_EQ(tree->getRepeatCount(), c.expectedCount);
        EXPECT_EQ(tree->getRepeatCountRemainder(), c.expectedRemainder);
    }
}

TEST(CCombination, MirrorReversesThePatternsAndMirrorsEach)
{
    ElementPtr tree = probeCombination({"A", "B", "C"});
    tree->mirrorVertical(5.0, 7.0, true, true);
    EXPECT_EQ(probeLog(), (std::vector<std::string>{"C mirrored 5 7 00", "B mirrored 5 7 00", "A mirrored 5 7 00"}));
    std::string first;
    tree->getChild(0)->getTitle(first);
    EXPECT_EQ(first, "C");

    EXPECT_FALSE(tree->isMirroredVertical(true));
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_MIRROR_VERTICAL, true);
    EXPECT_TRUE(tree->isMirroredVertical(false));
}

TEST(CCombination, UserSettingsComeFromThePatternsOnly)
{
    ElementPtr tree = probeCombination({"A", "B"});
    PARI::ParameterPtr own = usptest::setProperty(*tree, ParamId::SEW_COMBINATION_SCALE_X, 1.0f);
    own->setUserValue(2.0f);
    EXPECT_FALSE(tree->hasUserSettings());
    usptest::setProperty(*tree->getChild(1), ParamId::SEW_BREAK_AT_END, true);
    EXPECT_TRUE(tree->hasUserSettings());
}

TEST(CCombination, PublishesWhetherItsPatternsHaveUserSettings)
{
    ElementPtr tree = probeCombination({"A", "B"});
    // Without the state output there is nothing to publish.
    EXPECT_TRUE(tree->postProcess());
    EXPECT_FALSE(tree->updateHasUserSettings());

    PARI::ParameterPtr published = usptest::makeParameter(ParamId::SEW_PATTERN_HAS_USER_SETTINGS, true);
    tree->addStateOutput(ParamId::SEW_PATTERN_HAS_USER_SETTINGS, new USP::CControlLink(published));
    EXPECT_TRUE(tree->postProcess());
    EXPECT_FALSE(published->getValue(PARI::CParameter::eDefaultLayer, false)->getBool());
    EXPECT_FALSE(published->hasLayerValue(PARI::CParameter::eTemporaryLayer));

    usptest::setProperty(*tree->getChild(1), ParamId::SEW_BREAK_AT_END, true);
    EXPECT_TRUE(tree->updateHasUserSettings());
    EXPECT_TRUE(published->getValue(PARI::CParameter::eTemporaryLayer, false)->getBool());
    EXPECT_FALSE(published->getValue(PARI::CParameter::eDefaultLayer, false)->getBool());
}

TEST(CCombination, MirroringHorizontallyInvertsTheOffsetX)
{
    ElementPtr tree = probeCombination({"A"});
    // Without the offset nothing changes.
    tree->onControlLinkChanged(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL);
    EXPECT_FALSE(tree->hasProperty(ParamId::SEW_COMBINATION_OFFSET_X));

    PARI::ParameterPtr offset = usptest::setProperty(*tree, ParamId::SEW_COMBINATION_OFFSET_X, 0.25f);
    const auto current = [&offset] { return offset->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble(); };
    tree->onControlLinkChanged(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL);
    EXPECT_DOUBLE_EQ(current(), -0.25);
    tree->onControlLinkChanged(ParamId::SEW_COMBINATION_MIRROR_VERTICAL);
    EXPECT_DOUBLE_EQ(current(), -0.25);
    tree->invertOffsetX();
    EXPECT_DOUBLE_EQ(current(), 0.25);
    EXPECT_DOUBLE_EQ(offset->getValue(PARI::CParameter::eDefaultLayer, false)->getDouble(), 0.25);
}

TEST(CCombination, MachineKeysFollowTheLatestLinks)
{
    ElementPtr tree = probeCombination({"A"});
    const auto idsOf = [](const PARI::CParamIdKeySet& keys) {
        std::vector<std::int32_t> ids;
        keys.toVector(ids);
        return ids;
    };
    const auto linkOf = [](std::uint16_t id) {
        return USP::OperandPtr(new USP::CControlLink(usptest::makeParameter(id, 1.0f)));
    };
    AElement::MachineLinkMap inputs;
    for (std::uint16_t id : {ParamId::SEW_THREAD_TENSION, ParamId::SEW_MAX_SPEED, ParamId::SEW_BALANCE_X}) {
        inputs[id] = linkOf(id);
    }
    tree->setMachineControlInputs(inputs);
    AElement::MachineLinkMap outputs;
    outputs[ParamId::SEW_PATTERN_HAS_USER_SETTINGS] = linkOf(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    tree->setMachineStateOutputs(outputs);

    PARI::CParamIdKeySet keys;
    keys.insert(ParamId::SEW_BREAK_AT_END);
    tree->getMachineControlInputKeys(keys);
    EXPECT_EQ(idsOf(keys),
              (std::vector<std::int32_t>{ParamId::SEW_MAX_SPEED, ParamId::SEW_BALANCE_X, ParamId::SEW_THREAD_TENSION}));
    tree->getMachineStateOutputKeys(keys);
    EXPECT_EQ(idsOf(keys), (std::vector<std::int32_t>{ParamId::SEW_PATTERN_HAS_USER_SETTINGS}));

    // New links replace the old ones and their keys.
    inputs.erase(ParamId::SEW_THREAD_TENSION);
    tree->setMachineControlInputs(inputs);
    tree->getMachineControlInputKeys(keys);
    EXPECT_EQ(idsOf(keys), (std::vector<std::int32_t>{ParamId::SEW_MAX_SPEED, ParamId::SEW_BALANCE_X}));
    EXPECT_TRUE(tree->getControlInput(ParamId::SEW_THREAD_TENSION).isNull());
}

TEST(CCombination, ExtentsCombineThePatternsAsTheyAre)
{
    ElementPtr tree = probeCombination({"-1 2 600 0", "-3 1 400 1", "0 5 900 0"});
    ASSERT_TRUE(tree->calculateExtents());
    EXPECT_FLOAT_EQ(tree->getMinX(), -3.0f);
    EXPECT_FLOAT_EQ(tree->getMaxX(), 5.0f);
    EXPECT_FLOAT_EQ(tree->getMaxStepX(), 5.0f);
    EXPECT_EQ(tree->getMaxSpeed(), 400);
    EXPECT_TRUE(tree->hasSkippedActions());
    USP::CFloatPoint start;
    tree->getStartPoint(start);
    EXPECT_FLOAT_EQ(start.x, -1.0f);

    // The own speed limit counts too; a pattern that fails stops the computation.
    usptest::setProperty(*tree, ParamId::SEW_MAX_SPEED, std::int32_t{300});
    ASSERT_TRUE(tree->calculateExtents());
    EXPECT_EQ(tree->getMaxSpeed(), 300);
    tree->addChild(ElementPtr(new ProbePattern("broken")));
    EXPECT_FALSE(tree->calculateExtents());
}

TEST(CCombination, DeepCopyAndStoredForm)
{
    USP::CElementFactory::getInstance();
    ElementPtr tree = probeCombination({"A", "B"});
    tree->setObjectId(17);
    tree->setTitle("Quilt");
    PARI::ParameterPtr scale = usptest::setProperty(*tree, ParamId::SEW_COMBINATION_SCALE_X, 1.5f);
    AElement::MachineLinkMap machine;
    machine[ParamId::SEW_MAX_SPEED] =
        new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{1}));
    tree->setMachineControlInputs(machine);

    ElementPtr copy = tree->makeDeepCopy();
    EXPECT_EQ(copy->getObjectId(), 17);
    EXPECT_STREQ(copy->getTitle(), "Quilt");
    ASSERT_EQ(copy->getChildCount(), 2);
    EXPECT_NE(copy->getChild(0).get(), tree->getChild(0).get());
    EXPECT_NE(copy->getProperty(ParamId::SEW_COMBINATION_SCALE_X).get(), scale.get());
    EXPECT_TRUE(copy->getControlInput(ParamId::SEW_MAX_SPEED).isNull());

    // Only the title and the properties are the combination's own stored form.
    const std::string text = usptest::writeXmlenv(*tree);
    CCombination read;
    ASSERT_EQ(usptest::readXmlenv(text, read), SERI::kStreamGood) << text;
    EXPECT_STREQ(read.getTitle(), "Quilt");
    EXPECT_EQ(read.getObjectId(), 17);
    EXPECT_EQ(read.getChildCount(), 0);
    ASSERT_TRUE(read.hasProperty(ParamId::SEW_COMBINATION_SCALE_X));

    std::string untitled = text;
    const std::size_t at = untitled.find("<Title>");
    ASSERT_NE(at, std::string::npos) << text;
    untitled.erase(at, untitled.find('\n', at) + 1 - at);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CCombination refused;
    EXPECT_NE(usptest::readXmlenv(untitled, refused), SERI::kStreamGood);
    EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
    USP::CElementFactory::destroyInstance();
}

} // namespace
