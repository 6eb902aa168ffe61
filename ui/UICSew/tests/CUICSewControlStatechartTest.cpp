// The sewing UI controller's statechart and its work on stored entries, on the real UI thread
// over the catalogues of a fresh machine root, with a fake sewing side and scripted boxes:
// single and combination mode, the save, load, overwrite and delete screens, the combination's
// requests, the family patterns and the drive-start delay.
#include "ui/UICSew/tests/SewControlTestSupport.h"

#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <memory>

namespace {

using sewctltest::SewControlFixture;
using UICSew::CUICSewControl;

// Helpers that bring the controller up in one of its two modes and drive it as the screens do.
// Work on the controller is handed to the UI thread by onUi, or polled by until where a list or a
// message needs time to arrive. Requests to the sewing side and boxes shown are recorded, and
// taking them empties the record, so a check covers only what came since the last one.
class SewControlChart : public SewControlFixture {
protected:
    // Up in combination mode with "Practical" open.
    void upInCombination()
    {
        // The mode is set before the controller comes up, so that it starts in the matching state
        // instead of changing into it.
        combinationMode(true);
        bringControlUp();
        ASSERT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
        ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
        ASSERT_TRUE(shown(control->getCatalogCategory()));
        // Opening a category in combination mode must not load its first stitch, unlike in single
        // mode. Tests can thus count requests from zero.
        EXPECT_TRUE(sewing.take().empty());
    }
    // Up in single mode with the first stitch of "Practical" loaded.
    void upInSingle()
    {
        combinationMode(false);
        bringControlUp();
        ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
        // Takes the load request of the first stitch off the record, so that a later check for an
        // empty record is not upset by it.
        expectRequests({24});
        ASSERT_TRUE(shown(control->getCatalogCategory()));
    }
    // The combination the sewing side holds, as its stitches arrive.
    void holdPatterns(std::int32_t count)
    {
        ASSERT_TRUE(onUi([&] { sewing.sendStitches(count); }));
        // The maximum is the index of the last stitch, so 3 stitches give 2 and an empty
        // combination gives -1. The stitches come as a message, hence the wait.
        ASSERT_TRUE(until(
            [&] { return control->getStitchSnapshotCombination()->getMaximum() == static_cast<float>(count - 1); }));
    }
    // Picks the row of that name in the catalog's list, as a touch does.
    void pick(UICUtil::CUIStorageDeviceCatalog* catalog, const std::string& name)
    {
        ASSERT_TRUE(until([&] { return catalog->indexOfName(name) >= 0; })) << name;
        // The row is looked up again in the same UI call that sets it, so the list cannot be
        // rebuilt between the lookup and the pick.
        ASSERT_TRUE(onUi([&] { catalog->setValue(static_cast<float>(catalog->indexOfName(name))); }));
        ASSERT_TRUE(settle());
    }
    bool listed(UICUtil::CUIStorageDeviceCatalog* catalog, const std::string& name)
    {
        bool found = false;
        // EXPECT stands here because a gtest ASSERT returns without a value and does not compile
        // in a function that returns bool.
        EXPECT_TRUE(onUi([&] { found = catalog->indexOfName(name) >= 0; }));
        return found;
    }
    bool catalogRests(UICUtil::CUIStorageDeviceCatalog* catalog)
    {
        // Deleting and saving go on in the catalogue after the pick. Tests wait for this state
        // before they read the list or start the next operation on it.
        return until([&] { return std::string(catalog->getStateName()) == "idleCatalog"; });
    }
    std::vector<std::string> takeBoxes()
    {
        std::vector<std::string> shown;
        // The swap leaves the record empty, so the next call returns only boxes shown after this
        // one.
        EXPECT_TRUE(onUi([&] { shown.swap(boxes->shown); }));
        return shown;
    }
    void answerBoxes(std::vector<std::int32_t> results)
    {
        // In these tests 1 refuses and 0 confirms. A box that comes after the scripted answers are
        // used up counts as confirmed, which several tests rely on for their second try.
        ASSERT_TRUE(onUi([&] { boxes->results = std::move(results); }));
    }
};

// ---- combination requests ----

TEST_F(SewControlChart, AFullCombinationTakesNoPatternAndTheWaitEndsAfter800Ms)
{
    upInCombination();
    struct Case {
        std::int32_t held;
        std::vector<std::int32_t> sent;
    };
    // The limit is 70 patterns: with 69 held the insertion goes out as request 25, with 70 nothing
    // is sent.
    for (const Case& c : {Case{69, {25}}, Case{70, {}}}) {
        holdPatterns(c.held);
        pick(control->getCatalogCategory(), "Zigzag");
        if (!c.sent.empty()) {
            expectRequests(c.sent);
            EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern)) << c.held;
            continue;
        }
        // The wait state is entered although nothing was sent. No new stitches will come to end
        // it, so only its timer can lead back.
        ASSERT_TRUE(reaches(CUICSewControl::kWaitCombinationChanged));
        // 790 ms is just short of the 800 ms, and the 20 ms after it make 810, so the timer is
        // pinned from both sides.
        elapse(790);
        EXPECT_TRUE(in(CUICSewControl::kWaitCombinationChanged));
        elapse(20);
        EXPECT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
        EXPECT_TRUE(sewing.take().empty());
        EXPECT_TRUE(takeBoxes().empty());
    }
}

