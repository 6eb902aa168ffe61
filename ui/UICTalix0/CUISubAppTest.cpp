/*
 * Shows a test window whose parameter rows are rewritten every 500 ms, and answers change requests
 * for contrast and brightness itself. The constructor swaps in a started state of its own, which
 * drives the refresh by a timeout that it schedules on entry and cancels on exit. The window is
 * reached through Root's static instance, which initialize sets before the base's step, so that
 * onInitialize can bind the test key to a window that exists. A change request is answered by
 * announcing a newly built parameter; no current value is stored here.
 */
#include "ui/UICTalix0/CUISubAppTest.h"

#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/controls/GkVerticalItemList.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIAppStates.h"
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIChangeRunMode.h"
#include "ui/UICTalix0/Root.h"
#include "ui/UICUtil/CUIActionExecuteCmd.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UICTalix0 {

// The started state of the test sub-application: while it is active the window's parameter rows
// are refreshed every 500 ms.
class CUISubAppTest_started : public UICI::IUIReactiveAndMsgHandler_started {
public:
    CUISubAppTest_started(CUISubAppTest& owner, FwState* parent, FwComponentState* root)
        : UICI::IUIReactiveAndMsgHandler_started(owner, parent, root), m_app(owner)
    {
    }
    void enterState() override
    {
        UICI::IUIReactiveAndMsgHandler_started::enterState();
        // The timeout is addressed to the sub-application, not to this state, so it comes back as
        // the sub-application's current event and reaches takeEvent from there.
        m_app.FwReactive::getThread()->scheduleTimeout(CUISubAppTest::kRefreshMs, CUISubAppTest::kRefreshTimeout,
                                                       &m_app);
    }
    void exitState() override
    {
        // Cancels a refresh still pending, so that none is left scheduled once the state is left;
        // the steps run in the reverse order of the entry.
        m_app.FwReactive::getThread()->unscheduleTimeout(CUISubAppTest::kRefreshTimeout, &m_app);
        UICI::IUIReactiveAndMsgHandler_started::exitState();
    }
    // Each refresh also runs the base state's exit and entry, so whatever is added to enterState
    // or exitState happens every 500 ms and not just at start and stop.
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        // The event id is tested first because the cast to a timeout event holds for that id
        // alone. Timeouts with another id go on to the base state.
        if (eventId == FwEvent::kTimeoutEventId &&
            static_cast<FwTimeoutEvent*>(m_app.getCurrentEvent())->getTimeoutId() == CUISubAppTest::kRefreshTimeout) {
            // Out and in again: the entry schedules the next refresh.
            exitState();
            // The 500 ms to the next refresh begin after the rows are written, so a slow refresh
            // postpones the next one instead of piling up timeouts.
            m_app.refreshParameterRows();
            enterState();
            return FwReactive::kConsumed;
        }
        return UICI::IUIReactiveAndMsgHandler_started::takeEvent(eventId);
    }

private:
    CUISubAppTest& m_app;
};

namespace {

UICI::CUIReactiveOrState* makeTestSubAppTop(UICI::IUIReactiveAndMsgHandler& owner, FwComponentState* root)
{
    return new UICI::IUISubApp_UIApp(static_cast<UICI::IUISubApp&>(owner), root);
}

FwState* makeTestSubAppStarted(UICI::IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root)
{
    // The downcast relies on the owner being a CUISubAppTest, which holds because this maker is
    // passed on by that class's constructor alone.
    return new CUISubAppTest_started(static_cast<CUISubAppTest&>(owner), ready, root);
}

} // namespace

CUISubAppTest::CUISubAppTest(FwThread* thread) : UICI::IUISubApp(nullptr)
{
    FwReactive::setThread(thread, false);
    // The sub-application's top state (its setup events) with the started state of its own.
    replaceStates(makeHandlerStates({&makeTestSubAppTop, nullptr, nullptr, &makeTestSubAppStarted}));
}

CUISubAppTest::~CUISubAppTest()
{
    // Things not ended by a terminate step end here, before the delegator they hold goes.
    getThingContainer()->terminate();
    delete m_actionDelegator;
    // Cleared only when it still points here, so that deleting an older object does not wipe the
    // entry of one created later.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool CUISubAppTest::create()
{
    s_instance = this;
    UICI::CUIThingContainer* things = getThingContainer();
    m_changeRunMode = new CUIChangeRunMode;
    things->addThing(m_changeRunMode);
    // No parameter service: the calibration maps no knobs.
    m_calibrateTouch = new CUIActionCalibrateTouch(nullptr);
    things->addThing(m_calibrateTouch);
    // The container runs the delegator's steps, but the object stays owned here: the destructor
    // deletes it after the things have terminated.
    m_actionDelegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_actionDelegator);
    return things->create();
}

