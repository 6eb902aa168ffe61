// The factory condition sets: the file reads, every condition names an item, and every set that a
// component of the machine names is configured, so that no start is answered "not configured".
#include "machine/CCV/CConditionSetDescriptorList.h"
#include "machine/MAC/tests/MacTestSupport.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConditionSetData, EverySetTheMachineNamesIsConfiguredWithKnownItems)
{
    mactest::TextPersistence stored(kvdtest::factoryFileText("V/Config/Machine/CCV/CCV_ConditionSets1.xml"));
    CCV::CConditionSetDescriptorList sets;
    ASSERT_TRUE(stored.loadObject(sets));
    EXPECT_TRUE(sets.validateConditions());
    // The sets named by the main drive, the upper-shaft control, embroidery, the length
    // measurement and the sewing controller's modes.
    for (const char* name : {"UMS", "USC_Default", "USC_Kickback", "EBY_InitialCheckQuindarelMode",
                             "LMS_ButtonHoleCalibration", "SWC_SewingMode", "SWC_PunchingMode", "SWC_ZRLMode"}) {
        SCOPED_TRACE(name);
        CCV::CConditionSetDescriptorList::CConditionSetDescriptor* set = sets.findDescriptor(name);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->getConditionItems().size(), set->getConditions().size());
        EXPECT_FALSE(set->getConditionItems().empty());
    }
    ASSERT_NE(sets.findDescriptor("UMS"), nullptr);
    EXPECT_EQ(sets.findDescriptor("UMS")->getConditions(), (std::vector<std::string>{"MainDriveUnblocked"}));
    // The class catalog knows where the object is taken in from.
    const std::string catalog = kvdtest::factoryFileText("V/EmulatorTolvane300_V32.30.50_1.xml");
    EXPECT_NE(catalog.find("\"Config\\\\Machine\\\\CCV\\\\CCV_ConditionSets\""), std::string::npos);
}

} // namespace