// The index sent is the pattern to insert behind, and -1 means the front. With one pattern
// selected it is that pattern's index, so 1 gives 1. With all selected it is one less than the
// value set: 2 gives 1, and 0 gives -1.
TEST_F(SewControlChart, ThePatternIsInsertedBehindTheSelectedOneOrAtTheFront)
{
    upInCombination();
    struct Case {
        float selected;
        bool all;
        std::int32_t insertAfter;
    };
    for (const Case& c : {Case{-1.0f, false, -1}, Case{1.0f, false, 1}, Case{2.0f, true, 1}, Case{0.0f, true, -1}}) {
        // The round before has inserted a pattern, so the combination is put back to three to give
        // the indices the same meaning in every case.
        holdPatterns(3);
        ASSERT_TRUE(onUi([&] {
            control->getStitchSnapshotCombination()->setValue(c.selected);
            control->getStitchSnapshotCombination()->setAllSelected(c.all);
            // Clears the choice in the list, so that picking "Zigzag" again is a real change of
            // the selected row.
            control->getCatalogCategory()->setValue(-1.0f);
        }));
        pick(control->getCatalogCategory(), "Zigzag");
        const std::vector<sewctltest::SewRequest> got = expectRequests({25});
        EXPECT_EQ(got.at(0).index, c.insertAfter) << c.selected << " " << c.all;
        EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
    }
}

// An empty combination has nothing worth saving, so removing the last pattern clears the modified
// flag, while removing one of three sets it.
TEST_F(SewControlChart, RemovingTheOnlyPatternLeavesTheCombinationUnmodified)
{
    upInCombination();
    struct Case {
        std::int32_t held;
        bool modified;
    };
    for (const Case& c : {Case{1, false}, Case{3, true}}) {
        holdPatterns(c.held);
        ASSERT_TRUE(onUi([&] {
            // The flag starts as the opposite of what is expected: true for one pattern held,
            // false for three. A removal that left the flag alone would fail both cases.
            control->setCombinationModified(c.held == 1);
            control->getStitchSnapshotCombination()->setValue(0.0f);
            control->removePattern();
        }));
        const std::vector<sewctltest::SewRequest> got = expectRequests({28});
        EXPECT_EQ(got.at(0).index, 0);
        EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(control->isCombinationModified(), c.modified) << c.held;
            // The model that the screens watch has to follow the flag, as 1 or 0.
            EXPECT_EQ(control->getModelIsCombiModified()->getValue(), c.modified ? 1.0f : 0.0f);
        }));
    }
}

TEST_F(SewControlChart, RemovingAllPatternsAsksAndEmptiesTheCombinationOnlyWhenConfirmed)
{
    upInCombination();
    holdPatterns(3);
    ASSERT_TRUE(onUi([&] { control->setCombinationModified(true); }));
    answerBoxes({1});
    ASSERT_TRUE(onUi([&] { control->removeAllPatterns(); }));
    ASSERT_TRUE(settle());
    // A recorded box reads as its number, its text and then "picture" or "-". This one has no
    // text, hence the two blanks in a row.
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"7  picture"});
    // A refusal leaves everything as it was: no request goes out and the modified flag stays set.
    EXPECT_TRUE(sewing.take().empty());
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->isCombinationModified()); }));

    ASSERT_TRUE(onUi([&] { control->removeAllPatterns(); }));
    const std::vector<sewctltest::SewRequest> got = expectRequests({28});
    // Index -1 asks for the whole combination to go. Removing a single pattern uses the same
    // request 28 with that pattern's index, from 0 up.
    EXPECT_EQ(got.at(0).index, -1);
    EXPECT_EQ(takeBoxes().size(), 1u);
    EXPECT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(control->isCombinationModified());
        EXPECT_EQ(control->getStitchSnapshotCombination()->getMaximum(), -1.0f);
    }));
}

