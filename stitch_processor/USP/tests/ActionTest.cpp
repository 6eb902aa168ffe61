/*
 * These tests pin down how a stitch point (CAction) is stored, copied, linked to its properties
 * and reset, and how the element factory creates and publishes what the others rely on. The stream
 * tests put points into a child list holder, write it, read it into a fresh holder and compare
 * values. The linking test works on one point inside a small uniform tree, because its steps build
 * on each other: check, process, set properties, process again, reset. The stream and creation
 * tests hold a factory scope, while the last test creates and destroys the single factory instance
 * itself.
 */
#include "stitch_processor/USP/elements/CAction.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/operands/COperandMap.h"
#include "stitch_processor/USP/supply/CPatternReference.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CAction;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

// A stitch point whose derived values a test sets. No member: it fits the pool blocks.
class DerivedAction : public CAction {
public:
    DerivedAction(float x, float y) : CAction(x, y, true) {}
    // Writes the four inherited members directly and gives them one common value, so a single call
    // changes everything that a stream must leave out.
    void setDerived(float value)
    {
        m_secondFfx = value;
        m_secondFfy = value;
        m_npx = value;
        m_npy = value;
    }
};

using ActionHolder = usptest::ChildListHolder;

// The cast is unchecked, so it holds only for lists filled with stitch points. Callers assert the
// list size first, which keeps a failed read from being indexed.
const CAction& actionAt(const ActionHolder& holder, std::int32_t index)
{
    return static_cast<const CAction&>(*holder.children.at(index));
}

TEST(CAction, EveryStreamFormReadsBackTheStoredValuesOnly)
{
    usptest::ElementFactoryScope scope;
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        ActionHolder written;
        auto* full = new DerivedAction(1.5f, -2.25f);
        // The holder keeps the point alive from here on; the raw pointer stays usable for later
        // changes as long as the holder exists.
        written.children.append(ElementPtr(full));
        full->setFFX(0.5f);
        usptest::setProperty(*full, ParamId::SEW_BREAK_AT_END, true);
        // A stitch point without properties stores none.
        written.children.append(ElementPtr(new CAction(4.0f, 5.0f)));
        // Taken before the derived values change. The second write after setting them to 7 must
        // match it byte for byte, which shows they leave no trace in any form.
        const std::string stream = form.write(written);
        // The derived values are never part of it.
        full->setDerived(7.0f);
        EXPECT_EQ(form.write(written), stream);

        ActionHolder read;
        ASSERT_EQ(form.read(stream, read), SERI::kStreamGood);
        ASSERT_EQ(read.children.size(), 2);
        EXPECT_FLOAT_EQ(actionAt(read, 0).getX(), 1.5f);
        EXPECT_FLOAT_EQ(actionAt(read, 0).getY(), -2.25f);
        EXPECT_FLOAT_EQ(actionAt(read, 0).getFFX(), 0.5f);
        ASSERT_TRUE(actionAt(read, 0).hasProperty(ParamId::SEW_BREAK_AT_END));
        EXPECT_TRUE(actionAt(read, 0)
                        .getProperty(ParamId::SEW_BREAK_AT_END)
                        ->getValue(PARI::CParameter::eTemporaryLayer, true)
                        ->getBool());
        EXPECT_FLOAT_EQ(actionAt(read, 1).getX(), 4.0f);
        EXPECT_FLOAT_EQ(actionAt(read, 1).getY(), 5.0f);
        // A null set, not an empty one: a point stored without properties must not gain a set by
        // being read.
        EXPECT_EQ(actionAt(read, 1).getProperties(), nullptr);

        // A cut stream is refused.
        ActionHolder cut;
        // The integer division keeps the first half, so 101 bytes would leave 50. The read must
        // report this instead of passing off a partial list as good.
        EXPECT_NE(form.read(stream.substr(0, stream.size() / 2), cut), SERI::kStreamGood);
    }
}

