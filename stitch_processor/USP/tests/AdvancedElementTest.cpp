/*
 * Builds small element trees of combination, pattern, segment and action, changes them, and
 * compares titles, counts, pointers and reference counts with what the tree should then hold. The
 * life-cycle tests swap in levels that log each hook call, so a walk's order and its stopping
 * point can be read from one shared log. The same file checks CElementVector, the container for
 * children of one level, including its stored form. The trace level and the element factory
 * outlast a single test, so the tests that set them undo this at their end. Misuse that ends the
 * process is checked with death tests.
 */
#include "stitch_processor/USP/elements/AAdvancedElement.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/CRepeatConditionCompared.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CElementVector;
using USP::ElementPtr;
using USP::OperandPtr;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

// A segment whose repeat condition, scaler Y and end point a test sets. It adds no member, so
// it fits the segment's pool blocks.
class ConditionedSegment : public USP::CSegment {
public:
    void setCondition(const USP::RepeatConditionPtr& condition) { m_repeatCondition = condition; }
    void setScalerY(const OperandPtr& scaler) { m_scalerY = scaler; }
    // Only y changes; x of the end point keeps the value it already had.
    void setEndY(float y) { m_endPoint.y = y; }
};

// The titles of the elements, in order.
std::vector<std::string> titlesOf(const CElementVector& elements)
{
    std::vector<std::string> titles;
    for (const AElement* element : elements) {
        std::string title;
        element->getTitle(title);
        titles.push_back(title);
    }
    return titles;
}

// The returned handle is the one holder of the new pattern, so a test that keeps it in a variable
// reads a count of 1 until something else takes a reference.
ElementPtr titledPattern(const char* title)
{
    return ElementPtr(new USP::CPattern(0.0f, 0.0f, title));
}

