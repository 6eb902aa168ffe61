// The combined design's models as the embroidery screens read them: sizes and times, the design
// selector, the stop-layer selector's texts and colour entries (minutes, text colour on the
// swatch), the flags, the two modes and the cutting tool that the brand model announces.
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"

#include "gui_kit/testsupport/GkTextAudit.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ebyedittest::expRectangles;
using ebyedittest::expZigzags;
using CD = UICEby::CUICEbyCombinedDesign;

// The values of EBY_USE_CUTTING_TOOL as they are announced; made on the UI thread.
class EbyModelsCuttingTool : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // The receiver is constructed and destroyed on the UI thread, while take() is also called
    // straight from the test's thread, so both accesses to m_values go through the mutex.
    EbyModelsCuttingTool() { registerParameter(495, true); }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        m_values.push_back(message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> taken;
        // Swapping under the lock hands over the values and empties the list in one step, so the
        // next take() returns just what was announced since this one.
        taken.swap(m_values);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_values;
};

class EbyModels : public ebyedittest::EditFixture {
protected:
    void TearDown() override
    {
        // The editing flag is static and outlives the fixture. A failed ASSERT inside a test's
        // lambda leaves it before the line that clears the flag, so it is cleared here or the next
        // test would start with editing on.
        CD::s_designEditing = false;
        ebyedittest::EditFixture::TearDown();
    }
    // A missing provider and a null text both become an empty string. This keeps std::string from
    // being built from null, but an expected "" does not tell these cases from a text that is
    // really empty.
    static std::string textOf(UIF::CUIFModel* model)
    {
        const char* text = model->getTextProvider() != nullptr ? model->getTextProvider()->getText() : nullptr;
        return text != nullptr ? text : "";
    }
    bool selectionBuilt() { return designCount() == 1 && design->getSelectedDesignIndex() == 0; }
};

// ASSERT_TRUE returns from the function it stands in. Inside an onUi lambda it would end just the
// lambda and the test would run on, so the lambdas carry the result out in a bool and this macro,
// expanded in the test body, ends the test. A helper function would not do that either.
#define EBY_MODELS_NEED_SELECTION(built) ASSERT_TRUE(built) << "a new combination of one design selects it"

TEST_F(EbyModels, SizeAndTimeTextsFollowTheDesign)
{
    ASSERT_TRUE(onUi([&] {
        // Lengths are in tenths of a millimetre and the text rounds to whole ones: 209 is 20.9 mm
        // and shows as 21, where cutting off the fraction would show 20.
        ASSERT_NE(load(true, expRectangles(400, 209)), nullptr);
        EXPECT_EQ(textOf(design->getModelDesignWidth()), "40 mm");
        EXPECT_EQ(textOf(design->getModelDesignHeight()), "21 mm");
        EXPECT_EQ(textOf(design->getModelDesignExtent()), "40x21 mm");
        EXPECT_EQ(textOf(design->getModelStitchingTime()), "< 1 min.");
        ASSERT_NE(load(true, expZigzags({1500})), nullptr);
        EXPECT_EQ(textOf(design->getModelStitchingTime()), "2 min.");
    }));
}

TEST_F(EbyModels, DesignSelectorRangeTextAndVisibility)
{
    bool built = false;
    ASSERT_TRUE(onUi([&] {
        CD::CModelDesignSelector* selector = design->getModelDesignSelector();
        // The maximum is the index of the last design, count - 1, so with no design it equals the
        // -1 that stands for "none selected"; with three designs it is 2 below.
        EXPECT_FLOAT_EQ(selector->getMaximum(), -1.0F);
        EXPECT_FALSE(selector->isVisible());
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        built = selectionBuilt();
    }));
    EBY_MODELS_NEED_SELECTION(built);
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        ASSERT_NE(load(false, expRectangles(100, 100)), nullptr);
        CD::CModelDesignSelector* selector = design->getModelDesignSelector();
        // Three designs are loaded because -1 holds only when there are several; with a single
        // design, selecting -1 leaves that design selected.
        design->selectDesign(-1);
        EXPECT_FLOAT_EQ(selector->getValue(), -1.0F);
        EXPECT_FLOAT_EQ(selector->getMinimum(), -1.0F);
        EXPECT_FLOAT_EQ(selector->getMaximum(), 2.0F);
        EXPECT_TRUE(selector->isSelected());
        EXPECT_TRUE(selector->isVisible());
        EXPECT_EQ(textOf(selector), "");
        // The value is cut to a whole index, not rounded: 0.9 selects design 0. The text counts
        // from one and therefore reads "1".
        selector->setValue(0.9F);
        EXPECT_EQ(design->getSelectedDesignIndex(), 0);
        EXPECT_EQ(textOf(selector), "1");
        EXPECT_FALSE(selector->isSelected());
        EXPECT_FALSE(design->getModelIsLetteringDesign()->isVisible());
    }));
}

