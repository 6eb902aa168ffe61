// The combination preview on the real desktop window (SDL's offscreen driver): a zigzag
// combination of one pattern with two segments arrives as bus message 27, a panel bound to the
// preview draws it, and the screen's PNG copy equals the reference picture kept beside the test;
// the thumbnail parameter the preview renders decodes back to a picture of its size.
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/tests/SnapshotPreviewTestKit.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"

#include "framework/BTI/CByteArray.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkReference.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/tests/UiciTestSupport.h"

#include <gtest/gtest.h>

namespace sewpreviewscreentest {

using UICSew::CUICSewStitchSnapshot;
using UICSew::CUICSewStitchSnapshotCombination;
using UIF::CUIFVisualAspect;

// Runs one snapshot combination against a real screen with a test message bus in place of the
// process-wide one. Work on the combination and the panels is posted to the UI thread with runOn,
// while the test thread waits and compares. SetUp installs the bus, creates and starts the
// combination, then waits for its initialisation to be confirmed. The test feeds stitches through
// the bus, builds panels around the combination and checks the result. TearDown undoes this in
// reverse, panels first and bus last.
class SewPreviewScreen : public uiftest::AdapterScreen {
protected:
    void SetUp() override
    {
        uiftest::AdapterScreen::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        // The system manager takes the registration on the framework's main thread.
        for (int round = 0; round < 6; ++round) {
            ASSERT_TRUE(runOn(mainThread(), [] {}));
        }
        ASSERT_TRUE(runOn(ui, [&] {
            combination = new CUICSewStitchSnapshotCombination(nullptr);
            ASSERT_TRUE(combination->create());
            ASSERT_TRUE(combination->startOnThread(ui));
        }));
        // Called from the test thread, not through runOn, and its completion is reported later
        // through the token. The wait below keeps the test from sending stitches before the probe
        // has counted that one confirmation.
        combination->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&confirmed)));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return confirmed.done.load() == 1; }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(ui, [&] {
            // The preview panel points at the combination, so the panels go first. If the test
            // stopped before building them, root is still null and the delete does nothing.
            delete root;
            combination->terminate();
        }));
        // The statechart's end runs through a few events on the UI thread.
        for (int round = 0; round < 6; ++round) {
            EXPECT_TRUE(runOn(ui, [] {}));
        }
        // Deletion is a separate step after the rounds above, because the ending statechart still
        // needs the object while its events run.
        EXPECT_TRUE(runOn(ui, [&] { delete combination; }));
        // The bus is a member of the fixture, so both process-wide registrations must be withdrawn
        // before the fixture is destroyed.
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        uiftest::AdapterScreen::TearDown();
    }

    msbtest::TestMsgBus bus;
    uicitest::ConfirmProbe confirmed;
    // Created and deleted on the UI thread; the fixture owns it.
    CUICSewStitchSnapshotCombination* combination = nullptr;
    UIF::CUIFPanel* root = nullptr;
};

TEST_F(SewPreviewScreen, AZigzagCombinationIsDrawnInAPanelBoundToThePreviewAndItsThumbnailDecodes)
{
    // One pattern: a narrow zigzag segment, then a wide one.
    sewpreviewtest::Pattern zigzag = sewpreviewtest::patternOf(
        0, {sewpreviewtest::zigzagSegment(0, 10, 2000, 400), sewpreviewtest::zigzagSegment(1, 8, 4000, 800)});
    // The sideways steps cancel in pairs, so both segments end at the x where they began. The
    // first runs 10 x 400 = 4000 micrometres down, the second 8 x 800 = 6400, giving a picture
    // 10400 long and 4000 wide at most.
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches = sewpreviewtest::combinationOf({zigzag});
    bus.sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, true));
    // The message is handled asynchronously, so the count is polled. It is read on the UI thread,
    // and runOn must come first in the condition because it fills count.
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::size_t count = 0;
        return runOn(ui, [&] { count = combination->getPatternCount(); }) && count == 1;
    }));

    ASSERT_TRUE(runOn(ui, [&] {
        combination->setValue(0.0f);
        root = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        root->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor() = UIF::CUIFColor(0xDC, 0xE4, 0xEC, 0);
        root->getVisualAspect(CUIFVisualAspect::kNormal)->frameStyle() = 1;
        // Centred in the root: 140 + 200 leaves 140 of 480 on the right, and 16 + 240 leaves 16 of
        // 272 below. The combination is the panel's model and, through its provider, also the
        // source of its bitmap.
        auto* preview =
            new UIF::CUIFPanel(140, 16, 200, 240, combination, 0,
                               CUICSewStitchSnapshot::STYLE_WIDE_MARGIN | CUICSewStitchSnapshot::STYLE_GRID);
        CUIFVisualAspect* aspect = preview->getVisualAspect(CUIFVisualAspect::kNormal);
        aspect->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
        aspect->frameStyle() = 1;
        aspect->bitmap()->set(combination->getBitmapProvider(), UIF::CUIFPlacement());
        root->AddToEnd(preview, false);
        adapter->getPresentationManager()->Add(root, true);
    }));
    ASSERT_TRUE(redrawn());
    EXPECT_TRUE(gktest::MatchesReference(copied("sew-preview.png"), "ui/UICSew/tests/reference/sew-preview.png"));

    int width = 0;
    int height = 0;
    // If an assertion in here fails, only the lambda is left; width and height then stay 0 and the
    // size checks at the end fail as well.
    ASSERT_TRUE(runOn(ui, [&] {
        PARI::ParameterPtr thumbnail = combination->createThumbnail(80, 60);
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail->getId(), 44);
        const PARI::VariantConstPtr value = thumbnail->getValue(PARI::CParameter::eTemporaryLayer, true);
        ASSERT_TRUE(!value.isNull() && value->isByteArray());
        auto* decoder = new UIF::CUIFStreamedBitmapProvider;
        // The decoder is reference counted: this reference is held until the picture's size has
        // been copied out, then given back with release.
        decoder->addRef();
        ASSERT_TRUE(decoder->decodeImage(value->getByteArray().getData(), value->getByteArray().getSize()));
        const GkBitmap* picture = decoder->getBitmap();
        ASSERT_NE(picture, nullptr);
        width = picture->width;
        height = picture->height;
        decoder->release();
    }));
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 60);
}

} // namespace sewpreviewscreentest