// The action looks for a stitch by its pattern type. Type 31 is found and inserted with request
// 25, while 99 matches nothing, sends nothing and leaves the modified flag clear.
TEST_F(SewControlChart, AUtilityPatternOfTheTypeIsInsertedAndAnUnknownTypeIsDropped)
{
    upInCombination();
    holdPatterns(2);
    struct Case {
        std::int32_t patternType;
        std::vector<std::int32_t> sent;
    };
    for (const Case& c : {Case{31, {25}}, Case{99, {}}}) {
        ASSERT_TRUE(onUi([&] {
            UICI::IUIAction* action = control->createSelectUtilityPatternAction(c.patternType);
            // The action is reference-counted: the test holds it for the length of the call and
            // then gives it up.
            action->addRef();
            action->execute(0.0f);
            action->release();
        }));
        if (!c.sent.empty()) {
            expectRequests(c.sent);
        }
        EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern)) << c.patternType;
        EXPECT_TRUE(sewing.take().empty());
        ASSERT_TRUE(onUi([&] {
            // The search for the stitch may not leave another catalogue active, whether it found
            // one or not.
            EXPECT_EQ(control->getCatalog(), control->getCatalogCategory());
            EXPECT_EQ(control->isCombinationModified(), !c.sent.empty());
            // Cleared for the next case, which expects the flag to stay false.
            control->setCombinationModified(false);
        }));
    }
}

// ---- modes ----

TEST_F(SewControlChart, CombinationModeLeavesASingleModeScreenThroughItsExit)
{
    upInSingle();
    // The save screen makes the personal catalogue the active one. That is what the change of mode
    // has to undo.
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginSave); }));
    ASSERT_TRUE(in(CUICSewControl::kSaveSingle));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogPersonal()); }));
    combinationMode(true);
    EXPECT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getCatalog(), control->getCatalogCategory());
        // The exit of the save screen also takes the callback off the personal catalogue. If it
        // were left on, a later pick in that list would still reach the controller.
        EXPECT_EQ(control->getCatalogPersonal()->getCatalogCB(), nullptr);
    }));
}

TEST_F(SewControlChart, TheFirstReturnToSingleModeOpensPracticalWithItsFirstStitch)
{
    combinationMode(true);
    bringControlUp();
    // Coming up in combination mode opens no category. The first change to single mode therefore
    // finds nothing selected and falls back to the first stitch of "Practical".
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryNone); }));
    combinationMode(false);
    expectRequests({24});
    EXPECT_EQ(selectedName(), "Straight stitch");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical); }));

    // Later returns find the selected stitch again without loading anything.
    ASSERT_TRUE(onUi([&] { control->selectPatternByNumber(3); }));
    expectRequests({24});
    combinationMode(true);
    combinationMode(false);
    ASSERT_TRUE(shown(control->getCatalogCategory()));
    // The stitch number 3 was loaded before the change to combination mode, so coming back only
    // has to find its row again. A new load request here would be one too many.
    EXPECT_TRUE(sewing.take().empty());
    EXPECT_EQ(selectedName(), "3-step zigzag");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical);
        // The row selected in the list has to agree with the selected stitch, not only the name
        // that the controller reports.
        EXPECT_EQ(
            control->getCatalogCategory()->getEntry(control->getCatalogCategory()->getSelectedIndex())->getNodeName(),
            "3-step zigzag");
    }));
}

// ---- saving ----