TEST_F(EbyModels, StopLayerSelectorTextIsBuiltOncePerStopLayer)
{
    bool built = false;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100, 5)), nullptr);
        built = selectionBuilt();
    }));
    EBY_MODELS_NEED_SELECTION(built);
    ASSERT_TRUE(onUi([&] {
        CD::CModelStopLayerSelector* selector = design->getModelStopLayerSelector();
        // The flag decides the form of the text at the moment it is built: the number alone while
        // designs are edited, "number/count" otherwise.
        CD::s_designEditing = true;
        design->selectStopLayer(2);
        EXPECT_EQ(textOf(selector), "3");
        // Changing the flag does not rebuild a text that already exists. Code that switches the
        // mode and expects the other form at once has to change the stop layer too.
        CD::s_designEditing = false;
        EXPECT_EQ(textOf(selector), "3") << "kept until the stop layer changes";
        design->selectStopLayer(3);
        EXPECT_EQ(textOf(selector), "4/5");
        EXPECT_FLOAT_EQ(selector->getMaximum(), 4.0F);
        // As with the design selector the fraction is dropped, so 1.6 gives index 1 and not 2.
        selector->setValue(1.6F);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 1);
    }));
}

TEST_F(EbyModels, ColourEntryShowsTheThreadAndItsMinutes)
{
    struct Case {
        // The case with 0 has to stay first: it relies on no limit having been announced, and an
        // announced one is not taken back between the cases.
        std::int32_t speedLimit; // 0: none announced yet
        const char* text;
    };
    // 1500 stitches, and 300 stitches, which take less than a minute.
    const Case cases[] = {
        {0, "Isacord 40\n1234 / 2 min."}, {1000, "Isacord 40\n1234 / 2 min."}, {500, "Isacord 40\n1234 / 4 min."}};
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expZigzags({1500, 300})), nullptr);
        setThread(0, "Isacord 40", "1234", "Red");
        setThread(1, "Isacord 40", "99", "Blue");
    }));
    for (const Case& c : cases) {
        if (c.speedLimit != 0) {
            ASSERT_TRUE(onUi([&] { announce(308, c.speedLimit); })); // EBY_SPEED_LIMIT
            // The limit travels as a message, so it has to be delivered before the entries are
            // read; otherwise a case could still see the previous limit.
            ASSERT_TRUE(settle());
        }
        ASSERT_TRUE(onUi([&] {
            CD::s_designEditing = true;
            UIF::CUIFPresentationModel* entry = design->getModelStopLayerSelector()->entryForValue(0.0F);
            // The test holds its own reference from before the first use until after the last
            // check, so asking the selector for a second entry cannot take this one away.
            entry->addRef();
            // The minutes lie above the plain quotient of stitches and limit: 1500 / 1000 = 1.5
            // shows 2, and 1500 / 500 = 3 shows 4.
            EXPECT_EQ(textOf(entry), c.text) << c.speedLimit;
            UIF::CUIFPresentationModel* short_ = design->getModelStopLayerSelector()->entryForValue(1.0F);
            short_->addRef();
            // The entry has no "less than" form: 300 stitches show "1 min." here, while the model
            // for the whole stitching time writes "< 1 min." for a short design.
            EXPECT_EQ(textOf(short_), "Isacord 40\n99 / 1 min.") << "at least a minute";
            UIF::IUIFTextProvider* caption = short_->getCaptionProvider();
            ASSERT_NE(caption, nullptr);
            caption->addRef();
            EXPECT_STREQ(caption->getText(), "2");
            caption->release();
            CD::s_designEditing = false;
            // The same entry object changes its answer as soon as the flag does, unlike the
            // selector's own text, which is kept. The layer number moves from the caption into the
            // text, and the caption is gone.
            EXPECT_EQ(textOf(short_), "2");
            EXPECT_EQ(short_->getCaptionProvider(), nullptr);
            entry->release();
            short_->release();
        }));
    }
    ASSERT_TRUE(onUi([&] {
        // There are two stop layers, so index 5 has no thread. An entry object is still returned,
        // and callers have to check its providers for null rather than the entry.
        UIF::CUIFPresentationModel* missing = design->getModelStopLayerSelector()->entryForValue(5.0F);
        missing->addRef();
        EXPECT_EQ(missing->getTextProvider(), nullptr);
        EXPECT_EQ(missing->getBitmapProvider(), nullptr);
        missing->release();
    }));
}

