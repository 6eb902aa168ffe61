// The evaluation of the expression network as the machine has it: what each computing node kind
// gives, recomputation only while dirty, changes counted only when the value differs (not-a-number
// counting as equal), dependents notified before the node itself, lazy reads in the logic nodes,
// the stateful kinds, and the cost of an update on a network with many paths.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CDigitalInputPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using pfetest::constant;
using pfetest::digitalInput;
using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::reference;

class ExpressionEvaluation : public pfetest::Network {};

// Records which point's interrupt came, in order.
class Named : public IOPI::IInterruptCB {
public:
    Named(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onInterrupt() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

PFE::CDigitalInputPoint& digitalPoint(PFE::CExpression& expression)
{
    return dynamic_cast<PFE::CDigitalInputPoint&>(expression);
}

TEST_F(ExpressionEvaluation, EachComputingKindGivesItsFunctionOfItsInputs)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* type;
        const char* nameA;
        const char* nameB;
        double a;
        double b;
        double want;
    };
    const Case cases[] = {
        {"Addition", "SummandA", "SummandB", 2.0, 3.5, 5.5},
        {"Substraction", "Minuend", "Subtrahend", 2.0, 3.5, -1.5},
        {"Multiplication", "FactorA", "FactorB", 2.0, 3.5, 7.0},
        {"Division", "Dividend", "Divisor", 7.0, 2.0, 3.5},
        {"Division", "Dividend", "Divisor", 1.0, 0.0, kInf},
        {"Conjunction", "InputA", "InputB", 0.5, -1.0, 1.0},
        {"Conjunction", "InputA", "InputB", 0.0, 1.0, 0.0},
        {"Disjunction", "InputA", "InputB", 0.0, 0.0, 0.0},
        {"Disjunction", "InputA", "InputB", 0.0, -0.1, 1.0},
        {"ALessThanBComparsion", "AValue", "BValue", 1.0, 2.0, 1.0},
        {"AGreaterThanBComparsion", "AValue", "BValue", 1.0, 2.0, 0.0},
        {"AEqualBComparsion", "AValue", "BValue", -0.0, 0.0, 1.0},
        {"AEqualBComparsion", "AValue", "BValue", 2.0, 2.0000001, 0.0},
        {"DigitalToFloatingConversion", "DigitalValue", "Denominator", 50.0, 100.0, 0.5},
        {"FloatingToDigitalConversion", "FloatingValue", "Denominator", 0.26, 100.0, 26.0},
        {"FloatingToDigitalConversion", "FloatingValue", "Denominator", -0.26, 100.0, -26.0},
        {"FloatingToABSignalConversion", "FloatingValue", "Denominator", 0.26, 100.0, 2.0},
        {"FloatingToABSignalConversion", "FloatingValue", "Denominator", -0.26, 100.0, -2.0},
        {"FloatingToABSignalConversion", "FloatingValue", "Denominator", 1.26, 100.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        ASSERT_TRUE(load(node("N", c.type, "", inputItem(c.nameA, c.a) + inputItem(c.nameB, c.b))));
        EXPECT_EQ(at("N").getValue(), c.want);
    }

    struct Single {
        double input;
        double want;
    };
    for (const Single& c : {Single{0.5, 0.0}, Single{-0.0, 1.0}, Single{0.0, 1.0}}) {
        SCOPED_TRACE("Negation " + std::to_string(c.input));
        ASSERT_TRUE(load(node("N", "Negation", "", inputItem("Input", c.input))));
        EXPECT_EQ(at("N").getValue(), c.want);
    }
}

TEST_F(ExpressionEvaluation, ZeroByZeroLeavesTheCachedValueAndReportsNoChange)
{
    ASSERT_TRUE(load(node("Div", "Division", "", inputItem("Dividend", 6.0) + inputItem("Divisor", 3.0)) +
                     digitalInput("Watch", "diWatch", "Div")));
    EXPECT_EQ(at("Div").getValue(), 2.0);
    pfetest::Interrupts interrupts;
    digitalPoint(at("Watch")).setInterruptCB(&interrupts);

    set("Div.Dividend", 0.0);
    EXPECT_EQ(at("Div").getValue(), 0.0);
    EXPECT_EQ(interrupts.count(), 1);

    set("Div.Divisor", 0.0); // 0/0: not a number
    EXPECT_EQ(at("Div").getLastValue(), 0.0);
    EXPECT_EQ(interrupts.count(), 1) << "not-a-number counts as equal: no change reported";

    set("Div.Dividend", 6.0); // 6/0
    EXPECT_EQ(at("Div").getLastValue(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(interrupts.count(), 2);
}

TEST_F(ExpressionEvaluation, DependentsAreNotifiedBeforeTheNodeAndAnUnchangedValueStopsPropagation)
{
    ASSERT_TRUE(load(inputItem("In", 0.0) + digitalInput("Near", "diNear", "In") +
                     digitalInput("Far", "diFar", "Near") +
                     node("Above", "AGreaterThanBComparsion", "", reference("AValue", "In") + constant("BValue", 5.0)) +
                     digitalInput("Gate", "diGate", "Above")));
    std::vector<std::string> log;
    Named near(log, "Near");
    Named far(log, "Far");
    Named gate(log, "Gate");
    digitalPoint(at("Near")).setInterruptCB(&near);
    digitalPoint(at("Far")).setInterruptCB(&far);
    digitalPoint(at("Gate")).setInterruptCB(&gate);

    set("In", 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"Far", "Near"})) << "the comparison stayed 0: Gate hears nothing";
    log.clear();
    set("In", 2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"Far", "Near"}));
    log.clear();
    set("In", 6.0);
    // In's dependents stand in the order they were connected: top-level nodes in name order, so
    // the comparison's reference ("Above") before Near's.
    EXPECT_EQ(log, (std::vector<std::string>{"Gate", "Far", "Near"}));

    // Nothing changes when the same value is set again; every mark is cleared afterwards.
    log.clear();
    set("In", 6.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(at("Far").isDirty());
    EXPECT_FALSE(at("Above").isDirty());
}

