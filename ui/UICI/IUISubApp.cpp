/*
 * Puts a top state of its own over the handler statechart, so that the setup events reach the
 * sub-application whichever state below is active. enterSetup and exitSetup post these events, and
 * IUISubApp_UIApp later turns them into hook calls on the statechart thread. The base hooks do
 * nothing, except that onPrepareModeChange gives up its handle and so does not delay the step.
 */
#include "ui/UICI/IUISubApp.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IUIAppStates.h"
#include "ui/UICI/UICIEvents.h"

namespace UICI {

namespace {

CUIReactiveOrState* subAppTop(IUIReactiveAndMsgHandler& owner, FwComponentState* root)
{
    // The cast relies on subAppTop being handed out only by the IUISubApp constructor.
    return new IUISubApp_UIApp(static_cast<IUISubApp&>(owner), root);
}

} // namespace

IUISubApp::IUISubApp(FwThread* thread) : IUIReactiveAndMsgHandler(nullptr), m_parameters(nullptr)
{
    setThread(thread, false);
    replaceStates(makeHandlerStates({&subAppTop, nullptr, nullptr, nullptr}));
    m_parameters = new CUIParameters;
}

IUISubApp::~IUISubApp()
{
    delete m_parameters;
}

void IUISubApp::enterSetup()
{
    post(new evUICIEnterSetup, 96);
}

void IUISubApp::exitSetup()
{
    post(new evUICIExitSetup, 107);
}

void IUISubApp::onEnterSetup() {}

void IUISubApp::onExitSetup() {}

void IUISubApp::closeRunModeWindows() {}

void IUISubApp::onPrepareModeChange(CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void IUISubApp::onStartRunMode(std::int32_t, std::int32_t) {}

// The caller passes its line because __LINE__ in here would be the same for both events.
void IUISubApp::post(FwEvent* event, std::int32_t line)
{
    if (!send(event)) {
        TCSI::assertionFailed(__FILE__, line);
    }
}

IUISubApp_UIApp::IUISubApp_UIApp(IUISubApp& owner, FwState* parent)
    : IUIReactiveAndMsgHandler_UIApp(owner, parent), m_app(owner)
{
}

std::int32_t IUISubApp_UIApp::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIEnterSetup::kId) {
        m_app.onEnterSetup();
        return FwReactive::kConsumed;
    }
    if (eventId == evUICIExitSetup::kId) {
        m_app.onExitSetup();
        return FwReactive::kConsumed;
    }
    return IUIReactiveAndMsgHandler_UIApp::takeEvent(eventId);
}

} // namespace UICI
