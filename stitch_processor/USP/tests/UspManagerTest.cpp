// The stitch-pattern manager builds and wires the package's infrastructure once: every component
// holds the objects its getters hand out, and a second request changes nothing.
#include "stitch_processor/USP/processor/CUspManager.h"

#include "stitch_processor/USP/processor/CDefaultErrorTable.h"
#include "stitch_processor/USP/editing/CEditCommandFactory.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/editing/CElementTreeEditor.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CErrorManager.h"
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"
#include "stitch_processor/USP/operands/COperandFactory.h"
#include "stitch_processor/USP/processor/CProcessor.h"

#include <gtest/gtest.h>

namespace {

using USP::CUspManager;

class UspManagerTest : public ::testing::Test {
protected:
    // The manager is shared by the whole process. Tearing it down after each test keeps changes
    // such as the cleared error handler from reaching the next one.
    ~UspManagerTest() override { CUspManager::destroyInstance(); }
};

TEST_F(UspManagerTest, WiresEveryComponentToTheOthers)
{
    // The comparisons below are on addresses: a component wired to an equal but separate object
    // would fail.
    const CUspManager* manager = CUspManager::instance();
    USP::CErrorManager* errors = manager->getErrorManager();
    USP::CElementFactory* elements = manager->getElementFactory();
    USP::COperandFactory* operands = manager->getOperandFactory();
    USP::CMachineDefaultFactory* machine = manager->getMachineDefaultFactory();

    EXPECT_EQ(errors->getErrorTable(), USP::CDefaultErrorTable::getInstance());
    EXPECT_EQ(operands->getMachineDefaultFactory(), machine);
    EXPECT_EQ(elements->getOperandFactory(), operands);
    EXPECT_EQ(elements->getErrorManager(), errors);

    // The getter returns an interface, so the cast also proves the concrete type. The assertion
    // ends the test before a null pointer could be used.
    auto* processor = dynamic_cast<USP::CProcessor*>(manager->getProcessor());
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->getErrorHandler(), errors);
    EXPECT_EQ(processor->getMachineDefaultFactory(), machine);

    auto* editor = dynamic_cast<USP::CElementTreeEditor*>(manager->getElementTreeEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getErrorManager(), errors);
    EXPECT_EQ(editor->getElementFactory(), elements);
    EXPECT_EQ(editor->getOperandFactory(), operands);
    EXPECT_EQ(editor->getEditCommandFactory(), USP::CEditCommandFactory::getInstance());

    const USP::CElementTreePacker* packer = manager->getElementTreePacker();
    EXPECT_EQ(packer->getErrorManager(), errors);
    EXPECT_EQ(packer->getElementFactory(), elements);
    EXPECT_EQ(packer->getOperandFactory(), operands);
}

TEST_F(UspManagerTest, ASecondRequestReturnsTheSameManagerAndWiresNothingAgain)
{
    CUspManager* manager = CUspManager::instance();
    USP::IProcessor* processor = manager->getProcessor();
    auto* concrete = static_cast<USP::CProcessor*>(processor);
    // The null serves as a marker. If the second request wired the components again, it would put
    // the error manager back and the check below would fail.
    concrete->setErrorHandler(nullptr);
    // The same marker is set on the error manager, reached here through its own singleton and read
    // back below through the manager, so both paths must lead to one object.
    USP::CErrorManager::getInstance()->setErrorTable(nullptr);

    EXPECT_EQ(CUspManager::instance(), manager);
    EXPECT_EQ(manager->getProcessor(), processor);
    EXPECT_EQ(concrete->getErrorHandler(), nullptr);
    EXPECT_EQ(manager->getErrorManager()->getErrorTable(), nullptr);
}

TEST_F(UspManagerTest, TheTearDownLetsTheNextRequestBuildAFreshPackage)
{
    // A temporary value is left on one control link of the first package as a trace that must not
    // survive the tear-down.
    CUspManager::instance()->getMachineDefaultFactory()->getControlLink(196)->getParameter()->setTempValue(1.0f);
    CUspManager::destroyInstance();
    // The link is fetched again through a new instance, since nothing obtained before
    // destroyInstance may be used after it.
    const PARI::ParameterPtr fresh =
        CUspManager::instance()->getMachineDefaultFactory()->getControlLink(196)->getParameter();
    // An empty temporary layer shows that the machine defaults were rebuilt and not carried over
    // with their 1.0.
    EXPECT_FALSE(fresh->hasLayerValue(PARI::CParameter::eTemporaryLayer));
    // The rebuilt package must be wired as well, not just created.
    EXPECT_EQ(CUspManager::instance()->getErrorManager()->getErrorTable(), USP::CDefaultErrorTable::getInstance());
}

} // namespace