TEST_F(SewControlChart, APickInTheSaveScreenSavesIntoThatPosition)
{
    makeEntries("Personal", {{"Mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 1)}}});
    makeEntries("MyCombination", {{"Framed", {sewctltest::pictureParam()}}});
    upInSingle();

    // Single mode: an occupied position without a picture is overwritten without asking.
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginSave); }));
    ASSERT_TRUE(in(CUICSewControl::kSaveSingle));
    pick(control->getCatalogPersonal(), "Mine");
    expectRequests({29});
    EXPECT_TRUE(takeBoxes().empty());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getModelSaveProgress()->getValue(), 2.0f);
        // The choice is cleared after the save, so the same position can be picked once more. The
        // screen itself stays open until escape.
        EXPECT_EQ(control->getCatalogPersonal()->getValue(), -1.0f);
        control->escape();
    }));
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));

    // Combination mode: the "Empty" placeholder makes a new entry, an occupied position with a
    // picture is overwritten once confirmed.
    combinationMode(true);
    holdPatterns(2);
    ASSERT_TRUE(onUi([&] {
        // Set by hand, so that the check after the save can see the flag being cleared.
        control->setCombinationModified(true);
        control->fileAction(CUICSewControl::kFileBeginSave);
    }));
    ASSERT_TRUE(in(CUICSewControl::kSaveCombi));
    ASSERT_TRUE(onUi([&] {
        // This flag puts the "Empty" placeholder in front of the stored entries, so row 0 is the
        // placeholder and not "Framed".
        control->getCatalogMyCombination()->setListFlag(UICUtil::CUIStorageDeviceCatalog::kListEmptyFirst, true);
        control->getCatalogMyCombination()->setValue(0.0f);
    }));
    expectRequests({29});
    EXPECT_TRUE(takeBoxes().empty());
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isCombinationModified()); }));
    // The new entry is counted only once the catalogue has finished writing it.
    ASSERT_TRUE(catalogRests(control->getCatalogMyCombination()));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalogMyCombination()->getEntryCount(), 2); }));

    pick(control->getCatalogMyCombination(), "Framed");
    expectRequests({29});
    // The picture is what brings up the question: "Mine" had none and was overwritten without a
    // box. No answer is scripted, so the box is confirmed and the save goes out.
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"11 Framed picture"});
    ASSERT_TRUE(onUi([&] { control->escape(); }));
    EXPECT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
}

// The thumbnail asked for here has no entry of its own, so the answer depends on the state of the
// controller and on the stitches it holds.
TEST_F(SewControlChart, OnlyTheSaveScreensOfferPicturesForEntriesWithoutOne)
{
    // The sizes the sewing sub-apps set; without them no thumbnail is made.
    UICSew::CUICSewStitchSnapshot::s_thumbnailWidth = 80;
    UICSew::CUICSewStitchSnapshot::s_thumbnailHeight = 60;
    upInSingle();
    // One stitch is held, so that the missing picture in the selection screen is due to the state
    // and not to an empty drawing.
    holdPatterns(1);
    const auto offered = [&] {
        bool picture = false;
        EXPECT_TRUE(onUi([&] {
            const PARI::ParameterConstPtr thumbnail =
                control->getEntryThumbnail(nullptr, PCC::CatalogFolderPtr(), PCC::CatalogEntryConstPtr());
            // A parameter may come back without a value, so that is tested first and the value's
            // type is read only after it.
            picture = PARI::CParameter::hasValue(thumbnail, PARI::CParameter::eTemporaryLayer, true) &&
                      thumbnail->getValue(PARI::CParameter::eTemporaryLayer, true)->isByteArray();
        }));
        return picture;
    };
    EXPECT_FALSE(offered());
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginSave); }));
    ASSERT_TRUE(in(CUICSewControl::kSaveSingle));
    EXPECT_TRUE(offered());
    ASSERT_TRUE(onUi([&] { control->escape(); }));
    combinationMode(true);
    holdPatterns(2);
    EXPECT_FALSE(offered());
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginSave); }));
    ASSERT_TRUE(in(CUICSewControl::kSaveCombi));
    EXPECT_TRUE(offered());
    // An empty combination has no picture to offer.
    holdPatterns(0);
    EXPECT_FALSE(offered());
}

