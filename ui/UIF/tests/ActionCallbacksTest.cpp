// Action callbacks: the positional callback's two forms, the press-or-release adapter around a
// plain action with its reference, and the pointer-move and gesture records taken from kit
// messages.
#include "ui/UIF/actions/CUIFActionPosToActionCB.h"
#include "ui/UIF/widgets/CUIFGesture.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/actions/IUIFActionGestureCB.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include "gui_kit/core/GkMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UIF::CUIFActionPosToActionCB;
using UIF::CUIFGesture;
using UIF::CUIFPenPosition;
using UIF::CUIFWidget;

// A sender stand-in: the callbacks only pass the pointer on.
CUIFWidget* const kCallbacksSender = reinterpret_cast<CUIFWidget*>(0x1000);

struct CallbacksRun {
    CUIFWidget* sender = nullptr;
    int runs = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

class CallbacksXyOnly : public UIF::IUIFActionPosCB {
public:
    explicit CallbacksXyOnly(CallbacksRun& seen) : m_seen(seen) {}
    using IUIFActionPosCB::run;
    void run(CUIFWidget* sender, std::int16_t x, std::int16_t y) override
    {
        m_seen.sender = sender;
        ++m_seen.runs;
        m_seen.x = x;
        m_seen.y = y;
    }

private:
    CallbacksRun& m_seen;
};

class CallbacksAction : public UIF::IUIFActionCB {
public:
    CallbacksAction(CallbacksRun& seen, bool& destroyed) : m_seen(seen), m_destroyed(destroyed) {}
    ~CallbacksAction() override { m_destroyed = true; }
    void run(CUIFWidget* sender) override
    {
        m_seen.sender = sender;
        ++m_seen.runs;
    }

private:
    CallbacksRun& m_seen;
    bool& m_destroyed;
};

GkMessage callbacksMessage(std::uint16_t type, std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy)
{
    GkMessage message(type);
    message.x = x;
    message.y = y;
    message.dx = dx;
    message.dy = dy;
    return message;
}

} // namespace

TEST(UifActionCallbacks, positionFormRunsTheXyFormWithCoordinatesCutTo16Bits)
{
    CallbacksRun seen;
    auto* callback = new CallbacksXyOnly(seen);
    callback->addRef();
    callback->run(kCallbacksSender, CUIFPenPosition(3, -4, 120, -35, true));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.sender, kCallbacksSender);
    EXPECT_EQ(seen.x, 120);
    EXPECT_EQ(seen.y, -35);
    // 70000 = 0x11170: the low 16 bits are 0x1170 = 4464; 0x18000 becomes -32768.
    callback->run(kCallbacksSender, CUIFPenPosition(0, 0, 70000, 0x18000, false));
    EXPECT_EQ(seen.x, 4464);
    EXPECT_EQ(seen.y, -32768);
    callback->release();
}

TEST(UifActionCallbacks, baseFormsAndGestureDefaultDoNothing)
{
    // Neither form overridden: running either, and the default gesture handler, is harmless.
    auto* positional = new UIF::IUIFActionPosCB;
    positional->addRef();
    positional->run(nullptr, CUIFPenPosition(1, 1, 1, 1, true));
    positional->run(nullptr, 5, 6);
    positional->release();
    auto* gesture = new UIF::IUIFActionGestureCB;
    gesture->addRef();
    gesture->onGesture(nullptr, CUIFGesture());
    gesture->release();
}

TEST(UifActionCallbacks, posToActionRunsTheActionAndHoldsOneReference)
{
    CallbacksRun seen;
    bool destroyed = false;
    auto* action = new CallbacksAction(seen, destroyed);
    action->addRef();
    auto* adapter = new CUIFActionPosToActionCB(action);
    EXPECT_EQ(action->getCount(), 2);
    adapter->addRef();
    adapter->run(kCallbacksSender, 10, 20);
    adapter->run(nullptr, CUIFPenPosition(0, 0, 7, 8, true));
    EXPECT_EQ(seen.runs, 2);
    EXPECT_EQ(seen.sender, nullptr);
    adapter->release();
    // The adapter's reference is gone with it; the action lives on in ours.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(action->getCount(), 1);
    action->release();
    EXPECT_TRUE(destroyed);
}

TEST(UifActionCallbacks, posToActionWithoutActionDoesNothing)
{
    auto* adapter = new CUIFActionPosToActionCB(nullptr);
    adapter->addRef();
    adapter->run(kCallbacksSender, 1, 2);
    adapter->run(kCallbacksSender, CUIFPenPosition(0, 0, 1, 2, false));
    adapter->release();
}

TEST(UifActionCallbacks, penPositionFromAPointerMoveMessage)
{
    GkMessage message = callbacksMessage(GkMessage::kPointerMove, 300, -2, -7, 9);
    message.data = 1;
    const CUIFPenPosition pressed(message);
    EXPECT_EQ(pressed.dx, -7);
    EXPECT_EQ(pressed.dy, 9);
    EXPECT_EQ(pressed.x, 300);
    EXPECT_EQ(pressed.y, -2);
    EXPECT_EQ(pressed.pressed, 1);
    // Only a data of exactly 1 means pressed.
    for (const std::int16_t data : {0, 2, -1}) {
        message.data = data;
        EXPECT_EQ(CUIFPenPosition(message).pressed, 0) << data;
    }
}

TEST(UifActionCallbacks, gestureKindsFollowTheMessageType)
{
    struct Case {
        std::uint16_t type;
        std::int32_t kind;
    };
    const std::vector<Case> cases = {
        {0, CUIFGesture::kNone},        {GkMessage::kPointerMove, CUIFGesture::kNone},
        {41, CUIFGesture::kNone},       {42, CUIFGesture::kZoomBegin},
        {43, CUIFGesture::kZoomUpdate}, {46, CUIFGesture::kRotateUpdate},
        {49, CUIFGesture::kPanUpdate},  {51, CUIFGesture::kTwoFingerTap},
        {52, CUIFGesture::kNone},       {GkMessage::kSignalBase + 42, CUIFGesture::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUIFGesture(callbacksMessage(c.type, 0, 0, 0, 0)).kind, c.kind) << c.type;
    }
}

TEST(UifActionCallbacks, gestureTakesPointMovementAndTheWholeFactor)
{
    GkMessage message = callbacksMessage(43, 240, 136, -3, 4);
    // A factor whose low 16 bits alone would read as something else entirely.
    message.factor = 1.0625F;
    const CUIFGesture gesture(message);
    EXPECT_EQ(gesture.kind, CUIFGesture::kZoomUpdate);
    EXPECT_EQ(gesture.x, 240);
    EXPECT_EQ(gesture.y, 136);
    EXPECT_EQ(gesture.dx, -3);
    EXPECT_EQ(gesture.dy, 4);
    EXPECT_EQ(gesture.factor, 1.0625F);
}