TEST(AAdvancedElement, AddChildSetsTheParentAndAppends)
{
    ElementPtr combination(new USP::CCombination);
    ElementPtr first = titledPattern("A");
    combination->addChild(first);
    combination->addChild(titledPattern("B"));
    // A null handle is ignored, which is why the count below is 2 after three calls.
    combination->addChild(ElementPtr());
    EXPECT_EQ(combination->getChildCount(), 2);
    EXPECT_EQ(first->getParent(), combination.get());
    // One reference is the local handle, the other the entry in the combination's child list.
    EXPECT_EQ(first->getRefCount(), 2);
    EXPECT_EQ(titlesOf(*combination->getChildren()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(combination->getChildIndex(first.get()), 0);
    EXPECT_EQ(combination->getChildIndex(nullptr), -1);
    EXPECT_EQ(combination->getChild(1)->getParent(), combination.get());
    // Index 2 equals the child count and -1 lies below the range; both give a null handle instead
    // of stopping the process.
    EXPECT_TRUE(combination->getChild(2).isNull());
    EXPECT_TRUE(combination->getChild(-1).isNull());
}

TEST(AAdvancedElement, InsertChildAtTheCountAppendsAndAboveItChangesNothing)
{
    ElementPtr combination(new USP::CCombination);
    combination->addChild(titledPattern("A"));
    combination->insertChild(titledPattern("Z"), 0);
    // Z and A are held by now, so 2 is the child count, the highest position that insertChild
    // still takes.
    combination->insertChild(titledPattern("B"), 2);
    ElementPtr beyond = titledPattern("C");
    // Three children are held, so 4 would leave a gap. The call is refused as a whole: no entry,
    // no parent link and no extra reference on the element.
    combination->insertChild(beyond, 4);
    EXPECT_EQ(titlesOf(*combination->getChildren()), (std::vector<std::string>{"Z", "A", "B"}));
    EXPECT_EQ(beyond->getParent(), nullptr);
    EXPECT_EQ(beyond->getRefCount(), 1);
}

TEST(AAdvancedElement, RemoveChildTakesOnlyADirectChild)
{
    ElementPtr tree = usptest::makeUniformTree(2, 1, 1);
    ElementPtr grandChild(elementAt(tree, 0, 0));
    // None of the next three arguments is a direct child: a segment one level too deep, null, and
    // the element itself. Each call must leave the list and the grandchild's parent link as they
    // are.
    tree->removeChild(grandChild.get());
    tree->removeChild(nullptr);
    tree->removeChild(tree.get());
    EXPECT_EQ(tree->getChildCount(), 2);
    EXPECT_EQ(grandChild->getParent(), elementAt(tree, 0));

    // This handle keeps the pattern alive past its removal. The count of 1 afterwards shows that
    // the tree gave up its own reference.
    ElementPtr pattern(elementAt(tree, 0));
    tree->removeChild(pattern.get());
    EXPECT_EQ(tree->getChildCount(), 1);
    EXPECT_EQ(pattern->getParent(), nullptr);
    EXPECT_EQ(pattern->getRefCount(), 1);
}

TEST(AAdvancedElement, ChildrenLetGoOfTheirParentWhenItLetsGoOfThem)
{
    // Under AddressSanitizer with poisoned pool blocks, a read of a freed parent is reported.
    ElementPtr tree = usptest::makeUniformTree(2, 1, 1);
    // Without this second holder the pattern could be freed by clearChildren, and its parent link
    // could no longer be read.
    ElementPtr kept(elementAt(tree, 1));
    tree->clearChildren();
    EXPECT_EQ(tree->getChildCount(), 0);
    EXPECT_EQ(kept->getParent(), nullptr);

    ElementPtr other = usptest::makeUniformTree(1, 1, 1);
    ElementPtr segment(elementAt(other, 0, 0));
    // Adopted by another pattern meanwhile: that link stays when the first parent goes.
    kept->addChild(segment);
    // Dropping the handle frees the first tree, whose pattern still lists the segment as a child.
    // On its way out, that pattern may clear a child's parent link only where the link still
    // points to itself.
    other = ElementPtr();
    EXPECT_EQ(segment->getParent(), kept.get());
    std::int32_t pattern = 0;
    std::int32_t segmentNumber = 0;
    std::int32_t action = 0;
    // kept has no parent since clearChildren, yet the numbers can still be found, with kept
    // counting as pattern 1.
    EXPECT_TRUE(segment->getElementNumbers(pattern, segmentNumber, action));
    EXPECT_EQ(pattern, 1);
}

TEST(AAdvancedElement, CountsAndCollectsOverTheSubtree)
{
    ElementPtr tree = usptest::makeUniformTree(2, 3, 4);
    // 2 patterns, 2 * 3 segments and 2 * 3 * 4 actions make 2 + 6 + 24 = 32; the root does not
    // count itself.
    EXPECT_EQ(tree->getDescendantCount(), 32);
    // 3 segments plus 3 * 4 actions, again without the pattern itself.
    EXPECT_EQ(elementAt(tree, 1)->getDescendantCount(), 15);
    CElementVector actions;
    // Actions arrive segment by segment in child order, so action 3 of segment 2 lands at 2 * 4 +
    // 3 = 11, the last entry.
    elementAt(tree, 1)->collectActions(actions);
    ASSERT_EQ(actions.size(), 12);
    EXPECT_EQ(actions.at(0), elementAt(tree, 1, 0, 0));
    EXPECT_EQ(actions.at(11), elementAt(tree, 1, 2, 3));

    AElement* first = elementAt(tree, 0);
    // The search covers the element itself and its direct children. A segment asked for at the
    // combination lies one level too deep and gives null.
    EXPECT_EQ(tree->findChild(first), first);
    EXPECT_EQ(tree->findChild(tree.get()), tree.get());
    EXPECT_EQ(tree->findChild(elementAt(tree, 0, 0)), nullptr);
}

TEST(AAdvancedElement, DeepCopyHasItsOwnPropertiesAndChildren)
{
    // The inner lists hold the x values, the y values and the FF values of a segment's actions,
    // then its title. The first action therefore has x 1, y 3 and FF x 0.5.
    ElementPtr tree = usptest::makeTree({{{{{1.0f, 2.0f}, {3.0f, 4.0f}, {0.5f}, "S"}}, "P"}});
    AElement& pattern = *elementAt(tree, 0);
    PARI::ParameterPtr speed = usptest::setProperty(pattern, ParamId::SEW_MAX_SPEED, std::int32_t{700});
    // A property on the second action, two levels below the copied pattern, shows later that
    // properties are copied at depth too.
    usptest::setProperty(*elementAt(tree, 0, 0, 1), ParamId::SEW_MAX_SPEED, std::int32_t{300});

    ElementPtr copy = pattern.makeDeepCopy();
    // The copy is a root of its own, although the pattern it came from sits in a combination.
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_STREQ(copy->getTitle(), "P");
    ASSERT_EQ(copy->getDescendantCount(), 3);
    // The property must be another object than the original's; with a shared one, a change in the
    // copy would also alter the source.
    EXPECT_NE(copy->getProperty(ParamId::SEW_MAX_SPEED).get(), speed.get());
    AElement* copiedSegment = copy->getChild(0).get();
    EXPECT_NE(copiedSegment, elementAt(tree, 0, 0));
    EXPECT_EQ(copiedSegment->getParent(), copy.get());
    EXPECT_STREQ(copiedSegment->getTitle(), "S");
    const AElement* copiedAction = copiedSegment->getChild(0).get();
    EXPECT_EQ(copiedAction->getX(), 1.0f);
    EXPECT_EQ(copiedAction->getY(), 3.0f);
    EXPECT_EQ(copiedAction->getFFX(), 0.5f);
    EXPECT_EQ(copiedSegment->getChild(1)->getPropertyCount(), 1);
}

TEST(AAdvancedElement, ReverseChildrenReachesEveryLevelWhenRecursive)
{
    ElementPtr tree =
        usptest::makeTree({{{{{1.0f, 2.0f}, {0.0f, 0.0f}, {}, "S0"}, {{3.0f}, {0.0f}, {}, "S1"}}, "P0"}, {{}, "P1"}});
    // Only the order of the patterns turns. P0 moves to index 1 and its segments stay S0, S1.
    tree->reverseChildren(false);
    EXPECT_EQ(titlesOf(*tree->getChildren()), (std::vector<std::string>{"P1", "P0"}));
    EXPECT_EQ(titlesOf(*elementAt(tree, 1)->getChildren()), (std::vector<std::string>{"S0", "S1"}));
    // The recursive call also turns the top level again, so P0 is back at index 0. Its segments
    // become S1, S0, and the actions of S0 swap their x values from 1, 2 to 2, 1, which the last
    // check reads.
    tree->reverseChildren(true);
    EXPECT_EQ(titlesOf(*elementAt(tree, 0)->getChildren()), (std::vector<std::string>{"S1", "S0"}));
    EXPECT_EQ(elementAt(tree, 0, 1, 0)->getX(), 2.0f);
}

TEST(AAdvancedElement, InitializeLinksRestoresTheParentsAndNotifierReachesEveryone)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    AElement* action = elementAt(tree, 0, 0, 1);
    // Two links are cut, on different levels. getRoot reaches the tree from the action only if
    // initializeLinks repairs both, so one that stopped at the direct children would fail here.
    action->setParent(nullptr);
    elementAt(tree, 0)->setParent(nullptr);
    tree->initializeLinks();
    EXPECT_EQ(action->getRoot(), tree.get());

    usptest::CRecordingNotifier notifier;
    tree->setParameterNotifier(&notifier);
    CElementVector actions;
    tree->collectActions(actions);
    // Checking the count first keeps the loop below from passing on an empty vector.
    ASSERT_EQ(actions.size(), 2);
    for (const AElement* element : actions) {
        EXPECT_EQ(element->getParameterNotifier(), &notifier);
    }
    EXPECT_EQ(elementAt(tree, 0, 0)->getParameterNotifier(), &notifier);
}

TEST(AAdvancedElement, WithoutRepeatConditionNothingRepeats)
{
    // The base class message looked for at the end is written at Info, so this level has to be on
    // before the calls are made.
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& segment = *elementAt(tree, 0, 0);
    EXPECT_FALSE(segment.isRepeatable());
    EXPECT_FALSE(segment.isRepeatPending());
    EXPECT_FALSE(segment.isRepeatRequired());
    EXPECT_TRUE(segment.getMyRepeatCondition().isNull());
    // With no condition set, both calls must simply return.
    segment.resetRepeatCondition();
    segment.updateRepeatRemainder();
    segment.dumpProperties();
    // This text is taken before the action is asked, so the last check reads the capture afresh
    // instead of reusing it.
    const std::string text = capture.text();
    EXPECT_NE(text.find("  Properties for SEGMENT"), std::string::npos) << text;
    EXPECT_NE(text.find("  repeatable: no"), std::string::npos) << text;
    EXPECT_NE(text.find("  repeat pending: no"), std::string::npos) << text;
    // An action has no condition at all and says so at Info.
    EXPECT_TRUE(elementAt(tree, 0, 0, 0)->getMyRepeatCondition().isNull());
    EXPECT_NE(capture.text().find("AElement::getMyRepeatCondition()  base class does nothing"), std::string::npos);
    USP::g_trace.resetLevel();
}

TEST(AAdvancedElement, RepeatConditionDecidesWithTheScaledEndStep)
{
    // The raw pointer gives access to the setters of the derived class, while held owns the
    // segment.
    auto* segment = new ConditionedSegment;
    ElementPtr held(segment);
    PARI::ParameterPtr current = usptest::makeParameter(4, 9.5f);
    // The condition reads the parameter through a link, so the change to current further down
    // takes effect without setting a new condition.
    segment->setCondition(new USP::CRepeatConditionCompared(new USP::CControlLink(current), usptest::fixed(10.0),
                                                            usptest::fixed(1.0), "COMPARE"));
    EXPECT_TRUE(segment->isRepeatable());
    EXPECT_FALSE(segment->isRepeatPending());
    // Without scaler Y the step is 0: 9.5 stays below 10, so another pass is needed.
    segment->setEndY(0.25f);
    EXPECT_TRUE(segment->isRepeatRequired());
    // Scaled by 2, the end step reaches 10.
    segment->setScalerY(usptest::fixed(2.0));
    // The step is now 0.25 * 2 = 0.5, and 9.5 + 0.5 is no longer below 10.
    EXPECT_FALSE(segment->isRepeatRequired());
    // A scaler without value counts as 0.
    segment->setScalerY(OperandPtr(new usptest::CNoValue));
    // The step falls back to 0.25 * 0 = 0, so 9.5 stays below 10 as it did without a scaler.
    EXPECT_TRUE(segment->isRepeatRequired());

    // The current value itself now reaches 10. The repeat turns pending, and even with a step of 0
    // no further pass is required.
    current->setTempValue(10.0f);
    EXPECT_TRUE(segment->isRepeatPending());
    EXPECT_FALSE(segment->isRepeatRequired());
}

TEST(AAdvancedElement, ReverseYIsRefusedOnlyByTheReverseIdsReadingTrue)
{
    struct Case {
        const char* what;
        std::int32_t linkedId; // 0: no state output
        bool value;
        std::int32_t askedId;
        bool allowed;
    };
    // The last case links and asks the same id with a true output and is still allowed, because
    // SEW_MAX_SPEED is not one of the two reverse ids.
    const Case cases[] = {
        {"permanent, true", ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, true,
         ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, false},
        {"temporary, true", ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, true,
         ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, false},
        {"permanent, false", ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, false,
         ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, true},
        {"no link", 0, true, ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, true},
        {"another id", ParamId::SEW_MAX_SPEED, true, ParamId::SEW_MAX_SPEED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        if (c.linkedId != 0) {
            // The output hangs on the combination while the segment two levels below is asked, so
            // the refused cases pass only if the lookup reaches up the tree.
            tree->addStateOutput(c.linkedId, new USP::CControlLink(usptest::makeParameter(
                                                 static_cast<std::uint16_t>(c.linkedId), c.value)));
        }
        auto& segment = static_cast<USP::AAdvancedElement&>(*elementAt(tree, 0, 0));
        EXPECT_EQ(segment.isReverseYAllowed(c.askedId), c.allowed);
    }
}

// A level that logs its life-cycle steps as "title:step" and fails them while it holds the
// failing property. It adds no member, so it fits its level's pool blocks.
constexpr std::uint16_t kFailId = 127; // SEW_ACTION_SKIP

std::vector<std::string>& lifeCycleLog()
{
    // The log is created on first use and then lives to the end of the program, so entries stay
    // until a test clears them.
    static std::vector<std::string> log;
    return log;
}

// Overrides the hooks that the tree walks call on each element, so a walk leaves its trail in the
// log. Setting kFailId on one element makes that element's steps fail without touching the others.
template <class Level>
class Logged : public Level {
public:
    explicit Logged(const char* title) : Level(0.0f, 0.0f, title) {}

    bool linkProperties() override { return step("link"); }
    // Has no result to give back, so an element that holds the failing property still logs its
    // unlink and cannot stop a walk with it.
    void unlinkProperties() override { step("unlink"); }
    bool rewindSelf() override { return step("rewind"); }
    bool checkConsistency() override { return step("consistent"); }
    bool checkInitialization() override { return step("initialised"); }

private:
    bool step(const char* what)
    {
        std::string title;
        // Level is a template parameter, so inherited members are found only when named through
        // this.
        this->getTitle(title);
        // Logged before the outcome is decided; the failing step is therefore itself in the log,
        // such as "B:link" as the last entry of a stopped walk.
        lifeCycleLog().push_back(title + ":" + what);
        return !this->hasProperty(kFailId);
    }
};

// A combination of the logged patterns A, B and C, each with one logged segment "a", "b", "c".
ElementPtr loggedTree()
{
    // A plain combination, not a logged one, so the root never shows up in the expected logs.
    ElementPtr combination(new USP::CCombination);
    for (const char* title : {"A", "B", "C"}) {
        ElementPtr pattern(new Logged<USP::CPattern>(title));
        // Turns the capital into its small letter: 'B' - 'A' is 1, and 1 + 'a' is 'b'.
        std::string segmentTitle(1, static_cast<char>(title[0] - 'A' + 'a'));
        pattern->addChild(new Logged<USP::CSegment>(segmentTitle.c_str()));
        combination->addChild(pattern);
    }
    // The log outlives a test, so it is emptied here whichever test ran before.
    lifeCycleLog().clear();
    return combination;
}

TEST(AAdvancedElement, ProcessStopsAtTheFirstFailureAndLaterLinksOnlyWhatIsLeft)
{
    ElementPtr tree = loggedTree();
    PARI::ParameterPtr failing = usptest::setProperty(*elementAt(tree, 1), kFailId, true);
    // Walks parent before children. B fails in its link step, so neither its segment b nor pattern
    // C is reached, while A and a are complete.
    EXPECT_FALSE(tree->process(false, true, false));
    EXPECT_EQ(lifeCycleLog(),
              (std::vector<std::string>{"A:unlink", "A:link", "a:unlink", "a:link", "B:unlink", "B:link"}));
    EXPECT_TRUE(elementAt(tree, 0)->isProcessed());
    EXPECT_FALSE(elementAt(tree, 1)->isProcessed());
    EXPECT_FALSE(elementAt(tree, 2)->isProcessed());

    elementAt(tree, 1)->removeProperty(kFailId);
    lifeCycleLog().clear();
    // A still counts as processed and is passed over together with its segment. The walk resumes
    // with B and goes on to C.
    EXPECT_TRUE(tree->process(false, true, false));
    EXPECT_EQ(lifeCycleLog(), (std::vector<std::string>{"B:unlink", "B:link", "b:unlink", "b:link", "C:unlink",
                                                        "C:link", "c:unlink", "c:link"}));

    // Forced, children first: every segment before its pattern.
    lifeCycleLog().clear();
    // C was processed a moment ago, so only the forced call makes its steps run again.
    EXPECT_TRUE(elementAt(tree, 2)->process(true, true, true));
    EXPECT_EQ(lifeCycleLog(), (std::vector<std::string>{"c:unlink", "c:link", "C:unlink", "C:link"}));
}

TEST(AAdvancedElement, ResetAndRewindVisitEveryElementInTheOrderAsked)
{
    ElementPtr tree = loggedTree();
    // The tree has to be processed first, otherwise the cleared flags after the reset below would
    // prove nothing.
    ASSERT_TRUE(tree->process(false, true, false));
    usptest::setProperty(*elementAt(tree, 0, 0), kFailId, true);

    lifeCycleLog().clear();
    // The first element visited, segment a, fails. The result is false, yet the walk goes on
    // through C.
    EXPECT_FALSE(tree->rewind(true, true));
    EXPECT_EQ(lifeCycleLog(),
              (std::vector<std::string>{"a:rewind", "A:rewind", "b:rewind", "B:rewind", "c:rewind", "C:rewind"}));

    lifeCycleLog().clear();
    // Segment a still holds the failing property, but unlinking reports no failure, so the reset
    // succeeds and clears the processed state.
    EXPECT_TRUE(tree->reset(true, false));
    EXPECT_EQ(lifeCycleLog(),
              (std::vector<std::string>{"A:unlink", "a:unlink", "B:unlink", "b:unlink", "C:unlink", "c:unlink"}));
    EXPECT_FALSE(tree->isProcessed());
    EXPECT_FALSE(elementAt(tree, 2)->isProcessed());

    // Not recursive: the element alone.
    lifeCycleLog().clear();
    EXPECT_TRUE(elementAt(tree, 1)->rewind(false, false));
    EXPECT_EQ(lifeCycleLog(), (std::vector<std::string>{"B:rewind"}));
}

TEST(AAdvancedElement, ConsistencyCheckStopsAtTheFirstFailureWhileInitialisationVisitsAll)
{
    ElementPtr tree = loggedTree();
    usptest::setProperty(*elementAt(tree, 1), kFailId, true);
    // Parent first, and B fails: its segment b and all of C are left out.
    EXPECT_FALSE(tree->checkConsistencyTree(true, false));
    EXPECT_EQ(lifeCycleLog(), (std::vector<std::string>{"A:consistent", "a:consistent", "B:consistent"}));

    lifeCycleLog().clear();
    // The same failure at B turns the result to false, but here b, B and C are still visited.
    EXPECT_FALSE(tree->checkInitializationTree(true, true));
    EXPECT_EQ(lifeCycleLog(), (std::vector<std::string>{"a:initialised", "A:initialised", "b:initialised",
                                                        "B:initialised", "c:initialised", "C:initialised"}));
}

TEST(CElementVector, AdmitsOneLevelAndHoldsAReferencePerEntry)
{
    CElementVector vector;
    ElementPtr a = titledPattern("A");
    ElementPtr action(new USP::CAction);
    // Null has no level and is refused even by an empty vector, which would take any of the real
    // levels, here an action.
    EXPECT_FALSE(vector.acceptsLevel(nullptr));
    EXPECT_TRUE(vector.acceptsLevel(action.get()));
    EXPECT_FALSE(vector.isHomogeneous());
    EXPECT_EQ(vector.getFirstType(), 0);
    // The first entry fixes the level. After pattern A, the action and the null handle are dropped
    // without a message, and the action's count stays at 1.
    vector.append(a);
    vector.append(action);
    vector.append(ElementPtr());
    EXPECT_EQ(vector.size(), 1);
    EXPECT_EQ(action->getRefCount(), 1);
    EXPECT_EQ(a->getRefCount(), 2);
    EXPECT_TRUE(vector.isHomogeneous());
    EXPECT_EQ(vector.getFirstType(), AElement::ePattern);

    // With one entry held, the positions 0 and 1 are open, so 2 and -1 change nothing. The
    // temporary handle lives to the end of each call and keeps the raw pointer valid that long.
    vector.insert(titledPattern("B").get(), 2);
    vector.insert(titledPattern("C").get(), -1);
    EXPECT_EQ(vector.size(), 1);
    ElementPtr b = titledPattern("B");
    vector.insert(b.get(), 0);
    EXPECT_EQ(titlesOf(vector), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(vector.indexOf(a.get()), 1);
    EXPECT_EQ(vector.indexOf(nullptr), -1);
    EXPECT_EQ(vector.at(-1), nullptr);
    EXPECT_EQ(vector.at(2), nullptr);
    EXPECT_EQ(vector.find(action.get()), nullptr);

    CElementVector copy(vector);
    // The local handle, the vector and its copy each hold one reference; the element itself is
    // shared, not duplicated.
    EXPECT_EQ(a->getRefCount(), 3);
    vector.remove(a.get());
    // The second removal finds nothing. If it released anyway, the count would drop to 1 instead
    // of staying at 2.
    vector.remove(a.get());
    EXPECT_EQ(a->getRefCount(), 2);
    vector.clear();
    EXPECT_TRUE(vector.isEmpty());
    // What is left are the local handle and the copy; clearing the vector does not reach into the
    // copy.
    EXPECT_EQ(b->getRefCount(), 2);
}

TEST(CElementVector, ToggleRemovesWhatItHoldsAndAppendsTheRest)
{
    ElementPtr a = titledPattern("A");
    ElementPtr b = titledPattern("B");
    ElementPtr c = titledPattern("C");
    CElementVector selection;
    selection.append(b);
    selection.append(c);
    CElementVector toggled;
    toggled.append(a);
    toggled.append(b);
    // The selection is B, C. A is not held and goes to the end, B is held and goes out, which
    // leaves C, A.
    selection.toggle(toggled);
    EXPECT_EQ(titlesOf(selection), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(b->getRefCount(), 2);
    // Held by the local handle, toggled and now selection as well.
    EXPECT_EQ(a->getRefCount(), 3);
    // The list is argument and target at once, so it changes while it is being read. Every entry
    // is held, so all of them must go out.
    selection.toggle(selection);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(a->getRefCount(), 2);
}

// Creates seed elements by type name.
class SeedFactory : public USP::IElementFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "Action") == 0) {
            return std::make_unique<USP::CAction>();
        }
        if (std::strcmp(typeName, "Pattern") == 0) {
            return std::make_unique<USP::CPattern>();
        }
        // Any type name but the two above gives no element.
        return nullptr;
    }
};

