// The sewing UI controller on the real UI thread over the factory catalogues of a fresh machine
// root, talking to a fake sewing side on the bus, as the sewing screens drive it.
#include "ui/UICSew/CUICSewModelHistory.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"

namespace {

using sewctltest::SewControlFixture;
using UICSew::CUICSewControl;

class SewControlEndToEnd : public SewControlFixture {};

TEST_F(SewControlEndToEnd, SelectsByCategoryByNumberAndInsertsInCombinationMode)
{
    combinationMode(false);
    bringControlUp();
    ASSERT_TRUE(in(CUICSewControl::kSelectPattern));

    // The sewing sub-app opens "Practical" on entering its run mode: its first entry is loaded.
    ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
    std::vector<sewctltest::SewRequest> got = expectRequests({24});
    EXPECT_TRUE(got[0].hasStream);
    EXPECT_EQ(selectedName(), "Straight stitch");
    EXPECT_TRUE(shown(control->getCatalogCategory()));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical);
        EXPECT_EQ(control->getCatalogCategory()->getSelectedIndex(), 0);
    }));

    // The sewing controller asks for the buttonhole of number 51.
    ASSERT_TRUE(onUi([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(std::int32_t{51}); }));
    got = expectRequests({24});
    EXPECT_TRUE(got[0].hasStream);
    EXPECT_EQ(selectedName(), "4-step buttonhole");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryButtonhole); }));

    // In combination mode a picked pattern is inserted behind the selected one.
    combinationMode(true);
    ASSERT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] { control->getCatalogCategory()->setValue(0.0f); }));
    got = expectRequests({25});
    EXPECT_TRUE(got[0].hasStream);
    // The new stitches end the wait at once.
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->isCombinationModified()); }));
}

// Each pattern sewn is recorded in the history at the drive's standstill; picking an older entry
// of the history selects that pattern again, with a load request of its own.
TEST_F(SewControlEndToEnd, APatternPickedFromTheHistoryIsLoadedAgain)
{
    combinationMode(false);
    bringControlUp();
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(control->getModelHistory(), nullptr);
        control->setHistoryCapacity(5);
    }));
    const auto sewn = [&] {
        ASSERT_TRUE(onUi([&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(std::int32_t{0}); }));
        ASSERT_TRUE(settle());
    };
    ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
    expectRequests({24});
    ASSERT_NO_FATAL_FAILURE(sewn());
    ASSERT_TRUE(onUi([&] { control->getCatalogCategory()->setValue(1.0f); }));
    expectRequests({24});
    ASSERT_EQ(selectedName(), "Zigzag");
    ASSERT_NO_FATAL_FAILURE(sewn());

    ASSERT_TRUE(onUi([&] {
        // Newest first: the zigzag, then the straight stitch.
        EXPECT_EQ(control->getModelHistory()->getMaximum(), 1.0f);
        control->getModelHistory()->setValue(1.0f);
    }));
    const std::vector<sewctltest::SewRequest> got = expectRequests({24});
    EXPECT_TRUE(got[0].hasStream);
    EXPECT_EQ(selectedName(), "Straight stitch");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical); }));
}

} // namespace