bool CUISubAppTest::resolveRelations()
{
    return UICI::IUIReactiveAndMsgHandler::resolveRelations();
}

bool CUISubAppTest::startBehavior()
{
    return UICI::IUISubApp::startBehavior();
}

// Without a platform or a tool parent no window is made, and the step still goes on. onInitialize
// then leaves the test key unbound, and refreshParameterRows returns at once.
void CUISubAppTest::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance();
    GkThing* toolParent = platform != nullptr ? platform->getWindowManager()->getToolParent() : nullptr;
    if (toolParent != nullptr) {
        auto* window = new Root(0, 0);
        Root::setInstance(window);
        toolParent->Center(window);
        toolParent->Add(window, true);
    }
    UICI::IUIReactive::initialize(std::move(handle));
}

void CUISubAppTest::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    if (Root::getInstance() != nullptr && m_actionDelegator != nullptr) {
        m_actionDelegator->setAction(kTestCommandsKey, new UICUtil::CUIActionExecuteCmd(kTestCommandsScript));
    }
    getThingContainer()->initialize(handle);
    // The things were given the handle without a move, so this reference is let go here rather
    // than at the end of the method, after the messages.
    handle.reset();
    // Both with their factory values, so that the setup's brightness slider shows one from the start.
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(makeDisplayParameter(kContrast, {})));
    // The empty second argument leaves the temporary value unset, so the parameter goes out with
    // its default.
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(makeDisplayParameter(kBrightness, {})));
    registerParameter(kContrast, true);
    registerParameter(kBrightness, true);
}

void CUISubAppTest::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->deInitialize(std::move(handle));
}

PARI::ParameterPtr CUISubAppTest::makeDisplayParameter(std::uint16_t id, const PARI::VariantConstPtr& temp)
{
    // Any id other than contrast gets the brightness default and range, so callers must filter the
    // id first, as onMsgPARChangeParameter does.
    const bool contrast = id == kContrast;
    PARI::ParameterPtr parameter(
        new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(contrast ? kContrastDefault : kBrightnessDefault)),
                             PARI::VariantPtr(new PARI::CVariant(contrast ? kContrastMin : kBrightnessMin)),
                             PARI::VariantPtr(new PARI::CVariant(contrast ? kContrastMax : kBrightnessMax))));
    if (!temp.isNull()) {
        // The TEMP setter holds the value to the range.
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*temp)));
    }
    return parameter;
}

void CUISubAppTest::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr requested = message->getParameter();
    // Asks with the same layer and flag as the getValue below, so a request that carries no such
    // value ends here without an answer.
    if (!PARI::CParameter::hasValue(requested, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const std::uint16_t id = requested->getId();
    if (id != kContrast && id != kBrightness) {
        return;
    }
    // The answer takes nothing but the id and the value from the request; default and range are
    // this class's own. If the range were 0 to 100, a request for 120 would be announced as 100.
    const PARI::ParameterPtr answer =
        makeDisplayParameter(id, requested->getValue(PARI::CParameter::eTemporaryLayer, true));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(answer));
}

void CUISubAppTest::refreshParameterRows()
{
    Root* window = Root::getInstance();
    // The tests run from window to list to visibility, each needing the one before. While the list
    // is hidden the timeout keeps running, but the walk over all ids is skipped.
    if (window == nullptr || window->getParameterList() == nullptr ||
        !window->getParameterList()->HasStatus(GkThing::kVisible)) {
        return;
    }
    // The counter is wider than the 16-bit id, so the inclusive loop ends even if kMaxId were
    // 65535, where a 16-bit counter would wrap to 0.
    for (std::int32_t id = 0; id <= PARI::CParameter::kMaxId; ++id) {
        const PARI::ParameterConstPtr parameter =
            PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id));
        // An id with no parameter to show leaves its row's text as it was.
        if (parameter.isNull()) {
            continue;
        }
        const std::int16_t row = window->rowOf(parameter->getId());
        // A negative row means that the list has no row for this id; it must not reach the name
        // lookup below, which takes the row as its index.
        if (row < 0) {
            continue;
        }
        // The name is looked up by row, not by id, so the order of the rows must match the index
        // order of CParamInfo, or values would appear beside the wrong names.
        const std::string text = Root::rowText(PARI::CParamInfo::getNameByIndex(row), *parameter);
        window->setRowText(row, text.c_str());
    }
}

} // namespace UICTalix0