// The limit is on what is already stored: with 99 items one more is saved and makes 100. With 100
// the save is refused, and the sewing side gets request 36 with a text instead of the saving
// request 29.
TEST_F(SewControlChart, ThePersonalProgrammeTakes99ItemsButNot100)
{
    std::vector<std::pair<std::string, std::vector<PARI::ParameterConstPtr>>> items;
    for (int i = 0; i < 99; ++i) {
        items.push_back({"Item " + std::to_string(i), {}});
    }
    makeEntries("Personal", items);
    upInSingle();
    const auto personalCount = [&](std::int32_t count) {
        return until([&] {
            // The list is rebuilt on each poll, because the number of rows is compared and an old
            // list would keep its old count.
            control->getCatalogPersonal()->rebuildList();
            return control->getCatalogPersonal()->getEntryCount() == count;
        });
    };
    // All 99 items must be listed before the save is tried, or the limit would be tested against a
    // shorter list.
    ASSERT_TRUE(personalCount(99));

    // The 100th item is saved.
    ASSERT_TRUE(onUi([&] { control->addPatternToPersonalProgram(); }));
    expectRequests({29});
    EXPECT_TRUE(reaches(CUICSewControl::kSelectPattern));
    ASSERT_TRUE(personalCount(100));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));

    // A 101st is refused.
    ASSERT_TRUE(onUi([&] { control->addPatternToPersonalProgram(); }));
    const std::vector<sewctltest::SewRequest> got = expectRequests({36});
    EXPECT_EQ(got.at(0).text, CUICSewControl::kPersonalFullText);
    EXPECT_TRUE(reaches(CUICSewControl::kSelectPattern));
    // The way through the personal catalogue has to end with the category catalogue active again,
    // after a refusal just as after a save.
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));
    EXPECT_TRUE(personalCount(100));
}

// ---- deleting, emptying, overwriting ----

TEST_F(SewControlChart, OnlyEntriesWithAPictureAreConfirmedBeforeTheyAreDeleted)
{
    makeEntries("MyCombination", {{"Plain", {}}, {"Framed", {sewctltest::pictureParam()}}});
    upInCombination();
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginDelete); }));
    ASSERT_TRUE(in(CUICSewControl::kDeleteCombi));
    UICUtil::CUIStorageDeviceCatalog* list = control->getCatalogMyCombination();
    struct Case {
        const char* name;
        std::vector<std::int32_t> answers;
        std::vector<std::string> asked;
        bool deleted;
    };
    // The order counts: "Framed" is refused first and must survive, so that the last case can
    // confirm and delete it.
    const Case cases[] = {
        {"Plain", {}, {}, true},
        {"Framed", {1}, {"7 Framed picture"}, false},
        {"Framed", {0}, {"7 Framed picture"}, true},
    };
    for (const Case& c : cases) {
        answerBoxes(c.answers);
        pick(list, c.name);
        EXPECT_EQ(takeBoxes(), c.asked) << c.name;
        ASSERT_TRUE(catalogRests(list));
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(list->getValue(), c.deleted ? -1.0f : list->getValue()); }));
        if (c.deleted) {
            // The row goes only after the catalogue has worked off the deletion, hence the poll
            // instead of a single look.
            EXPECT_TRUE(until([&] { return list->indexOfName(c.name) < 0; })) << c.name;
        } else {
            EXPECT_TRUE(listed(list, c.name));
        }
    }
    // Neither a deletion nor a refusal closes the delete screen.
    EXPECT_TRUE(in(CUICSewControl::kDeleteCombi));
}

// There are two ways to delete. The delete screen removes the row that is picked and stays open
// until the escape action, while the selection screen removes the item already chosen in the
// personal list.
TEST_F(SewControlChart, ThePersonalProgrammeLosesAnItemInItsDeleteScreenOrAtOnceFromTheSelection)
{
    makeEntries(
        "Personal",
        {{"Plain", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 1)}},
         {"Framed", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 2), sewctltest::pictureParam()}}});
    upInSingle();
    UICUtil::CUIStorageDeviceCatalog* list = control->getCatalogPersonal();
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileBeginDelete); }));
    ASSERT_TRUE(in(CUICSewControl::kDeleteSingle));
    pick(list, "Plain");
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_TRUE(until([&] { return list->indexOfName("Plain") < 0; }));
    ASSERT_TRUE(onUi([&] { control->fileAction(CUICSewControl::kFileEscapeDelete); }));
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));

    // From the selection screen the chosen item goes without a question, picture or not.
    ASSERT_TRUE(catalogRests(list));
    // Choosing the row and removing it happen in one UI call, so nothing can change the choice in
    // between.
    ASSERT_TRUE(onUi([&] {
        list->setValue(static_cast<float>(list->indexOfName("Framed")));
        control->removePatternFromPersonalProgram();
    }));
    EXPECT_TRUE(until([&] { return list->indexOfName("Framed") < 0; }));
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));
}