TEST_F(EbyModels, SwatchTextIsTheReadableGreyOfTheSwatchInBothModes)
{
    struct Case {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
        std::uint32_t text;
    };
    // The stop layers of the colour tab's reference, then colours on which the sum of red, green
    // and blue chose an unreadable grey: yellow and green (sums 450 and 255: white at 1.8:1 and
    // 1.4:1), red (white at 4:1), mid grey (white at 3:1).
    const Case cases[] = {{0, 0, 200, 0xFFFFFF},     {40, 0, 175, 0xFFFFFF},  {80, 0, 150, 0xFFFFFF},
                          {120, 0, 125, 0xFFFFFF},   {160, 0, 100, 0xFFFFFF}, {200, 200, 51, 0x000000},
                          {200, 200, 50, 0x000000},  {0, 255, 0, 0x000000},   {255, 0, 0, 0x000000},
                          {150, 150, 150, 0x000000}, {0, 0, 0, 0xFFFFFF},     {255, 255, 255, 0x000000}};
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100)), nullptr);
        for (const bool editing : {true, false}) {
            CD::s_designEditing = editing;
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << (editing ? "editing " : "") << int{c.red} << "," << int{c.green} << "," << int{c.blue});
                setThread(0, "Brand", "1", "Name", c.red, c.green, c.blue);
                uiftest::TestWidget widget(0, 0, 40, 40);
                auto* aspect = new UIF::CUIFVisualAspect(UIF::CUIFVisualAspect::kNormal);
                // The frame gets a colour that is neither of the two expected greys, so an
                // untouched frame can be told from one that was painted.
                aspect->frameColor().setRgbValue(0x123456).setHasValue(true);
                // Both texts are requested just so that their descriptors exist; the results are
                // dropped, and the loop below reads them back through existingText() and
                // existingText2().
                aspect->text();
                aspect->text2();
                widget.setVisualAspect(aspect);
                UIF::CUIFPresentationModel* entry = design->getModelStopLayerSelector()->entryForValue(0.0F);
                entry->addRef();
                entry->prepareWidget(&widget);
                // The swatch is packed as 0xRRGGBB, the order the contrast function is given: 200,
                // 200, 51 becomes 0xC8C833.
                const std::uint32_t swatch = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
                for (UIF::CUIFTextDescriptor* text : {aspect->existingText(), aspect->existingText2()}) {
                    EXPECT_EQ(text->getColor().getValue() & 0xFFFFFF, c.text);
                    // 4.5:1 is the usual minimum contrast for normal text. Pure red has a relative
                    // luminance of 0.2126, so black reaches 0.2626 / 0.05 = 5.25 and white just
                    // 1.05 / 0.2626 = 4.0, which is why red expects black.
                    EXPECT_GE(gktest::ContrastRatio(text->getColor().getValue() & 0xFFFFFF, swatch), 4.5);
                }
                // The frame marks the current layer: it follows the swatch only while designs are edited.
                EXPECT_EQ(aspect->frameColor().getValue() & 0xFFFFFF, editing ? c.text : 0x123456);
                entry->release();
            }
        }
        CD::s_designEditing = false;
    }));
    // The bright model keeps the framework's brightness test.
    EXPECT_TRUE(CD::CModelStopLayerSelector::CModelColor::isBright(200, 200, 51));
    // The sums are 451 and 450, so the bound itself does not count as bright. This test no longer
    // decides the text colour: both swatches expect black text above.
    EXPECT_FALSE(CD::CModelStopLayerSelector::CModelColor::isBright(200, 200, 50));
}

