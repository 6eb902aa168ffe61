/*
 * Checks the arithmetic, comparison and conditional operands: their identity data, the value each
 * computes, how they keep their operand list, and their copied and stored forms. The operations
 * are put together as small expression trees over fixed values and mostly evaluated through
 * resultOf, which turns a value or its absence into text. Reference counts and the number of live
 * CFixedValue objects show who owns an operand and when it is freed. Reading a stored operation
 * creates its children through a factory, which therefore has to be set on the receiving operand
 * first.
 */
#include "stitch_processor/USP/operands/CArithmeticOperation.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CBiggerOperation.h"
#include "stitch_processor/USP/operands/CBiggerOrEqualOperation.h"
#include "stitch_processor/USP/operands/CConditionalOperation.h"
#include "stitch_processor/USP/operands/CDifferenceOperation.h"
#include "stitch_processor/USP/operands/CDivisionOperation.h"
#include "stitch_processor/USP/operands/CEqualOperation.h"
#include "stitch_processor/USP/operands/CNegativeOperation.h"
#include "stitch_processor/USP/operands/CProductOperation.h"
#include "stitch_processor/USP/operands/CSmallerOperation.h"
#include "stitch_processor/USP/operands/CSmallerOrEqualOperation.h"
#include "stitch_processor/USP/operands/CSumOperation.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using USP::OperandPtr;
using usptest::fixed;

// The value of an operation, or "none" when it gives none.
std::string resultOf(const OperandPtr& operation)
{
    // A start value that no case yields, so an operation that reports no value but still writes to
    // the destination is told apart from one that leaves it alone.
    double value = -12345.0;
    if (!operation->getValue(&value)) {
        return value == -12345.0 ? "none" : "none, destination written";
    }
    // Gives six decimals, so the expected values go through the same function and smaller
    // differences do not show.
    return std::to_string(value);
}

TEST(ArithmeticOperation, EachClassKeepsItsNameCodeCountAndDescription)
{
    // Each row gives the object, its type name, type code, allowed operand count and description.
    // The name also appears in the stored form, so changing it would change the stored text as
    // well.
    const usptest::OperandIdentity cases[] = {
        {new USP::CSumOperation, "SumOperation", 15, 2, "returns the value of ( OPERAND 1 + OPERAND 2 )"},
        {new USP::CDifferenceOperation, "DifferenceOperation", 16, 2, "returns the value of ( OPERAND 1 - OPERAND 2 )"},
        {new USP::CProductOperation, "ProductOperation", 17, 2, "returns the value of ( OPERAND 1 * OPERAND 2 )"},
        {new USP::CDivisionOperation, "DivisionOperation", 18, 2, "returns the value of ( OPERAND 1 / OPERAND 2 )"},
        {new USP::CNegativeOperation, "NegativeOperation", 19, 1, "returns the negative value of OPERAND 1"},
        {new USP::CConditionalOperation, "ConditionalOperation", 20, 3,
         "returns the value of OPERAND 2, if OPERAND 1 is true, otherwise returns the value of OPERAND 3"},
        {new USP::CBiggerOrEqualOperation, "BiggerOrEqualOperation", 21, 2,
         "returns true, if OPERAND 1 is bigger than or equal to OPERAND 2"},
        {new USP::CBiggerOperation, "BiggerOperation", 22, 2, "returns true, if OPERAND 1 is bigger than OPERAND 2"},
        {new USP::CEqualOperation, "EqualOperation", 23, 2,
         "returns true, if the values of OPERAND 1 and OPERAND 2 are the same"},
        {new USP::CSmallerOperation, "SmallerOperation", 24, 2, "returns true, if OPERAND 1 is smaller than OPERAND 2"},
        {new USP::CSmallerOrEqualOperation, "SmallerOrEqualOperation", 25, 2,
         "returns true, if OPERAND 1 is smaller than or equal to OPERAND 2"},
    };
    for (const usptest::OperandIdentity& c : cases) {
        usptest::expectIdentity(c);
    }
}

