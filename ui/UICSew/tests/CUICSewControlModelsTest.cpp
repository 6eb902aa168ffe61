// The sewing UI controller's own small models: the file-action value, the tutorial flag, the
// selected stitch's number and picture, and the restoring of a family pattern's size.
#include "ui/UICSew/CUICSewControlModels.h"

#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using UICSew::CUICSewControl;

// Values outside 0 to 2 are dropped without a notification, and so is a value equal to the current
// one. Setting 2 twice therefore leaves the count at 1, and only the return to 0 brings it to 2.
TEST(SewControlModels, TheFileActionTakesOnlyZeroToTwoAndTellsOnlyChanges)
{
    auto* model = new CUICSewControl::CModelFileAction;
    model->addRef();
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    struct Step {
        float value;
        float after;
        int notified;
    };
    // The steps run on one model and build on each other: the third number is the running total of
    // notifications, not those of the step alone.
    for (const Step& step :
         {Step{3.0f, 0.0f, 0}, Step{-1.0f, 0.0f, 0}, Step{2.0f, 2.0f, 1}, Step{2.0f, 2.0f, 1}, Step{0.0f, 0.0f, 2}}) {
        model->setValue(step.value);
        EXPECT_EQ(model->getValue(), step.after) << step.value;
        EXPECT_EQ(observer.count, step.notified) << step.value;
    }
    // The observer lives on the stack, so it is taken off before the test gives back its reference
    // to the model.
    model->removeObserver(&observer);
    model->release();
}

// A positive value flips the flag rather than setting it, so 1 gives 1 and a second 1 gives 0.
// Zero and -1 end at 0, whatever the count of earlier flips.
TEST(SewControlModels, TheTutorialFlagTogglesOnPositiveValuesAndZeroClearsIt)
{
    auto* model = new CUICSewControl::CModelTutorialIsActive;
    model->addRef();
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    struct Step {
        float value;
        float after;
    };
    for (const Step& step : {Step{1.0f, 1.0f}, Step{1.0f, 0.0f}, Step{0.0f, 0.0f}, Step{1.0f, 1.0f}, Step{0.0f, 0.0f},
                             Step{-1.0f, 0.0f}}) {
        model->setValue(step.value);
        EXPECT_EQ(model->getValue(), step.after);
    }
    // Every setting notifies.
    EXPECT_EQ(observer.count, 6);
    model->removeObserver(&observer);
    model->release();
}

// The dictionary keeps SEW_COMBINATION_NUMBER a long: a float or a text given for it is not taken.
class SewControlNodeModels : public uicitest::ServicesTest {};

TEST_F(SewControlNodeModels, TheSelectedStitchShowsItsNumberAsTheNodeHoldsIt)
{
    PCC::CatalogFolderPtr root = pcctest::makeRoot("Practical");
    auto& factory = pcctest::factoryOf(root);
    struct Case {
        PARI::ParameterConstPtr number;
        const char* text;
    };
    // A parameter without a value and a missing parameter both have to read as empty text, not as
    // "0".
    const Case cases[] = {
        {sewctltest::longParam(CUICSewControl::kCombinationNumber, 12), "12"},
        {sewctltest::longParam(CUICSewControl::kCombinationNumber, -3), "-3"},
        {PARI::ParameterConstPtr(new PARI::CParameter(CUICSewControl::kCombinationNumber)), ""},
        {PARI::ParameterConstPtr(), ""},
    };
    auto* model = new CUICSewControl::CModelSelectedStitch;
    model->addRef();
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    // Without a node: no text and no picture.
    EXPECT_EQ(model->getTextProvider(), nullptr);
    EXPECT_EQ(model->getBitmapProvider(), nullptr);
    int index = 0;
    for (const Case& c : cases) {
        PCC::CatalogEntryPtr entry = factory.createEntry("stitch" + std::to_string(index++));
        if (!c.number.isNull()) {
            entry->setProperty(c.number);
        }
        // One model is moved from node to node, so a text left over from the stitch before would
        // show up here. Each move notifies once, which makes four in total.
        model->setNode(PCC::CatalogNodePtr(entry.get()));
        UIF::IUIFTextProvider* text = model->getTextProvider();
        ASSERT_NE(text, nullptr);
        const std::string shown = text->getText() != nullptr ? text->getText() : "";
        EXPECT_EQ(shown, c.text);
        // Without a picture there is no bitmap.
        EXPECT_EQ(model->getBitmapProvider(), nullptr);
    }
    EXPECT_EQ(observer.count, 4);
    model->removeObserver(&observer);
    model->release();
}

class SewControlSizeHelper : public uicutiltest::ModelFixture {};

TEST_F(SewControlSizeHelper, TheSameFamilyEntryPickedAgainGetsTheSizeRecordedBeforeOnce)
{
    // Both objects are declared out here but made and destroyed inside onUi, so that their whole
    // life is on the UI thread while the test thread waits between.
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    std::unique_ptr<CUICSewControl::CPatternSizeHelper> helper;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{CUICSewControl::kPatternSiblingIndex});
        helper = std::make_unique<CUICSewControl::CPatternSizeHelper>();
        helper->noteEntryName("Scallop");
        helper->onSiblingIndexChanged(3); // the user's size of the first pick
        helper->noteEntryName("Scallop"); // picked again: armed
        helper->onSiblingIndexChanged(0); // the loaded default size is answered with 3
        helper->onSiblingIndexChanged(1); // only once
        helper->noteEntryName("Wave");
        // After the change of name the helper is not armed: 2 is recorded as the size for "Wave"
        // and sends no request.
        helper->onSiblingIndexChanged(2);
    }));
    // Requests are looked at only after the UI thread has settled. The list then holds the single
    // answer with size 3; a second entry would mean that the helper had stayed armed after its
    // first answer.
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"562=3"});
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(helper->isArmed());
        EXPECT_EQ(helper->getRecordedIndex(), 2);
        helper.reset();
        requests.reset();
    }));
}

} // namespace
