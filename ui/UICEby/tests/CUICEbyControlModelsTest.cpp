// The embroidery controller's presentation models over a real combined design: the remaining
// times and stitch counters with their texts, the layer counter's colours, the recalculation
// progress with its job, the basting and resequencing settings through their parameters, and the
// calibration switch at the framework's end.
#include "ui/UICEby/CUICEbyControlModels.h"

#include "framework/statecharts/FWK.h"
#include "machine/UEPI/IUepStopWorkCB.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using ebyedittest::expRectangles;
using ebyedittest::expZigzags;
using UICEby::CUICEbyControl;

// A model without a text provider and a provider with a null text both give "(none)". A missing
// text then shows up as a plain mismatch, and no std::string is built from a null pointer.
std::string ctlModelText(UIF::CUIFModel* model)
{
    UIF::IUIFTextProvider* text = model->getTextProvider();
    return text != nullptr && text->getText() != nullptr ? text->getText() : "(none)";
}

// Counts the requests to save the parameter settings, which the setting models are expected to
// send along with a change of their parameter.
class ModelSaves : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings* /*message*/) override { ++count; }
    // Atomic because the test's own thread reads the count, outside the UI thread's calls.
    std::atomic<int> count{0};
};

// Stops when told.
class ModelsJob : public UEPI::IUepStopWorkCB {
public:
    void stopWork() override { ++stops; }
    int stops = 0;
};

class EbyControlModels : public ebyedittest::EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // Made and started as the sub-application does; it stays uninitialised.
        ASSERT_TRUE(onUi([&] {
            // The controller keeps working with this object through a raw pointer, so it is made
            // before the controller and freed after it.
            endless = std::make_unique<UICEby::CUICEbyEndlessEby>(design, hoop);
            ASSERT_TRUE(endless->create());
            control = new CUICEbyControl(design, hoop, endless.get(), nullptr);
            ASSERT_TRUE(control->create());
            ASSERT_TRUE(control->startOnThread(ui));
        }));
    }
    void TearDown() override
    {
        // The last reference ends the statechart, which deletes the controller.
        ASSERT_TRUE(onUi([&] { control->terminate(); }));
        // Ending the statechart may still need work on the UI thread. Only after that has run is
        // the object below no longer in use.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { endless.reset(); }));
        EditFixture::TearDown();
    }
    // Made with one reference, as the controller makes its models.
    template <class Model>
    Model* make()
    {
        auto* model = new Model(control);
        // The reference taken here belongs to the test, which has to give it back with release()
        // before TearDown ends the controller the model was made for.
        model->addRef();
        return model;
    }

    std::unique_ptr<UICEby::CUICEbyEndlessEby> endless;
    // Not deleted by the fixture, since the controller goes with its statechart.
    CUICEbyControl* control = nullptr;
};

TEST_F(EbyControlModels, timesAndCountersShowTheirTextsFromTheStart)
{
    ASSERT_TRUE(onUi([&] {
        // Two stop layers of 9 and 5 stitches.
        ASSERT_NE(load(true, expZigzags({9, 5})), nullptr);
        // The position is set before the models are made, because the checks below read them
        // without a refresh.
        design->setCurrentStitch(0);
        auto* total = make<CUICEbyControl::CModelTotalRemainingStitchingTime>();
        auto* layer = make<CUICEbyControl::CModelLayerRemainingStitchingTime>();
        auto* skip = make<CUICEbyControl::CModelSkipStitches>();
        auto* stitches = make<CUICEbyControl::CModelTotalRemainingStitches>();
        auto* layerStitches = make<CUICEbyControl::CModelLayerRemainingStitches>();
        EXPECT_EQ(ctlModelText(total), "<1 min.");
        EXPECT_EQ(ctlModelText(layer), "<1 min.");
        EXPECT_EQ(ctlModelText(skip), "0");
        // The skip model counts as selected only with a count other than zero; the next test shows
        // it selected at -4.
        EXPECT_FALSE(skip->isSelected());
        const auto count = static_cast<int>(design->getStitchCount(nullptr));
        EXPECT_EQ(stitches->getMaximum(), static_cast<float>(count));
        // The stitch at the needle counts as reached: the first of each counter.
        EXPECT_EQ(stitches->getValue(), 1.0F);
        EXPECT_EQ(ctlModelText(stitches), "1 / " + std::to_string(count));
        EXPECT_EQ(layerStitches->getValue(), 1.0F);
        // The layer counter runs over the current stop layer alone, here the first one, while the
        // total counter runs over the whole design.
        EXPECT_EQ(layerStitches->getMaximum(), static_cast<float>(design->getStopLayerStitchCount(0)));
        EXPECT_EQ(ctlModelText(layerStitches), "1 / " + std::to_string(design->getStopLayerStitchCount(0)));
        // Each model holds the one reference from make(), so one release apiece is enough.
        for (UIF::CUIFModel* model : std::vector<UIF::CUIFModel*>{total, layer, skip, stitches, layerStitches}) {
            model->release();
        }
    }));
}