// Emptying keeps the entry's place in the list and takes away its picture. A refusal changes
// nothing, and the screen stays open for another pick.
TEST_F(SewControlChart, EmptyingAFramedCombinationDropsItsPictureOnceConfirmed)
{
    makeEntries("MyCombination", {{"Framed", {sewctltest::pictureParam()}}});
    upInCombination();
    ASSERT_TRUE(onUi([&] { control->modeDeleteCombination(); }));
    ASSERT_TRUE(in(CUICSewControl::kEmptyCombination));
    UICUtil::CUIStorageDeviceCatalog* list = control->getCatalogMyCombination();
    // Reads the entry itself and so has to run on the UI thread. A null node counts as having no
    // picture.
    const auto hasPicture = [&] {
        const PCC::CatalogNodePtr node = list->getEntry(list->indexOfName("Framed"));
        return !node.isNull() && PARI::CParameter::hasValue(node->getProperty(CUICSewControl::kThumbnail),
                                                            PARI::CParameter::eTemporaryLayer, true);
    };
    answerBoxes({1});
    pick(list, "Framed");
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"7 Framed picture"});
    ASSERT_TRUE(catalogRests(list));
    EXPECT_TRUE(in(CUICSewControl::kEmptyCombination));
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(hasPicture());
        // The refused pick is cleared, which lets the same row be picked again below.
        EXPECT_EQ(list->getValue(), -1.0f);
    }));
    pick(list, "Framed");
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"7 Framed picture"});
    EXPECT_TRUE(until([&] {
        // The list is rebuilt before each look, so the check sees the entry as it is stored now
        // and not a node read earlier.
        list->rebuildList();
        return !hasPicture();
    }));
}

TEST_F(SewControlChart, AReadOnlyCombinationIsNotOverwrittenAndTheScreenIsLeft)
{
    // Both entries carry the read-only property and differ only in its value, so the value decides
    // and not the mere presence of the property.
    makeEntries("MyCombination", {{"Locked", {sewctltest::boolParam(CUICSewControl::kCatalogIsReadOnly, true)}},
                                  {"Open", {sewctltest::boolParam(CUICSewControl::kCatalogIsReadOnly, false)}}});
    upInCombination();
    holdPatterns(2);
    struct Case {
        const char* name;
        std::vector<std::int32_t> sent;
        std::vector<std::string> asked;
    };
    // The refusal is one box with the number 0, the read-only text and no picture. "Open" has no
    // picture either, so it is overwritten without a question.
    const Case cases[] = {
        {"Locked", {}, {std::string("0 ") + CUICSewControl::kReadOnlyText + " -"}},
        {"Open", {29}, {}},
    };
    for (const Case& c : cases) {
        // The mode is entered anew for each case, as the screen closes after one pick.
        ASSERT_TRUE(onUi([&] { control->modeOverwriteCombination(); }));
        ASSERT_TRUE(in(CUICSewControl::kOverwriteCombination));
        pick(control->getCatalogMyCombination(), c.name);
        if (!c.sent.empty()) {
            expectRequests(c.sent);
        }
        // Written or refused, the screen is left for the combination.
        EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern)) << c.name;
        EXPECT_EQ(takeBoxes(), c.asked) << c.name;
        EXPECT_TRUE(sewing.take().empty());
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));
        // Lets the write to the catalogue finish before the next round opens the screen on the
        // same list.
        ASSERT_TRUE(catalogRests(control->getCatalogMyCombination()));
    }
}

// A stored combination takes the place of the current one, so it goes out as load request 24 and
// not as insertion 25. It counts as unmodified afterwards, although the flag was set before.
TEST_F(SewControlChart, ALoadedCombinationReplacesTheCurrentOneAndTheScreenIsLeft)
{
    makeEntries("MyCombination", {{"Stored", {}}});
    upInCombination();
    ASSERT_TRUE(onUi([&] {
        control->setCombinationModified(true);
        control->modeLoadNewCombination();
    }));
    ASSERT_TRUE(in(CUICSewControl::kLoadSave));
    // The file-action model tells the screens that the load screen is open.
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getModelFileAction()->getValue(), 1.0f); }));
    pick(control->getCatalogMyCombination(), "Stored");
    expectRequests({24});
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isCombinationModified()); }));
}