TEST_F(ExpressionEvaluation, InitialisationLeavesNodesDirtyAndLogicNodesReadOnlyWhatTheyNeed)
{
    ASSERT_TRUE(load(node("Cond", "Condition", "",
                          inputItem("Condition", 0.0) +
                              node("TrueValue", "Addition", "", constant("SummandA", 1.0) + constant("SummandB", 2.0)) +
                              constant("FalseValue", 7.0)) +
                     node("And", "Conjunction", "", inputItem("InputA", 0.0) + constant("InputB", 1.0)) +
                     node("Or", "Disjunction", "", inputItem("InputA", 1.0) + constant("InputB", 0.0))));
    // Every node took its initial value and still has to be computed.
    EXPECT_EQ(at("Cond").getLastValue(), 7.0);
    EXPECT_EQ(at("Cond.TrueValue").getLastValue(), 3.0);
    EXPECT_TRUE(at("Cond").isDirty());
    EXPECT_TRUE(at("Cond.TrueValue").isDirty());

    EXPECT_EQ(at("Cond").getValue(), 7.0);
    EXPECT_FALSE(at("Cond.FalseValue").isDirty());
    EXPECT_TRUE(at("Cond.TrueValue").isDirty()) << "the branch not taken is not read";

    EXPECT_EQ(at("And").getValue(), 0.0);
    EXPECT_TRUE(at("And.InputB").isDirty()) << "a false InputA decides the conjunction";
    EXPECT_EQ(at("Or").getValue(), 1.0);
    EXPECT_TRUE(at("Or.InputB").isDirty()) << "a true InputA decides the disjunction";
}

TEST_F(ExpressionEvaluation, DFlipflopSetsResetsAndTakesTheDataOnARisingClockFromExactlyZero)
{
    ASSERT_TRUE(load(node("F", "DFlipflop", "",
                          inputItem("InputClock", 0.0) + inputItem("InputData", 5.0) + inputItem("InputNotReset", 1.0) +
                              inputItem("InputNotSet", 1.0))));
    PFE::CExpression& flipflop = at("F");
    EXPECT_EQ(flipflop.getValue(), 0.0);
    set("F.InputClock", 1.0);
    EXPECT_EQ(flipflop.getValue(), 5.0) << "0 -> 1 copies InputData, not normalised";
    set("F.InputData", 3.0);
    set("F.InputClock", 0.5);
    set("F.InputClock", 1.0);
    EXPECT_EQ(flipflop.getValue(), 5.0) << "0.5 -> 1 is no rising edge";
    set("F.InputNotReset", 0.0);
    EXPECT_EQ(flipflop.getValue(), 0.0);
    set("F.InputNotSet", 0.0);
    EXPECT_EQ(flipflop.getValue(), 1.0) << "set wins over reset";
}

TEST_F(ExpressionEvaluation, AnUpdateVisitsEachNodeOnceHoweverManyPathsLeadThere)
{
    // A chain of diamonds: 2^18 paths from the input to the end. Preparing walks every path once
    // (as the machine initialises), but each of the many updates after it must stay linear.
    constexpr int kLevels = 18;
    std::string entries = inputItem("D0", 0.0);
    for (int level = 1; level <= kLevels; ++level) {
        const std::string previous = "D" + std::to_string(level - 1);
        entries += node("D" + std::to_string(level), "Addition", "",
                        reference("SummandA", previous) + reference("SummandB", previous));
    }
    ASSERT_TRUE(load(entries));
    const std::string last = "D" + std::to_string(kLevels);
    for (int value = 1; value <= 2000; ++value) {
        set("D0", value);
    }
    EXPECT_EQ(at(last).getValue(), 2000.0 * (1 << kLevels));
}

} // namespace