TEST_F(EbyModels, FlagsAndTheStopLayerModeTextFollowTheCombination)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(design->getModelHasDesign()->isVisible());
        EXPECT_FALSE(design->getModelCanCloneSelectedDesign()->isEnabled());
        EXPECT_FALSE(design->getModelHasMultipleStopLayers()->isVisible());
        ASSERT_NE(load(true, expRectangles(100, 100, 3)), nullptr);
        EXPECT_TRUE(design->getModelHasDesign()->isVisible());
        EXPECT_TRUE(design->getModelCanCloneSelectedDesign()->isVisible());
        EXPECT_TRUE(design->getModelHasMultipleStopLayers()->isEnabled());
        // The text is the number of stop layers, not the current one, which would read "1" after
        // loading.
        EXPECT_EQ(textOf(design->getModelStopLayerMode()), "3");
    }));
}

TEST_F(EbyModels, ModeModelsSwitchTheirModeAtAnyPositiveValue)
{
    bool built = false;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(load(true, expRectangles(100, 100, 2)), nullptr);
        built = selectionBuilt();
    }));
    EBY_MODELS_NEED_SELECTION(built);
    ASSERT_TRUE(onUi([&] {
        CD::CModelHoopPosMode* hoopPos = design->getModelHoopPosMode();
        CD::CModelStopLayerMode* stopLayer = design->getModelStopLayerMode();
        // A mode is a switch, so any fraction above zero turns it on and it reads back as a full
        // 1.0; the selectors would have cut 0.7 down to 0.
        hoopPos->setValue(0.7F);
        EXPECT_TRUE(design->isHoopPosMode());
        EXPECT_FLOAT_EQ(hoopPos->getValue(), 1.0F);
        EXPECT_TRUE(hoopPos->isSelected());
        stopLayer->setValue(1.0F);
        EXPECT_TRUE(stopLayer->isSelected());
        EXPECT_FALSE(design->isHoopPosMode()) << "the modes exclude each other";
        hoopPos->setValue(0.0F);
        EXPECT_FALSE(design->isHoopPosMode());
    }));
}

TEST_F(EbyModels, BrandModelAnnouncesTheCuttingStepOnceForOrdinaryLayers)
{
    bool built = false;
    // The receiver lives across several UI calls and settles, so it is declared out here but
    // created and reset inside onUi.
    std::unique_ptr<EbyModelsCuttingTool> tool;
    ASSERT_TRUE(onUi([&] {
        tool = std::make_unique<EbyModelsCuttingTool>();
        ASSERT_NE(load(true, expRectangles(100, 100, 4)), nullptr);
        built = selectionBuilt();
        setThread(0, "Isacord", "1", "Red", 250, 250, 250);
        // The digit in the brand is the cutting step: "Cut 3" makes the stop layer's type 3, and
        // that is the value announced when the layer is selected.
        setThread(1, "Cut 3", "2", "Cutter");
        setThread(2, "Isacord", "3", "Blue");
        setThread(3, "Isacord", "4", "Green");
    }));
    // The check below may end the test, and the pointer would then destroy the receiver on the
    // test's thread. It is reset on the UI thread first.
    if (!built) {
        ASSERT_TRUE(onUi([&] { tool.reset(); }));
    }
    EBY_MODELS_NEED_SELECTION(built);
    ASSERT_TRUE(settle());
    // Loading and the first selection may already have announced values; they are delivered by the
    // settle above and dropped here, so that the final list holds the three selections alone.
    tool->take();
    ASSERT_TRUE(onUi([&] {
        CD::CModelStopLayerSelector* selector = design->getModelStopLayerSelector();
        EXPECT_FLOAT_EQ(selector->getModelBrightColor()->getValue(), 1.0F);
        design->selectStopLayer(1);
        EXPECT_FLOAT_EQ(selector->getModelStopLayerType()->getValue(), 3.0F);
        EXPECT_FLOAT_EQ(selector->getModelBrightColor()->getValue(), 0.0F);
        EXPECT_EQ(textOf(design->getModelCurrentStopLayerThreadBrand()), "Cut 3");
        EXPECT_EQ(textOf(design->getModelCurrentStopLayerThreadCode()), "2");
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { design->selectStopLayer(2); }));
    // Each selection is settled before the next, so that every step's announcement arrives by
    // itself and in order.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { design->selectStopLayer(3); }));
    ASSERT_TRUE(settle());
    // Three selections give two values: 3 for the cutting layer and 0 for the first ordinary layer
    // after it. The second ordinary layer changes nothing and stays silent.
    EXPECT_EQ(tool->take(), (std::vector<std::int32_t>{3, 0}));
    ASSERT_TRUE(onUi([&] { tool.reset(); }));
}

} // namespace