TEST(ArithmeticOperation, ComputesItsRuleFromItsOperands)
{
    struct Case {
        const char* what;
        // The handle owns the operation, including the operands nested in it, for as long as the
        // table lives.
        OperandPtr operation;
        std::string expected;
    };
    // Comparisons give 1.0 or 0.0 as their value, and each is tried with equal operands where the
    // strict and the non-strict form differ. For the tolerance, 1e-14 lies below 1e-13 with either
    // sign and gives no quotient, while 1e-12 divides normally. 0.1 + 0.2 misses 0.3 by about
    // 5.6e-17 and counts as equal; 1.0 and 1.0000001 are 1e-7 apart and do not.
    const Case cases[] = {
        {"7 + 2", new USP::CSumOperation(fixed(7), fixed(2)), std::to_string(9.0)},
        {"7 - 2", new USP::CDifferenceOperation(fixed(7), fixed(2)), std::to_string(5.0)},
        {"7 * 2", new USP::CProductOperation(fixed(7), fixed(2)), std::to_string(14.0)},
        {"7 / 2", new USP::CDivisionOperation(fixed(7), fixed(2)), std::to_string(3.5)},
        {"-(7)", new USP::CNegativeOperation(fixed(7)), std::to_string(-7.0)},
        {"2 >= 2", new USP::CBiggerOrEqualOperation(fixed(2), fixed(2)), std::to_string(1.0)},
        {"1 >= 2", new USP::CBiggerOrEqualOperation(fixed(1), fixed(2)), std::to_string(0.0)},
        {"2 > 2", new USP::CBiggerOperation(fixed(2), fixed(2)), std::to_string(0.0)},
        {"3 > 2", new USP::CBiggerOperation(fixed(3), fixed(2)), std::to_string(1.0)},
        {"2 < 2", new USP::CSmallerOperation(fixed(2), fixed(2)), std::to_string(0.0)},
        {"1 < 2", new USP::CSmallerOperation(fixed(1), fixed(2)), std::to_string(1.0)},
        {"2 <= 2", new USP::CSmallerOrEqualOperation(fixed(2), fixed(2)), std::to_string(1.0)},
        {"3 <= 2", new USP::CSmallerOrEqualOperation(fixed(3), fixed(2)), std::to_string(0.0)},
        // The tolerance of the division and the equality is 1e-13, strictly.
        {"1 / 1e-14", new USP::CDivisionOperation(fixed(1), fixed(1e-14)), "none"},
        {"1 / -1e-14", new USP::CDivisionOperation(fixed(1), fixed(-1e-14)), "none"},
        {"1 / 1e-12", new USP::CDivisionOperation(fixed(1), fixed(1e-12)), std::to_string(1e12)},
        {"(0.1 + 0.2) == 0.3", new USP::CEqualOperation(new USP::CSumOperation(fixed(0.1), fixed(0.2)), fixed(0.3)),
         std::to_string(1.0)},
        {"1.0 == 1.0000001", new USP::CEqualOperation(fixed(1.0), fixed(1.0000001)), std::to_string(0.0)},
        // A condition is true above 0.0 only.
        {"-1 ? 2 : 3", new USP::CConditionalOperation(fixed(-1), fixed(2), fixed(3)), std::to_string(3.0)},
        {"0 ? 2 : 3", new USP::CConditionalOperation(fixed(0), fixed(2), fixed(3)), std::to_string(3.0)},
        {"0.5 ? 2 : 3", new USP::CConditionalOperation(fixed(0.5), fixed(2), fixed(3)), std::to_string(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(c.operation), c.expected);
    }
}

TEST(ArithmeticOperation, MissingOperandGivesNoValueWhileOneWithoutValueCountsAsZero)
{
    // The second operand missing: no value, the destination untouched.
    OperandPtr incomplete(new USP::CSumOperation());
    // One of the two operands is there, which is not enough: the 4 is not returned as a partial
    // sum.
    incomplete->addOperand(fixed(4));
    EXPECT_EQ(resultOf(incomplete), "none");

    // Present but without a value of its own (a division by 0): it counts as 0.0.
    OperandPtr sum(new USP::CSumOperation(fixed(4), new USP::CDivisionOperation(fixed(1), fixed(0))));
    // The inner 1 / 0 gives no value, so the sum is 4 + 0.
    EXPECT_EQ(resultOf(sum), std::to_string(4.0));

    // The conditional fetches all three, also the one it would not choose.
    OperandPtr conditional(new USP::CConditionalOperation());
    conditional->addOperand(fixed(1));
    conditional->addOperand(fixed(2));
    // The condition 1 is true and would choose the 2, which is present. The missing third operand
    // still leaves the whole operation without a value.
    EXPECT_EQ(resultOf(conditional), "none");

    double value = 0.0;
    // A null destination gives false even for an operation that has a value, as the next check
    // confirms.
    EXPECT_FALSE(sum->getValue(nullptr));
    EXPECT_TRUE(sum->getValue(&value));
}

TEST(ArithmeticOperation, OperandListKeepsTheAllowedCountAndGrowsOnlyThroughSetOperand)
{
    OperandPtr sum(new USP::CSumOperation(fixed(1), fixed(2)));
    OperandPtr third = fixed(3);
    // The sum already has its two operands, so the third is refused and no reference to it is
    // kept, which leaves its count at 1.
    sum->addOperand(third);
    EXPECT_EQ(sum->getNumberOfOperands(), 2);
    EXPECT_EQ(third->getRefCount(), 1);

    OperandPtr empty(new USP::CSumOperation());
    empty->addOperand(OperandPtr());
    EXPECT_EQ(empty->getNumberOfOperands(), 0);
    // Position 3 lies beyond the empty list, so the list grows to four entries with null at 0, 1
    // and 2. The allowed count of two, which limits addOperand, does not hold this back.
    empty->setOperand(3, fixed(5));
    EXPECT_EQ(empty->getNumberOfOperands(), 4);
    for (std::int32_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(empty->getOperand(index).isNull()) << index;
    }
    EXPECT_FALSE(empty->getOperand(3).isNull());
    // Index 4 is past the end and gives a null handle, just like the empty entries before position
    // 3.
    EXPECT_TRUE(empty->getOperand(4).isNull());
    double value = 0.0;
    // A null entry gives no value, unlike an operand that is present but has none, which counts as
    // zero in an operation.
    EXPECT_FALSE(empty->getOperandValue(0, &value));
    EXPECT_TRUE(empty->getOperandValue(3, &value));
    EXPECT_EQ(value, 5.0);
    // Null entries make it invalid, and so does an entry beyond the allowed count.
    EXPECT_FALSE(empty->isValid());

    // setOperand replaces, and a null operand changes nothing.
    sum->setOperand(1, fixed(10));
    sum->setOperand(0, OperandPtr());
    // The first operand is still 1 after the null call, so the result is 1 + 10.
    EXPECT_EQ(resultOf(sum), std::to_string(11.0));
}

TEST(ArithmeticOperation, ConstructorTakesAllOperandsOrNone)
{
    OperandPtr one = fixed(1);
    // A single null argument makes the constructor keep nothing at all. The valid operand is not
    // held either, so its count stays at 1.
    OperandPtr sum(new USP::CSumOperation(one, OperandPtr()));
    EXPECT_EQ(sum->getNumberOfOperands(), 0);
    EXPECT_FALSE(sum->isValid());
    EXPECT_EQ(one->getRefCount(), 1);

    // The same holds when the gap is in the middle: the first and third operands are dropped too.
    OperandPtr conditional(new USP::CConditionalOperation(fixed(1), OperandPtr(), fixed(3)));
    EXPECT_EQ(conditional->getNumberOfOperands(), 0);
}

TEST(ArithmeticOperation, ValidOnlyWithEveryOperandValidBelow)
{
    EXPECT_TRUE(OperandPtr(new USP::CSumOperation(fixed(1), new USP::CNegativeOperation(fixed(2))))->isValid());
    // The outer sum has both its operands, but the inner one has none, so the check must go down
    // through the whole expression.
    OperandPtr incompleteChild(new USP::CSumOperation(fixed(1), new USP::CSumOperation()));
    EXPECT_FALSE(incompleteChild->isValid());
}

TEST(ArithmeticOperation, AcceptsOperandTypesOneToTwentyFiveButLinkingAndReferencing)
{
    OperandPtr sum(new USP::CSumOperation());
    struct Case {
        std::int32_t type;
        bool accepted;
    };
    // Inside the range 1 to 25 only 4 and 7 are refused here; 0, 26 and -1 lie outside it.
    const Case cases[] = {{0, false}, {1, true}, {2, true},  {4, false},  {5, true},
                          {7, false}, {8, true}, {25, true}, {26, false}, {-1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(sum->canAcceptOperandType(c.type), c.accepted) << c.type;
    }
}

TEST(ArithmeticOperation, DeepCopyOwnsCopiesOfTheOperands)
{
    OperandPtr left = fixed(2);
    // Stands for 2 * -(3), so the copy has to reproduce a nested operation and not just a list of
    // fixed values.
    OperandPtr product(new USP::CProductOperation(left, new USP::CNegativeOperation(fixed(3))));
    OperandPtr copy = product->makeDeepCopy();
    EXPECT_EQ(resultOf(copy), std::to_string(-6.0));
    EXPECT_NE(copy->getOperand(0).get(), left.get());
    EXPECT_NE(copy->getOperand(1).get(), product->getOperand(1).get());
    // Makes the copy 5 * -3 while the original must still give -6; a shared operand list would
    // change both.
    copy->setOperand(0, fixed(5));
    EXPECT_EQ(resultOf(product), std::to_string(-6.0));
    // The local handle and the product hold it. The copy took no reference, since it owns an
    // operand of its own.
    EXPECT_EQ(left->getRefCount(), 2);
}

TEST(ArithmeticOperation, StoredFormIsTheTypeNameWithAChildCollection)
{
    // Declared before the operands because those read below keep a pointer to it, so it has to
    // outlive them.
    usptest::CTestOperandFactory factory;
    OperandPtr stored(new USP::CConditionalOperation(fixed(1), new USP::CSumOperation(fixed(2), fixed(3)), fixed(4)));
    const std::string text = usptest::writeXmlenv(*stored);
    EXPECT_NE(text.find("ConditionalOperation"), std::string::npos) << text;
    EXPECT_NE(text.find("Child"), std::string::npos) << text;
    EXPECT_NE(text.find("SumOperation"), std::string::npos) << text;

    OperandPtr read(new USP::CConditionalOperation());
    // Has to come before the read, since the child operands are created through this factory while
    // the text is read.
    read->setOperandFactory(&factory);
    ASSERT_EQ(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
    EXPECT_EQ(read->getNumberOfOperands(), 3);
    EXPECT_TRUE(read->isValid());
    // 1 chooses the second operand, 2 + 3 = 5; had the nested sum been lost, this value could not
    // come out.
    EXPECT_EQ(resultOf(read), std::to_string(5.0));
    // The children were made by the same factory, which makes their own children.
    EXPECT_EQ(read->getOperand(1)->getOperandFactory(), &factory);
}

TEST(ArithmeticOperation, ReadingMoreChildrenThanAllowedKeepsTheFirstAndFreesTheRest)
{
    usptest::CTestOperandFactory factory;
    // A conditional of three children stored under the name of a sum.
    OperandPtr three(new USP::CConditionalOperation(fixed(10), fixed(20), fixed(30)));
    std::string text = usptest::writeXmlenv(*three);
    const std::string::size_type name = text.find("ConditionalOperation");
    ASSERT_NE(name, std::string::npos) << text;
    text.replace(name, std::strlen("ConditionalOperation"), "SumOperation");
    // The name can occur a second time, later in the text. That one is renamed too, so both agree;
    // if there is none, the text stays as it is.
    const std::string::size_type end = text.rfind("ConditionalOperation");
    if (end != std::string::npos) {
        text.replace(end, std::strlen("ConditionalOperation"), "SumOperation");
    }

    // Taken while the three stored values are still alive, so they cancel out and the differences
    // below count only what the read creates.
    const int liveBefore = usptest::CFixedValue::liveCount();
    {
        OperandPtr sum(new USP::CSumOperation());
        sum->setOperandFactory(&factory);
        ASSERT_EQ(usptest::readXmlenv(text, *sum), SERI::kStreamGood) << text;
        EXPECT_EQ(sum->getNumberOfOperands(), 2);
        // The first two children are kept, 10 + 20; the stored 30 is left out.
        EXPECT_EQ(resultOf(sum), std::to_string(30.0));
        // Two more live values, not three: the surplus child was freed during the read and not
        // merely left out of the list.
        EXPECT_EQ(usptest::CFixedValue::liveCount(), liveBefore + 2);
    }
    // With the sum gone, its two operands are gone as well, so reading left nothing behind.
    EXPECT_EQ(usptest::CFixedValue::liveCount(), liveBefore);
}

TEST(ArithmeticOperationDeathTest, ReleaseWithoutReferenceAndACountThatWouldWrapStop)
{
    // The object is on the stack and nobody has taken a reference, so there is none to give back.
    EXPECT_EXIT(
        {
            USP::CSumOperation sum;
            sum.release();
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
    // The loop makes 65536 calls, one more than a count up to 0xFFFF can hold, so the process must
    // stop before the count starts again at 0.
    EXPECT_EXIT(
        {
            USP::CSumOperation sum;
            for (int reference = 0; reference <= 0xFFFF; ++reference) {
                sum.addRef();
            }
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
}

} // namespace