TEST(CElementVector, StoredAsChildCollectionAndReadWithAReferencePerElement)
{
    SeedFactory factory;
    // The factory is set for the class, not for one vector, and it is a local object here. It has
    // to be taken out again before it goes out of scope.
    CElementVector::setElementFactory(&factory);
    usptest::ChildListHolder stored;
    stored.children.append(titledPattern("A"));
    stored.children.append(titledPattern("B"));
    const std::string text = usptest::writeXmlenv(stored);
    EXPECT_NE(text.find("Child"), std::string::npos) << text;
    EXPECT_NE(text.find("Pattern"), std::string::npos) << text;

    usptest::ChildListHolder read;
    // An action already in the list would keep patterns out by its level, so the read must empty
    // the list before it adds the stored elements.
    read.children.append(ElementPtr(new USP::CAction));
    ASSERT_EQ(usptest::readXmlenv(text, read), SERI::kStreamGood) << text;
    ASSERT_EQ(read.children.size(), 2);
    EXPECT_EQ(read.children.getFirstType(), AElement::ePattern);
    // The list is the sole holder; a count of 2 would mean that a reference from creating the
    // element was left over.
    EXPECT_EQ(read.children.at(0)->getRefCount(), 1);
    EXPECT_EQ(read.children.at(1)->getRefCount(), 1);
    CElementVector::setElementFactory(nullptr);
}

TEST(CElementVectorDeathTest, MisuseStops)
{
    EXPECT_EXIT(
        {
            CElementVector vector;
            vector.assign(vector);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
    // Writes a holder to which no child was appended.
    EXPECT_EXIT(
        {
            usptest::ChildListHolder holder;
            usptest::writeXmlenv(holder);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
    // The expected text is a regular expression, hence the escaped parentheses. It is matched
    // against stderr, so the trace is sent there for this call.
    EXPECT_EXIT(usptest::traceOnStderr([] { CElementVector().setObjectId(1); }),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CElementVector::setObjectId\\(\\)  die ObjectID wird anscheinend nicht");
}

TEST(AAdvancedElementDeathTest, AChildOfTheWrongLevelStops)
{
    // Each statement below runs in a child process of its own, so one combination serves all three
    // and stays empty here. The vector's append drops a wrong level silently, whereas addChild and
    // insertChild stop.
    ElementPtr combination(new USP::CCombination);
    EXPECT_EXIT(combination->addChild(new USP::CSegment), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed");
    EXPECT_EXIT(combination->insertChild(new USP::CAction, 0), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed");
    EXPECT_EXIT(combination->addChild(new USP::CCombination), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed");
}

} // namespace