TEST(CAction, StoredPointNeedsXAndYButNotFFX)
{
    usptest::ElementFactoryScope scope;
    ActionHolder written;
    auto* action = new CAction(1.0f, 2.0f);
    written.children.append(ElementPtr(action));
    action->setFFX(0.75f);
    const std::string stream = usptest::writeXmlenv(written);
    // Drops the line of the attribute from the document.
    const auto without = [&stream](const char* name) {
        // Each call works on its own copy, so every variant lacks exactly one attribute and the
        // full document stays intact for the next.
        std::string text = stream;
        // The opening bracket matters: searching for "X>" alone would also hit the end of the FFX
        // tag.
        const std::size_t at = text.find(std::string("<") + name + ">");
        EXPECT_NE(at, std::string::npos) << name << text;
        // The count runs from the tag through its line break: a tag at 40 with the break at 52
        // removes 13 characters.
        text.erase(at, text.find('\n', at) + 1 - at);
        return text;
    };
    ActionHolder noFfx;
    ASSERT_EQ(usptest::readXmlenv(without("FFX"), noFfx), SERI::kStreamGood);
    ASSERT_EQ(noFfx.children.size(), 1);
    // The stored value was 0.75, so 0 shows that a missing FFX falls back to the default while the
    // other attributes are still read.
    EXPECT_FLOAT_EQ(actionAt(noFfx, 0).getFFX(), 0.0f);
    EXPECT_FLOAT_EQ(actionAt(noFfx, 0).getY(), 2.0f);

    for (const char* mandatory : {"X", "Y"}) {
        SCOPED_TRACE(mandatory);
        // A new capture for each attribute, so the error text caused by a missing X cannot satisfy
        // the check for Y.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ActionHolder read;
        EXPECT_NE(usptest::readXmlenv(without(mandatory), read), SERI::kStreamGood);
        EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
    }

    // A type the factory does not know fails the read the same way.
    std::string unknown = stream;
    // Replaces every occurrence, so opening and closing tags still agree and only the type name is
    // wrong. Both words have six letters, and the search can resume at the same position because
    // the new word no longer matches.
    for (std::size_t at = unknown.find("Action"); at != std::string::npos; at = unknown.find("Action", at)) {
        unknown.replace(at, 6, "Stitch");
    }
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    ActionHolder read;
    EXPECT_NE(usptest::readXmlenv(unknown, read), SERI::kStreamGood) << unknown;
    EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
}

TEST(CAction, DeepCopyKeepsTheStoredValuesAndPropertiesOnly)
{
    DerivedAction original(1.0f, -1.0f);
    original.setFFX(0.25f);
    original.setTitle("ActionIndex  ");
    original.setDerived(2.0f);
    PARI::ParameterPtr property = usptest::setProperty(original, ParamId::SEW_BREAK_AT_END, true);

    ElementPtr copy = original.makeDeepCopy();
    const auto& copied = static_cast<const CAction&>(*copy);
    EXPECT_FLOAT_EQ(copied.getX(), 1.0f);
    EXPECT_FLOAT_EQ(copied.getY(), -1.0f);
    EXPECT_FLOAT_EQ(copied.getFFX(), 0.25f);
    // Starts non-empty, so the empty result proves that the call overwrote it and that the copy
    // did not take over the title.
    std::string title = "x";
    copied.getTitle(title);
    EXPECT_EQ(title, "");
    EXPECT_FALSE(copied.isGenerated());
    ASSERT_TRUE(copied.hasProperty(ParamId::SEW_BREAK_AT_END));
    // Different pointers mean the property itself was copied, not shared; a later change to one
    // point's setting must not reach the other.
    EXPECT_NE(copied.getProperty(ParamId::SEW_BREAK_AT_END).get(), property.get());
    EXPECT_STREQ(original.getTitle(), "action (const title)");

    EXPECT_EQ(CAction(0.0f, 0.0f).makeDeepCopy()->getProperties(), nullptr);
}

TEST(CAction, LinksItsBalanceAndTensionAndReportsWhenNotProcessed)
{
    usptest::ErrorReportLog errors;
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& action = *usptest::elementAt(tree, 0, 0, 0);

    EXPECT_FALSE(action.checkInitialization());
    // The exact list also proves that the failed check reports once. The count is compared again
    // after processing, when a successful check must add nothing.
    EXPECT_EQ(errors.reports, (std::vector<std::string>{"error 34 -1 Action"}));

    // Without the balance properties it links all the same.
    EXPECT_TRUE(action.process(false, false, false));
    EXPECT_TRUE(action.checkInitialization());
    EXPECT_EQ(errors.reports.size(), 1u);
    EXPECT_TRUE(action.getStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED).isNull());

    usptest::setProperty(action, ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED, true);
    // Set to false on purpose: the output is expected to be linked all the same, so the presence
    // of the property decides, not its value.
    usptest::setProperty(action, ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED, false);
    usptest::setProperty(action, ParamId::SEW_BREAK_AT_END, true);
    usptest::setProperty(action, ParamId::SEW_THREAD_TENSION, 2.0f);
    // Links the properties added since the first call, which had found none.
    EXPECT_TRUE(action.process(true, false, false));
    EXPECT_FALSE(action.getStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED).isNull());
    EXPECT_FALSE(action.getStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED).isNull());
    EXPECT_FALSE(action.getControlInput(ParamId::SEW_BREAK_AT_END).isNull());
    // The comparison is sensitive to order: tension comes first although the break property was
    // set before it, so the set does not follow the order of insertion.
    EXPECT_EQ(action.getControlInputEnterSet(),
              (std::vector<std::int32_t>{ParamId::SEW_THREAD_TENSION, ParamId::SEW_BREAK_AT_END}));

    // Must undo the links and empty the enter set, otherwise a reset point would still refer to
    // inputs from the previous processing.
    EXPECT_TRUE(action.reset(false, false));
    EXPECT_TRUE(action.getStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED).isNull());
    EXPECT_TRUE(action.getControlInput(ParamId::SEW_BREAK_AT_END).isNull());
    EXPECT_TRUE(action.getControlInput(ParamId::SEW_THREAD_TENSION).isNull());
    EXPECT_TRUE(action.getControlInputEnterSet().empty());
}

