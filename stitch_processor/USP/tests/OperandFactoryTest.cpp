/*
 * Checks the creation of operands from their stored type names and the reading of operand trees
 * that depends on it. A name must match exactly; the caller then owns a new object that already
 * knows its factory, and any other name gives null. The factory is a singleton, so the fixture
 * destroys it after each test and no setting carries over. The last test joins the parts: a tree
 * is written in each stream form and read into an empty sum, whose factory supplies the nested
 * operands.
 */
#include "stitch_processor/USP/operands/COperandFactory.h"

#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CConstantOperation.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/USP/operands/CSumOperation.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using USP::COperandFactory;
using USP::IOperand;
using USP::OperandPtr;

class OperandFactoryTest : public ::testing::Test {
protected:
    // Runs after each test, also when an assertion has ended it early.
    ~OperandFactoryTest() override { COperandFactory::destroyInstance(); }
};

TEST_F(OperandFactoryTest, CreatesEveryReadableOperandByItsExactName)
{
    // These are the type names found in stored data. Renaming one would make operands stored under
    // the old name unreadable.
    const char* const names[] = {
        "ConstantOperation",    "ControlOperation",        "MachineControlOperation", "ReferencingOperation",
        "PropertyOperation",    "HeightOfOperation",       "WidthOfOperation",        "SumOperation",
        "DifferenceOperation",  "ProductOperation",        "DivisionOperation",       "NegativeOperation",
        "ConditionalOperation", "BiggerOrEqualOperation",  "BiggerOperation",         "EqualOperation",
        "SmallerOperation",     "SmallerOrEqualOperation",
    };
    COperandFactory* factory = COperandFactory::getInstance();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<SERI::IComplexType> object = factory->create(name);
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->getName(), name);
        auto* operand = dynamic_cast<IOperand*>(object.get());
        ASSERT_NE(operand, nullptr);
        // The object knows the factory that made it without any call by the test.
        EXPECT_EQ(operand->getOperandFactory(), factory);
    }
    // The factory also makes this type, which is part of stored operands but no operand itself.
    // Code that casts the result to IOperand must therefore expect null.
    std::unique_ptr<SERI::IComplexType> pointer = factory->create("ElementPointer");
    ASSERT_NE(pointer, nullptr);
    EXPECT_STREQ(pointer->getName(), "ElementPointer");
    EXPECT_EQ(dynamic_cast<IOperand*>(pointer.get()), nullptr);
}

TEST_F(OperandFactoryTest, AnyOtherNameGivesNull)
{
    COperandFactory* factory = COperandFactory::getInstance();
    // The list covers a class that cannot be created by name, wrong case, a blank on either side,
    // a part of a name, an empty name and the name of the map.
    for (const char* name : {"LinkingOperation", "sumOperation", "SUMOPERATION", "SumOperation ", " SumOperation",
                             "Sum", "", "OperandMap"}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        EXPECT_EQ(factory->create(name), nullptr);
    }
    EXPECT_EQ(factory->create(nullptr), nullptr);
}

TEST_F(OperandFactoryTest, MakesDistinctObjectsAndANewInstanceAfterDestruction)
{
    COperandFactory* factory = COperandFactory::getInstance();
    std::unique_ptr<SERI::IComplexType> first = factory->create("SumOperation");
    std::unique_ptr<SERI::IComplexType> second = factory->create("SumOperation");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects are alive at this point, so different addresses prove that nothing is cached or
    // shared.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(COperandFactory::getInstance(), factory);

    COperandFactory::destroyInstance();
    // existingInstance() only looks and does not create, so it can show that the singleton is
    // gone. getInstance() would build a new one.
    EXPECT_EQ(COperandFactory::existingInstance(), nullptr);
    COperandFactory* renewed = COperandFactory::getInstance();
    // The new instance is not compared with the old pointer, since the freed address may be used
    // again.
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->create("SumOperation")->getName(), std::string("SumOperation"));
}

TEST_F(OperandFactoryTest, GivesMachineControlLinksItsMachineDefaultFactory)
{
    COperandFactory* factory = COperandFactory::getInstance();
    // The setting is made before create(), because the link is given its machine default factory
    // when it is made.
    factory->setMachineDefaultFactory(USP::CMachineDefaultFactory::getInstance());
    std::unique_ptr<SERI::IComplexType> object = factory->create("MachineControlOperation");
    auto* link = dynamic_cast<USP::CMachineControlLink*>(object.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getMachineDefaultFactory(), USP::CMachineDefaultFactory::getInstance());
    // The fixture destroys only the operand factory, so this test has to clear away the second
    // singleton itself.
    USP::CMachineDefaultFactory::destroyInstance();
}

TEST_F(OperandFactoryTest, ReadsAStoredOperandTreeInEveryForm)
{
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        USP::CElementPointer position;
        position.pointTo(1, 2, -1);
        OperandPtr written(new USP::CSumOperation(OperandPtr(new USP::CConstantOperation(1.5)),
                                                  OperandPtr(new USP::CPropertyOperation(position, 211))));
        written->setOperandFactory(COperandFactory::getInstance());
        const std::string stored = form.write(*written);

        // The target starts without operands, so the two found after reading must come from the
        // stored data.
        OperandPtr read(new USP::CSumOperation());
        read->setOperandFactory(COperandFactory::getInstance());
        ASSERT_EQ(form.read(stored, *read), SERI::kStreamGood);
        ASSERT_EQ(read->getNumberOfOperands(), 2);
        double constant = 0.0;
        ASSERT_TRUE(read->getOperand(0)->getValue(&constant));
        EXPECT_EQ(constant, 1.5);
        // The cast shows that the stored type name led to the right class, and the checks below
        // that its id and position came along.
        auto* property = dynamic_cast<USP::CPropertyOperation*>(read->getOperand(1).get());
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->getParameterId(), 211);
        EXPECT_EQ(property->getElementPointer().getPatternNumber(), 1);
        EXPECT_EQ(property->getElementPointer().getSegmentNumber(), 2);
        // The test set the factory on the outer sum only. Reading passes it on to the nested
        // operand.
        EXPECT_EQ(property->getOperandFactory(), COperandFactory::getInstance());
    }
}

} // namespace