// In the load screen the two calls for the personal programme act on stored combinations instead:
// the adding call saves the current one as a new entry, and the removing call changes to a delete
// mode.
TEST_F(SewControlChart, TheLoadScreenSavesTheCurrentCombinationUnderANewNameAndDeletesStoredOnes)
{
    makeEntries("MyCombination", {{"Old", {sewctltest::pictureParam()}}});
    upInCombination();
    holdPatterns(2);
    ASSERT_TRUE(onUi([&] {
        control->setCombinationModified(true);
        control->modeLoadNewCombination();
    }));
    ASSERT_TRUE(in(CUICSewControl::kLoadSave));
    UICUtil::CUIStorageDeviceCatalog* list = control->getCatalogMyCombination();
    std::int32_t before = 0;
    // The count is taken as the list shows it now, so the check below needs only the difference of
    // one.
    ASSERT_TRUE(onUi([&] { before = list->getEntryCount(); }));

    // Saved before another one is loaded: a new entry, and the screen stays.
    ASSERT_TRUE(onUi([&] { control->addPatternToPersonalProgram(); }));
    expectRequests({29});
    EXPECT_TRUE(until([&] {
        list->rebuildList();
        return list->getEntryCount() == before + 1;
    }));
    // Saving does not close the load screen, so another combination can still be picked after it.
    EXPECT_TRUE(in(CUICSewControl::kLoadSave));
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isCombinationModified()); }));

    // The delete mode of the load screen: asked about the picture; a refusal clears the choice.
    ASSERT_TRUE(onUi([&] { control->removePatternFromPersonalProgram(); }));
    // The call has deleted nothing yet; it only opens the delete mode, where the next pick names
    // the entry.
    ASSERT_TRUE(in(CUICSewControl::kDeleteCombination));
    answerBoxes({1});
    pick(list, "Old");
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"7 Old picture"});
    // With the choice cleared, "Old" can be picked a second time. No answer is scripted for that
    // pick, so its box is confirmed.
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(list->getValue(), -1.0f); }));
    EXPECT_TRUE(listed(list, "Old"));
    pick(list, "Old");
    EXPECT_EQ(takeBoxes(), std::vector<std::string>{"7 Old picture"});
    EXPECT_TRUE(until([&] { return list->indexOfName("Old") < 0; }));
    // The load mode is entered again from the delete mode, and only then does escape lead back to
    // the combination.
    ASSERT_TRUE(onUi([&] { control->modeLoadNewCombination(); }));
    EXPECT_TRUE(in(CUICSewControl::kLoadSave));
    ASSERT_TRUE(onUi([&] { control->escape(); }));
    EXPECT_TRUE(in(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));
}

// ---- family patterns ----

TEST_F(SewControlChart, AFamilyStitchLoadsTheVariantOfTheFamilyIndex)
{
    const auto family = sewctltest::stringParam(CUICSewControl::kPatternFamily, "Scallop");
    makeEntries("Practical", {{"Scallop", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 70), family}}});
    // The variants are tied to the stitch in "Practical" by the same family name and told apart by
    // their family index, 0 and 1.
    makeEntries("PatternFamilies",
                {{"Scallop small", {family, sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 0)}},
                 {"Scallop large", {family, sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 1)}}});
    upInSingle();
    // The index is announced before the pick, so the pick has to load "Scallop large" and not the
    // first variant.
    announce(sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 1));
    pick(control->getCatalogCategory(), "Scallop");
    expectRequests({24});
    EXPECT_TRUE(reaches(CUICSewControl::kSelectPattern));
    // The variant is what gets loaded, yet the selection keeps the name of the family stitch and
    // the category catalogue stays active. Only the family catalogue shows which variant was
    // taken.
    EXPECT_EQ(selectedName(), "Scallop");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getCatalog(), control->getCatalogCategory());
        EXPECT_EQ(control->getCatalogPatternFamilies()
                      ->getEntry(control->getCatalogPatternFamilies()->getSelectedIndex())
                      ->getNodeName(),
                  "Scallop large");
    }));

    // Another size asked for loads that variant; one the family lacks is refused.
    announce(family);
    request(sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 0));
    expectRequests({24});
    EXPECT_TRUE(reaches(CUICSewControl::kSelectPattern));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getPatternFamilyIndex()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 0);
    }));
    // The family has no variant 5, so nothing is loaded and the index keeps the 0 of the last
    // variant that was found.
    request(sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 5));
    EXPECT_TRUE(in(CUICSewControl::kSelectPattern));
    EXPECT_TRUE(sewing.take().empty());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getPatternFamilyIndex()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 0);
    }));
}