TEST_F(EbyControlModels, theControllersSettersRefreshItsModels)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expZigzags({9, 5})), nullptr);
        struct Case {
            std::int32_t time;
            const char* text;
        };
        // Whole minutes are shown as they are, and everything below one minute, negative times
        // included, reads as "<1 min.".
        const Case cases[] = {{1, "1 min."}, {0, "<1 min."}, {-3, "<1 min."}, {42, "42 min."}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.time);
            // The models checked here are the controller's own, reached through its getters. The
            // setters alone must bring their texts up to date, as the test calls no refresh.
            control->setTotalRemainingStitchingTime(c.time);
            control->setLayerRemainingStitchingTime(c.time);
            EXPECT_EQ(ctlModelText(control->getModelTotalRemainingStitchingTime()), c.text);
            EXPECT_EQ(ctlModelText(control->getModelLayerRemainingStitchingTime()), c.text);
        }
        control->setSkipStitchCount(-4);
        EXPECT_EQ(ctlModelText(control->getModelSkipStitches()), "-4");
        EXPECT_TRUE(control->getModelSkipStitches()->isSelected());

        // Stitch 11 is the third of the second stop layer.
        const std::int32_t first = design->getStopLayerStitchCount(0);
        // The index counts from zero and the shown number from one. With 9 stitches in the first
        // layer, index 11 is shown as 12 in total, and in its own layer as 11 - 9 + 1 = 3.
        control->setCurrentStitchIndex(first + 2);
        const std::int32_t count = design->getStitchCount(nullptr);
        EXPECT_EQ(ctlModelText(control->getModelTotalRemainingStitches()),
                  std::to_string(first + 3) + " / " + std::to_string(count));
        EXPECT_EQ(control->getModelLayerRemainingStitches()->getValue(), 3.0F);
        EXPECT_EQ(ctlModelText(control->getModelLayerRemainingStitches()),
                  "3 / " + std::to_string(design->getStopLayerStitchCount(1)));

        // At the last stitch both counters and their bars are full.
        control->setCurrentStitchIndex(count - 1);
        EXPECT_EQ(ctlModelText(control->getModelTotalRemainingStitches()),
                  std::to_string(count) + " / " + std::to_string(count));
        EXPECT_EQ(control->getModelTotalRemainingStitches()->getValue(),
                  control->getModelTotalRemainingStitches()->getMaximum());
        EXPECT_EQ(control->getModelLayerRemainingStitches()->getValue(),
                  control->getModelLayerRemainingStitches()->getMaximum());
        const std::string layerCount = std::to_string(design->getStopLayerStitchCount(1));
        EXPECT_EQ(ctlModelText(control->getModelLayerRemainingStitches()), layerCount + " / " + layerCount);
    }));
}

