#pragma once
// For the tests of the message box's screens: boxes opened through UICUtil::IUIWinMsgBox::show
// with the real factory and the factory screen files, on the UI thread, drawn into the headless
// screen test kit (manual tick, exact reference pictures) with the pictures and help pages of the
// factory archives and the program's fonts. A test hands show the steps to run while the box is open: each step runs on
// the UI thread inside the box's modal run, after everything the step before it did (touches,
// ticks) was handled, and may touch, tick, look at the screen and read the box. A box still open
// after the last step is closed by its caller, as the message-box service does (result 1).
// Thread: the test thread drives; steps and the look helpers run on the UI thread.
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "parameters/PARI/CParameter.h"
#include "ui/UICI/tests/UiciTestSupport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fsatest {
class MachineFilesRoot;
}
namespace UICUtil {
class IUIWinMsgBox;
}
namespace UIF {
class CUIFCardDeck;
class CUIFWidget;
} // namespace UIF

namespace msgboxtest {

class MsgBoxKit : public uicutiltest::ModelFixture {
public:
    using Step = std::function<void()>;

protected:
    MsgBoxKit();
    ~MsgBoxKit() override;
    void SetUp() override;
    void TearDown() override;

    // Opens the box and runs the steps in it; the result of show. Fails the test when the box
    // closed while steps were left.
    std::int32_t show(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                      std::vector<Step> steps);
    // Whether the last box was still open after its steps (its caller then closed it).
    bool leftOpen() const { return m_leftOpen; }

    // In a step (UI thread): the open box, or null.
    UICUtil::IUIWinMsgBox* box() const { return m_box; }
    // In a step: a touch at the screen point, kit timer ticks, the screen drawn afresh.
    void touch(std::int16_t x, std::int16_t y);
    void ticks(int count);
    gktest::Picture picture();
    // In a step: the box's main deck (the root's first child) and the card value it shows (-1:
    // none).
    UIF::CUIFCardDeck* mainDeck() const;
    int shownCard() const;
    // In a step: the index of the card that the deck shows (-1: none).
    static int shownIndex(const UIF::CUIFCardDeck& deck);

    // The machine root whose working folder the pictures' archives are sought in (beside those of
    // the factory data set): a test may add archives before it opens a box.
    fsatest::MachineFilesRoot& machineRoot() const { return m_resources.root(); }
    // The picture factory (its language, pages and texts): UI thread.
    UICUtil::CUIBitmapStreamFactory& pictures() const { return m_resources.pictures(); }

    std::unique_ptr<screentest::ScreenKit> kit;

private:
    class StepRunner;

    screentest::FactoryScreenResources m_resources;
    UICUtil::IUIWinMsgBox* m_box = nullptr;
    bool m_leftOpen = false;
};

} // namespace msgboxtest