TEST(CAction, UserSettingsAndExtentReferences)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    auto& action = static_cast<CAction&>(*usptest::elementAt(tree, 0, 0, 0));
    EXPECT_FALSE(action.hasUserSettings());
    PARI::ParameterPtr property = usptest::setProperty(action, ParamId::SEW_BREAK_AT_END, true);
    EXPECT_FALSE(action.hasUserSettings());
    // The user value is false and still counts: having a value in the user layer makes a user
    // setting, whereas the property alone did not.
    property->setUserValue(PARI::VariantPtr(new PARI::CVariant(false)));
    EXPECT_TRUE(action.hasUserSettings());
    EXPECT_FALSE(action.hasExtentReferences());
    EXPECT_FALSE(CAction().hasExtentReferences());
}

TEST(CElementFactory, CreatesTheLevelsAndParameterSetsByTheirExactNames)
{
    usptest::ElementFactoryScope scope;
    struct Case {
        const char* typeName;
        std::int32_t level; // 0: a parameter set, -1: null, -2: an operand map, -3: a pattern reference
    };
    // The near misses in case, trailing blank and empty text show that names are matched exactly,
    // without trimming or folding.
    const Case cases[] = {
        {"Action", AElement::eAction},
        {"Segment", AElement::eSegment},
        {"Pattern", AElement::ePattern},
        {"Combination", AElement::eCombination},
        {"ParameterSet", 0},
        {"action", -1},
        {"Action ", -1},
        {"Stitch", -1},
        {"", -1},
        {"OperandMap", -2},
        {"PatternReference", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        std::unique_ptr<SERI::IComplexType> created = scope.factory->create(c.typeName);
        if (c.level == -1) {
            // Leaves before the checks below, which dereference the created object.
            EXPECT_EQ(created, nullptr);
            continue;
        }
        ASSERT_NE(created, nullptr);
        EXPECT_STREQ(created->getName(), c.typeName);
        if (c.level == -3) {
            // It reads its pattern through the factory.
            auto* reference = dynamic_cast<USP::CPatternReference*>(created.get());
            ASSERT_NE(reference, nullptr);
            // Held by a smart pointer at once, so the target is released even if an assertion ends
            // the test. A target of another type becomes null in the cast and fails the next
            // check.
            const USP::ElementPtr target(dynamic_cast<AElement*>(reference->createTarget()));
            ASSERT_FALSE(target.isNull());
            EXPECT_EQ(target->getType(), AElement::ePattern);
        } else if (c.level == -2) {
            // Its operands are created through the operand factory.
            auto* map = dynamic_cast<USP::COperandMap*>(created.get());
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->getOperandFactory(), scope.factory->getOperandFactory());
            // Needed beside the comparison above, since two null pointers would also be equal.
            EXPECT_NE(map->getOperandFactory(), nullptr);
        } else if (c.level > 0) {
            auto* element = dynamic_cast<AElement*>(created.get());
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->getType(), c.level);
            EXPECT_EQ(element->getChildCount(), 0);
        } else {
            auto* set = dynamic_cast<PARI::CRwParamSet*>(created.get());
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->getCount(), 0);
        }
    }
}

TEST(CElementFactory, PublishesItselfAndItsServicesWhileItLives)
{
    usptest::ErrorReportLog errors;
    usptest::CTestOperandFactory operands;
    // The error log and the operand factory are declared earlier and outlive this instance, which
    // is handed their addresses.
    USP::CElementFactory* factory = USP::CElementFactory::getInstance();
    EXPECT_EQ(AElement::getElementFactory(), factory);
    EXPECT_EQ(USP::CElementVector::getElementFactory(), factory);
    factory->setErrorManager(&errors);
    factory->setOperandFactory(&operands);
    EXPECT_EQ(AElement::getErrorManager(), &errors);
    EXPECT_EQ(AElement::getOperandFactory(), &operands);

    // The local factory pointer must not be used after this call, so the checks go through the
    // static getters. All four must be null, or elements could reach services that no longer
    // exist.
    USP::CElementFactory::destroyInstance();
    EXPECT_EQ(AElement::getElementFactory(), nullptr);
    EXPECT_EQ(AElement::getErrorManager(), nullptr);
    EXPECT_EQ(AElement::getOperandFactory(), nullptr);
    EXPECT_EQ(USP::CElementVector::getElementFactory(), nullptr);
}

} // namespace