TEST_F(EbyControlModels, aStoneLayerCountsNeedlePoints)
{
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expZigzags({6})), nullptr);
        // The thread's name is what turns the layer into a stone layer, so it is set after the
        // design is loaded and before the models are made.
        setThread(0, "Stones", "1", "<stone> SS10");
        design->setCurrentStitch(0);
        auto* stitches = make<CUICEbyControl::CModelTotalRemainingStitches>();
        auto* layerStitches = make<CUICEbyControl::CModelLayerRemainingStitches>();
        // Both texts are brought up to date explicitly before they are compared.
        stitches->refresh();
        layerStitches->refresh();
        const std::int32_t count = design->getStitchCount(nullptr);
        const std::int32_t layerCount = design->getStopLayerStitchCount(0);
        // Both numbers are needle points counted from stitch 0: the left one up to the current
        // stitch, the right one up to the end of the range. A stitch count taken directly, as for
        // thread layers, is not what is expected here.
        EXPECT_EQ(ctlModelText(stitches), std::to_string(design->countNeedleStitches(0, 0)) + " / " +
                                              std::to_string(design->countNeedleStitches(0, count)));
        // The layer's range ends at its last stitch, layerCount - 1, whereas the total above is
        // counted up to the stitch count itself.
        EXPECT_EQ(ctlModelText(layerStitches), std::to_string(design->countNeedleStitches(0, 0)) + " / " +
                                                   std::to_string(design->countNeedleStitches(0, layerCount - 1)));
        stitches->release();
        layerStitches->release();
    }));
}

TEST_F(EbyControlModels, theLayerCounterTakesTheLayerColourWithTextReadableOnWhatLiesUnderIt)
{
    // Tells which of the two looks has a background to recolour, and with it what the text lies
    // on: the layer's colour or an uncoloured track.
    enum Filled { kNeither, kBarOnly, kBarAndTrack };
    struct Case {
        const char* name;
        std::uint8_t red, green, blue;
        Filled filled;      // which looks set a background colour (the track is the normal look)
        bool pastMiddle;    // the current stitch lies past the layer's middle
        std::uint32_t text; // what the text colours show afterwards
    };
    // Red shows how the text colour is chosen. Its relative luminance is 0.2126, so white reaches
    // 1.05 / 0.2626, about 4:1, and black 0.2626 / 0.05, about 5.3:1; black is expected. The dark
    // blue is far below that and gets white. With only the bar filled, the position matters too:
    // before the middle the text lies on the bare track and is black, past it the layer's colour
    // decides.
    const Case cases[] = {
        {"dark layer, filled track", 40, 0, 175, kBarAndTrack, false, 0xFFFFFF},
        {"mid grey: white would reach 3:1 only", 150, 150, 150, kBarAndTrack, false, 0x000000},
        {"green: white would reach 1.4:1 only", 0, 255, 0, kBarAndTrack, false, 0x000000},
        {"red: white would reach 4:1 only", 255, 0, 0, kBarAndTrack, false, 0x000000},
        {"dark layer, the text on the unfilled track", 40, 0, 175, kBarOnly, false, 0x000000},
        {"dark layer, the text on the bar", 40, 0, 175, kBarOnly, true, 0xFFFFFF},
        {"bright layer, the text on the bar", 255, 255, 0, kBarOnly, true, 0x000000},
        {"nothing to colour: the text stays", 40, 0, 175, kNeither, true, 0x123456},
    };
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(400, 200)), nullptr);
        auto* model = make<CUICEbyControl::CModelLayerRemainingStitches>();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Three quarters of the layer is clearly past the middle: in a layer of 100 stitches
            // this is index 75, shown as 76 of 100. Stitch 0 is clearly before it.
            control->setCurrentStitchIndex(c.pastMiddle ? design->getStopLayerStitchCount(0) * 3 / 4 : 0);
            // Guards the case itself: if the position did not land on the intended side, the
            // colours checked below would prove nothing.
            ASSERT_EQ(model->getValue() / model->getMaximum() >= 0.5F, c.pastMiddle);
            // The thread is changed for every case on the same design and model, so prepareWidget
            // has to read the current colour each time.
            setThread(0, "Brand", "1", "Name", c.red, c.green, c.blue);
            uiftest::TestWidget widget(0, 0, 40, 40);
            // State 0 is the normal look, which is the track, and state 2 is the bar.
            for (int state : {0, 2}) {
                auto* aspect = new UIF::CUIFVisualAspect(state);
                if ((c.filled == kBarOnly && state == 2) || c.filled == kBarAndTrack) {
                    // Only a background marked as having a value may be recoloured. This blue
                    // differs from every layer colour in the table, so a background left alone
                    // would be noticed.
                    aspect->fillColor().setRgbValue(0x0000FF).setHasValue(true);
                }
                // A colour that is neither black nor white, so a text the model did not touch can
                // be told from one it set.
                aspect->text()->getColor().setRgbValue(0x123456).setHasValue(true);
                // The call makes the second text exist without giving it a colour. The check
                // further down reads it through existingText2() and would otherwise have nothing
                // to look at.
                aspect->text2();
                widget.setVisualAspect(aspect);
            }
            model->prepareWidget(&widget);
            // Packs the three parts as red, green, blue from the top: 40, 0, 175 becomes 0x2800AF.
            // The parts are widened first, so that the shifts work on 32 unsigned bits.
            const std::uint32_t layer = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
            for (int state : {0, 2}) {
                UIF::CUIFVisualAspect* aspect = widget.getVisualAspect(state);
                if (aspect->fillColor().isSet()) {
                    // The mask compares the three colour parts and ignores the byte above them.
                    EXPECT_EQ(aspect->fillColor().getValue() & 0xFFFFFF, layer) << state;
                }
                // Both looks must end up with the same text colour, even where only the bar has a
                // background.
                EXPECT_EQ(aspect->existingText()->getColor().getValue() & 0xFFFFFF, c.text) << state;
                EXPECT_FALSE(aspect->existingText2()->getColor().isSet()) << "an unset text colour stays unset";
            }
        }
        model->release();
    }));
}

