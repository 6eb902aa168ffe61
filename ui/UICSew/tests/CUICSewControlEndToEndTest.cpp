// The sewing UI controller on the real UI thread over the factory catalogues of a fresh machine
// root, talking to a fake sewing side on the bus, as the sewing screens drive it.
#include "ui/UICSew/CUICSewModelHistory.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// The history finds a pattern again by its persistent object id over every factory catalogue in
// turn: a stitch of a later catalogue is found in its own, never the stitch of the same place in
// an earlier one.
TEST_F(SewControlEndToEnd, APatternPickedFromTheHistoryIsFoundInItsOwnCatalogue)
{
    combinationMode(false);
    bringControlUp();
    ASSERT_TRUE(onUi([&] { control->setHistoryCapacity(5); }));
    const auto sewn = [&] {
        ASSERT_TRUE(onUi([&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(std::int32_t{0}); }));
        ASSERT_TRUE(settle());
    };
    struct Pick {
        std::int32_t number;
        std::int32_t category;
        const char* name;
    };
    // Each the first stitch of its catalogue; sewn in this order, so the history lists them the
    // other way round.
    const Pick picks[] = {{101, CUICSewControl::kCategoryDecorative, "Satin"},
                          {51, CUICSewControl::kCategoryButtonhole, "4-step buttonhole"},
                          {1, CUICSewControl::kCategoryPractical, "Straight stitch"}};
    for (const Pick& pick : picks) {
        ASSERT_TRUE(onUi([&] { control->selectPatternByNumber(pick.number); }));
        expectRequests({24});
        ASSERT_EQ(selectedName(), pick.name);
        ASSERT_NO_FATAL_FAILURE(sewn());
    }
    ASSERT_TRUE(onUi([&] { ASSERT_EQ(control->getModelHistory()->getMaximum(), 2.0f); }));
    for (const float index : {2.0f, 1.0f, 0.0f}) {
        const Pick& pick = picks[2 - static_cast<int>(index)];
        ASSERT_TRUE(onUi([&] { control->getModelHistory()->setValue(index); }));
        const std::vector<sewctltest::SewRequest> got = expectRequests({24});
        EXPECT_TRUE(got[0].hasStream);
        EXPECT_EQ(selectedName(), pick.name) << index;
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), pick.category) << index; }));
    }
}

// A factory stitch is not taken for an entry of the personal programme: a stitch that the user
// saved there has an object id of its own, which no factory stitch shares.
TEST_F(SewControlEndToEnd, AFactoryStitchIsNeverTakenForAPersonalOne)
{
    makeEntries("Personal", {{"Mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 1)}},
                             {"Also mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 2)}}});
    combinationMode(false);
    bringControlUp();
    for (const std::int32_t number : {1, 2, 51, 101}) {
        ASSERT_TRUE(onUi([&] { control->selectPatternByNumber(number); }));
        expectRequests({24});
        ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isSelectedStitchPersonal()) << number; }));
    }
    // The entry of the personal programme itself, found by its own id, is a personal stitch.
    PARI::ParameterConstPtr mine;
    {
        SDDI::CSynchronousStorageDeviceCatalog personal("Personal");
        ASSERT_FALSE(personal.getRootFolder().isNull());
        const PCC::CatalogNodePtr entry =
            personal.findNode(personal.getRootFolder(), sewctltest::longParam(CUICSewControl::kCombinationNumber, 1));
        ASSERT_FALSE(entry.isNull());
        mine = entry->getProperty(CUICSewControl::kPersistentObjectId);
    }
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->selectPatternByParameter(mine, true)); }));
    expectRequests({24});
    EXPECT_EQ(selectedName(), "Mine");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPersonal);
        EXPECT_TRUE(control->isSelectedStitchPersonal());
    }));
}

// The history file's bytes as the history writes them (version 1, then each entry's values and
// no recorded settings): entries of a pattern number and a persistent object id, newest first.
std::string sewE2eHistoryFile(const std::vector<std::pair<std::int32_t, std::int32_t>>& numbersAndIds)
{
    std::string bytes;
    const auto i32 = [&](std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i) & 0xFF));
        }
    };
    const auto longValue = [&](std::int16_t id, std::int32_t value) {
        bytes.push_back(static_cast<char>(id & 0xFF));
        bytes.push_back(static_cast<char>(id >> 8 & 0xFF));
        bytes.push_back(2); // a long
        bytes.push_back(0);
        i32(value);
    };
    i32(1);
    i32(static_cast<std::int32_t>(numbersAndIds.size()));
    for (const auto& [number, id] : numbersAndIds) {
        i32(2);
        longValue(CUICSewControl::kCombinationNumber, number);
        longValue(CUICSewControl::kPersistentObjectId, id);
        i32(0);
    }
    return bytes;
}

// An entry finds its pattern by its persistent object id; one whose id now names a pattern of
// another number (a file written when the factory stitches had the ids 1 and up in each
// catalogue, on a root whose personal programme has taken those ids) selects nothing, rather
// than the other pattern with the entry's settings.
TEST_F(SewControlEndToEnd, AHistoryEntryWhoseIdNamesAnotherPatternNowSelectsNothing)
{
    makeEntries("Personal", {{"Mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 5)}},
                             {"Also mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 7)}}});
    // The zigzag (number 2) and the serpentine (8) by their ids of old, and the first personal
    // stitch by its own.
    std::ofstream(root / "work" / UICSew::CUICSewModelHistory::kFileName, std::ios::binary)
        << sewE2eHistoryFile({{2, 2}, {8, 8}, {5, 1}});
    combinationMode(false);
    bringControlUp();
    ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
    expectRequests({24});
    ASSERT_TRUE(onUi([&] {
        control->setHistoryCapacity(5);
        ASSERT_EQ(control->getModelHistory()->getMaximum(), 2.0f);
    }));
    for (const float index : {0.0f, 1.0f}) {
        ASSERT_TRUE(onUi([&] { control->getModelHistory()->setValue(index); }));
        ASSERT_TRUE(settle());
        drainDevices();
        EXPECT_TRUE(sewing.take().empty()) << index;
        EXPECT_EQ(selectedName(), "Straight stitch") << index;
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical) << index;
            EXPECT_EQ(control->getModelHistory()->getValue(), index == 0.0f ? -1.0f : 1.0f) << index;
        }));
    }
    // An entry whose pattern still carries its number is found as ever.
    ASSERT_TRUE(onUi([&] { control->getModelHistory()->setValue(2.0f); }));
    expectRequests({24});
    EXPECT_EQ(selectedName(), "Mine");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPersonal); }));
}

} // namespace