// The same family lookup serves both requests of combination mode: a pick inserts the variant with
// request 25, and a change of size swaps the selected pattern with request 26.
TEST_F(SewControlChart, InCombinationModeAFamilyStitchIsInsertedAndAnotherSizeReplacesIt)
{
    const auto family = sewctltest::stringParam(CUICSewControl::kPatternFamily, "Scallop");
    makeEntries("Practical", {{"Scallop", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 70), family}}});
    makeEntries("PatternFamilies",
                {{"Scallop small", {family, sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 0)}},
                 {"Scallop large", {family, sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 1)}}});
    upInCombination();
    holdPatterns(2);
    announce(sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 1));
    ASSERT_TRUE(onUi([&] { control->getStitchSnapshotCombination()->setValue(1.0f); }));

    // The picked family stitch goes in as the variant of the family index, behind pattern 1.
    pick(control->getCatalogCategory(), "Scallop");
    std::vector<sewctltest::SewRequest> got = expectRequests({25});
    EXPECT_EQ(got.at(0).index, 1);
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getCatalog(), control->getCatalogCategory());
        EXPECT_TRUE(control->isCombinationModified());
        // The test never announced the family here. The pick has set it, and the change of size
        // below needs it to find the variants.
        EXPECT_EQ(control->getPatternFamily()->getValue(PARI::CParameter::eTemporaryLayer, true)->getString(),
                  "Scallop");
        // Inserted behind pattern 1, the new pattern stands at index 2. It is selected here so
        // that the size request applies to it.
        control->getStitchSnapshotCombination()->setValue(2.0f);
    }));

    // Another size of the selected pattern replaces it.
    request(sewctltest::longParam(CUICSewControl::kPatternFamilyIndex, 0));
    got = expectRequests({26});
    // The replacement carries the index of the selected pattern itself, not of the one before it
    // as an insertion does.
    EXPECT_EQ(got.at(0).index, 2);
    EXPECT_TRUE(reaches(CUICSewControl::kSelectOrRemovePattern));
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getCatalog(), control->getCatalogCategory()); }));
}

// ---- the drive-start delay ----

TEST_F(SewControlChart, TheSelectionPanelHearsOfABlockedSelectionOnce600MsAfterTheFirstActivation)
{
    upInSingle();
    auto observer = std::make_unique<uicutiltest::CountingObserver>();
    std::unique_ptr<USSI::CMsgUSSSet::CMsgUSSSetSender> circuit;
    ASSERT_TRUE(onUi([&] {
        // The sender is made on the UI thread and is given up there again at the end.
        circuit = std::make_unique<USSI::CMsgUSSSet::CMsgUSSSetSender>();
        control->getModelPatternSelectionType()->addObserver(observer.get());
    }));
    const auto set = [&](bool activate) {
        // The qualified call reaches the send of the base class, which is handed a complete
        // message.
        ASSERT_TRUE(onUi([&] { circuit->MSGI::IMsgSender::send(new USSI::CMsgUSSSet(activate)); }));
        ASSERT_TRUE(settle());
    };
    const auto notified = [&] {
        int count = 0;
        EXPECT_TRUE(onUi([&] { count = observer->count; }));
        return count;
    };
    // Released within the delay: told at once on the release, and not again.
    set(true);
    // 300 ms is half of the delay, so the panel must not have heard of the block yet.
    elapse(300);
    EXPECT_EQ(notified(), 0);
    set(false);
    EXPECT_EQ(notified(), 1);
    // The 600 ms go past the moment when the first activation would have fallen due. The count
    // stays at 1, so the release has ended the delay.
    elapse(600);
    EXPECT_EQ(notified(), 1);

    // Two activations 300 ms apart: one notification, 600 ms after the first.
    set(true);
    elapse(300);
    set(true);
    // This makes 590 ms since the first activation, and the next step makes 610. Had the second
    // activation restarted the delay, the notification would come only at 900 ms.
    elapse(290);
    EXPECT_EQ(notified(), 1);
    elapse(20);
    EXPECT_EQ(notified(), 2);
    // Held on: nothing more.
    elapse(1500);
    EXPECT_EQ(notified(), 2);
    set(false);
    // The release is told again even though the panel has already heard of the block, because the
    // selection is free from then on.
    EXPECT_EQ(notified(), 3);
    ASSERT_TRUE(onUi([&] {
        // The observer is taken off while it still exists; the model belongs to the controller and
        // outlives this test's local objects.
        control->getModelPatternSelectionType()->removeObserver(observer.get());
        circuit.reset();
    }));
}

} // namespace