TEST_F(EbyControlModels, theProgressFollowsTheRecalculationAndStopsItsJob)
{
    ASSERT_TRUE(onUi([&] {
        auto* progress = make<CUICEbyControl::CModelRecalculateStitchesProgress>();
        uicutiltest::CountingObserver seen;
        progress->addObserver(&seen);
        ModelsJob job;
        progress->stop();
        EXPECT_EQ(job.stops, 0) << "no job: nothing to stop";
        // The job is a local object of the test and the model just points to it, so the model must
        // have dropped it by the time the lambda ends.
        progress->setJob(&job);
        progress->onProgress(37);
        EXPECT_EQ(progress->getValue(), 37.0F);
        // The progress is a percentage, so 37 is shown as 37 of 100.
        EXPECT_EQ(progress->getMaximum(), 100.0F);
        progress->stop();
        EXPECT_EQ(job.stops, 1);
        // Success and failure must leave the model in the same state. Each finish drops the job,
        // so the job and a progress are set anew for both rounds.
        for (bool success : {true, false}) {
            progress->setJob(&job);
            progress->onProgress(80);
            // Clears what setJob and onProgress may have notified, so that the finish is counted
            // alone.
            seen.count = 0;
            progress->onFinished(success);
            // The bar goes back to empty instead of staying at 80, ready for the next
            // recalculation.
            EXPECT_EQ(progress->getValue(), 0.0F);
            EXPECT_EQ(progress->getJob(), nullptr);
            // Resetting the value and dropping the job are reported together, in one notification.
            EXPECT_EQ(seen.count, 1);
        }
        // A stop that comes after the end must not reach the old job, which may no longer exist.
        progress->stop();
        EXPECT_EQ(job.stops, 1) << "the finished job is dropped";
        progress->removeObserver(&seen);
        progress->release();
    }));
}

TEST_F(EbyControlModels, theSettingsWriteTheirParametersAndTheResequencingOnlyWhenItChanges)
{
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    std::unique_ptr<ModelSaves> saves;
    CUICEbyControl::CModelAddBastingStitches* basting = nullptr;
    CUICEbyControl::CModelResequenceColorLayers* resequence = nullptr;
    ASSERT_TRUE(onUi([&] {
        // Listens for change requests on the two parameters the models write: 366 for the basting
        // and 498 for the resequencing.
        requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{366, 498});
        saves = std::make_unique<ModelSaves>();
        basting = make<CUICEbyControl::CModelAddBastingStitches>();
        resequence = make<CUICEbyControl::CModelResequenceColorLayers>();
        // Until the parameter is announced the model reads as 0, but its range up to 2 is there
        // from the start.
        EXPECT_EQ(basting->getValue(), 0.0F) << "no value yet";
        EXPECT_EQ(basting->getMaximum(), 2.0F);
    }));
    ASSERT_TRUE(onUi([&] {
        // The models take their values from announcements. The resequencing needs a known value of
        // 1 before the test can tell a change from a repetition.
        announce(366, 2);
        announce(498, 1);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(basting->getValue(), 2.0F);
        EXPECT_TRUE(basting->isSelected());
        EXPECT_EQ(resequence->getValue(), 1.0F);
        EXPECT_TRUE(resequence->isSelected());
        // The fraction is cut off, so 1.7 is requested as 1.
        basting->setValue(1.7F);
        resequence->setValue(1.0F);
        // Any value above zero means on, so 0.5 is no change from 1. Cut to a whole number it
        // would be 0 and would show up below as a request.
        resequence->setValue(0.5F);
    }));
    ASSERT_TRUE(settle());
    // One request from three sets: the basting writes its parameter, and both resequencing sets
    // match the current state.
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"366=1"}));
    EXPECT_EQ(saves->count.load(), 1);
    // The first real change, from 1 to 0. The lists and counts are not cleared in between, so the
    // new request comes after the old one and the saves go from 1 to 2.
    ASSERT_TRUE(onUi([&] { resequence->setValue(0.0F); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"366=1", "498=0"}));
    EXPECT_EQ(saves->count.load(), 2);
    // The models and both listeners are given up on the UI thread, where they were made.
    ASSERT_TRUE(onUi([&] {
        basting->release();
        resequence->release();
        requests.reset();
        saves.reset();
    }));
}

TEST_F(EbyControlModels, theResequencingIsVisibleWhileTheCombinationCanBeResequenced)
{
    ASSERT_TRUE(onUi([&] {
        auto* resequence = make<CUICEbyControl::CModelResequenceColorLayers>();
        uicutiltest::CountingObserver seen;
        resequence->addObserver(&seen);
        // Visibility is worked out by refresh(), so a new model shows itself even though no design
        // is loaded yet.
        EXPECT_TRUE(resequence->isVisible()) << "until the first refresh";
        ASSERT_NE(load(true, expZigzags({5, 5, 5})), nullptr);
        resequence->refresh();
        // The design's own answer is the measure here; the test does not assume whether these
        // three layers can be resequenced.
        EXPECT_EQ(resequence->isVisible(), design->canResequenceColorLayers());
        EXPECT_EQ(seen.count, 1);
        // An empty combination has nothing to resequence, but the model learns of it only at the
        // next refresh.
        design->getUepCombinedDesign()->clear();
        resequence->refresh();
        EXPECT_FALSE(resequence->isVisible());
        resequence->removeObserver(&seen);
        resequence->release();
    }));
}

// The calibration switch is the process's: a framework's end puts it back to off.
TEST(EbyCalibrateAllowedProcessState, theFrameworkEndSwitchesCalibrationOff)
{
    // There is one instance for the process, so this test needs no controller and no fixture. The
    // pointer is used again after the reset, which must therefore leave the object alive.
    CUICEbyControl::CModelCalibrateAllowed* model = CUICEbyControl::CModelCalibrateAllowed::getInstance();
    // The switch is static, and the model's enabled state follows it with no further call. It is
    // turned on first, as otherwise the reset would have nothing to undo.
    CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(true);
    EXPECT_TRUE(model->isEnabled());
    FWK::resetProcessState();
    // The static switch and the model are both asked, so that neither can keep the old state for a
    // framework started later in the same process.
    EXPECT_FALSE(CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed());
    EXPECT_FALSE(model->isEnabled());
}

} // namespace
