/*
 * Moves the UI from one sub-application to another as the run mode changes. enterRunMode and
 * prepareModeChange turn a call into a posted event; the ready state unpacks it on the object's
 * thread and calls the matching handler, which works on the current and suspended sub-application
 * pointers. Those pointers have no lock, so they rely on being used from that thread. Starting
 * takes two events: startThings starts the current sub-application and posts a second event, whose
 * action, startRunMode, uses the modes that the last switch stored in the sub-application.
 */
#include "ui/UICI/IUIMainApp.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/IUIAppStates.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UICI/UICIEvents.h"

#include <atomic>
#include <cstring>

namespace UICI {

namespace {

// Written once by the constructor (and cleared by the destructor), read on any thread.
std::atomic<IUIMainApp*> g_mainApp{nullptr};

constexpr std::uint16_t kCurrentLanguageId = 138; // KVD_CURRENT_LANGUAGE
// Run modes whose start checks for the initial user setup: sewing, embroidery, stitch regulator.
constexpr std::int32_t kSewingRunMode = SYMI::eSewing;
constexpr std::int32_t kEmbroideryRunMode = SYMI::eEmbroidery;
constexpr std::int32_t kStitchRegulatorRunMode = SYMI::eStitchRegulator;

// The downcast holds because the makers here are handed over only by the IUIMainApp constructor,
// which passes itself as the owner.
CUIReactiveOrState* mainAppReady(IUIReactiveAndMsgHandler& owner, FwState* top)
{
    return new IUIMainApp_ready(static_cast<IUIMainApp&>(owner), top);
}

FwState* mainAppInitialized(IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root)
{
    return new IUIMainApp_initialized(owner, ready, root);
}

FwState* mainAppStarted(IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root)
{
    return new IUIMainApp_started(owner, ready, root);
}

} // namespace

// The base constructors have already built a state tree of their own. replaceStates deletes it and
// installs one with this class's ready, initialized and started states; the null first maker keeps
// the handler class's top state.
IUIMainApp::IUIMainApp(FwThread* thread) : IUIReactiveAndMsgHandler(nullptr)
{
    setThread(thread, false);
    replaceStates(makeHandlerStates({nullptr, &mainAppReady, &mainAppInitialized, &mainAppStarted}));
    IUIMainApp* none = nullptr;
    TCSI_ASSERT_AT(g_mainApp.compare_exchange_strong(none, this), 79);
}

IUIMainApp::~IUIMainApp()
{
    IUIMainApp* self = this;
    // The exchange clears the slot only while it still holds this object, so destroying any other
    // instance leaves the registered one in place. It needs the local copy because a failed
    // exchange overwrites its expected value.
    g_mainApp.compare_exchange_strong(self, nullptr);
}

IUIMainApp* IUIMainApp::getInstance()
{
    return g_mainApp.load();
}

void IUIMainApp::enterRunMode(std::int32_t runMode, std::int32_t subMode, CUIConfirmationTokenHandle handle)
{
    // The event is given the handle before the local one is dropped. In the reverse order the
    // token could lose its last holder and report completion before the step had run.
    post(new evUICIEnterRunMode(runMode, subMode, handle), 380);
    handle.reset();
}

void IUIMainApp::prepareModeChange(CUIConfirmationTokenHandle handle)
{
    post(new evUICIPrepareModeChange(handle), 386);
    handle.reset();
}

IMIEMapAction* IUIMainApp::getMapAction()
{
    return nullptr;
}

void IUIMainApp::onInitialUserSetup() {}

void IUIMainApp::onCalibrating() {}

// The step completes when the old sub-application has de-initialised and the new one has
// initialised; a suspended or resumed one holds no part of it.
void IUIMainApp::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, CUIConfirmationTokenHandle handle)
{
    IUISubApp* oldApp = m_currentSubApp;
    IUISubApp* newApp = getSubApp(runMode, subMode);
    if (newApp != nullptr) {
        // The modes are stored even when the sub-application stays the same. If one
        // sub-application serves both the old and the new mode, this is all that changes: it is
        // neither de-initialised nor initialised again.
        newApp->setRunMode(runMode);
        newApp->setSubMode(subMode);
    }
    // Example: sewing is served by A, embroidery by B and setup by S. Going from sewing to setup
    // calls A's enterSetup, remembers A as suspended and initialises S. Going back to sewing
    // de-initialises S and calls A's exitSetup, without a new initialise. Going from setup to
    // embroidery instead de-initialises both S and A, then initialises B.
    if (newApp != oldApp) {
        if (oldApp != nullptr) {
            if (runMode == kSetupRunMode) {
                oldApp->enterSetup();
                m_suspendedSubApp = oldApp;
            } else {
                oldApp->deInitialize(handle);
            }
        }
        if (newApp != nullptr) {
            // The old sub-application still reports the mode being left, because the new modes
            // were written only to newApp, which is a different object in this branch.
            if (oldApp != nullptr && oldApp->getRunMode() == kSetupRunMode) {
                // Setup is being left.
                if (m_suspendedSubApp == newApp) {
                    newApp->exitSetup();
                } else if (m_suspendedSubApp != nullptr) {
                    m_suspendedSubApp->deInitialize(handle);
                    newApp->initialize(handle);
                } else {
                    newApp->initialize(handle);
                }
                m_suspendedSubApp = nullptr;
            } else {
                newApp->initialize(handle);
            }
        }
        // This may store null when no sub-application serves the mode; startThings and
        // startRunMode both check for that.
        m_currentSubApp = newApp;
    }
    handle.reset();
}

void IUIMainApp::onPrepareModeChange(CUIConfirmationTokenHandle handle)
{
    // Without a current sub-application nobody else receives the handle, so the reset below lets
    // the preparation complete straight away.
    if (m_currentSubApp != nullptr) {
        m_currentSubApp->closeRunModeWindows();
        m_currentSubApp->onPrepareModeChange(handle);
    }
    handle.reset();
}

void IUIMainApp::onDeInitialize(CUIConfirmationTokenHandle handle)
{
    if (m_currentSubApp != nullptr) {
        // A modal pop-up's loop runs beneath this step on the UI thread: it must have ended before
        // the end deletes the sub-application whose key handler it returns into.
        m_currentSubApp->closeRunModeWindows();
        m_currentSubApp->deInitialize(handle);
        // The pointer is forgotten at once, although the de-initialisation may still be running;
        // the handle passed on, not this pointer, keeps the step open until it is finished.
        m_currentSubApp = nullptr;
    }
    handle.reset();
}

void IUIMainApp::startThings()
{
    if (m_currentSubApp != nullptr) {
        m_currentSubApp->start();
    }
    // The run mode's start is an event of its own, so it is handled after the current one. The
    // ready state takes it, which covers both initialized and started.
    post(new evUICIStartRunMode, 519);
}

void IUIMainApp::startRunMode()
{
    if (m_currentSubApp == nullptr) {
        return;
    }
    const std::int32_t runMode = m_currentSubApp->getRunMode();
    // The check waits for one of these three modes. Starting in setup, for example, skips it and
    // leaves the flag false, so a later start in sewing still makes it.
    if (!m_initialUserSetupChecked &&
        (runMode == kSewingRunMode || runMode == kEmbroideryRunMode || runMode == kStitchRegulatorRunMode)) {
        const PARI::ParameterConstPtr language = PARI::CMsgPARParameterChanged::getParameter(kCurrentLanguageId);
        const PARI::VariantConstPtr value =
            language.isNull() ? PARI::VariantConstPtr() : language->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (!value.isNull() && !value->isNull()) {
            // The flag is set only once a value could be read, so a missing parameter is looked up
            // again at the next start. It is set before onInitialUserSetup because that call can
            // run a modal loop, in which another start must not open the setup a second time.
            m_initialUserSetupChecked = true;
            if (value->isString()) {
                const std::string& text = value->getString();
                if (text == "UNDEFINED" || text == "Undefined" || text == "undefined") {
                    onInitialUserSetup();
                }
            }
        }
        // The setup's box runs a modal loop in which this application may have been ended and
        // its sub-application let go.
        if (isTerminated() || m_currentSubApp == nullptr) {
            return;
        }
    }
    // The modes are read again instead of using runMode from above, since the setup's modal loop
    // may have switched the sub-application or its modes.
    m_currentSubApp->onStartRunMode(m_currentSubApp->getRunMode(), m_currentSubApp->getSubMode());
}

void IUIMainApp::post(FwEvent* event, std::int32_t line)
{
    if (!send(event)) {
        TCSI::assertionFailed(__FILE__, line);
    }
}

IUIMainApp_ready::IUIMainApp_ready(IUIMainApp& owner, FwState* parent)
    : IUIReactiveAndMsgHandler_ready(owner, parent), m_app(owner)
{
}

std::int32_t IUIMainApp_ready::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIEnterRunMode::kId) {
        auto* event = static_cast<evUICIEnterRunMode*>(m_app.getCurrentEvent());
        m_app.onEnterRunMode(event->getRunMode(), event->getSubMode(), event->getHandle());
        return FwReactive::kConsumed;
    }
    if (eventId == evUICIPrepareModeChange::kId) {
        m_app.onPrepareModeChange(static_cast<CUIStepEvent*>(m_app.getCurrentEvent())->getHandle());
        return FwReactive::kConsumed;
    }
    if (eventId == evUICIStartRunMode::kId) {
        m_app.startRunMode();
        return FwReactive::kConsumed;
    }
    return IUIReactiveAndMsgHandler_ready::takeEvent(eventId);
}

std::int32_t IUIMainApp_started::takeEvent(std::int32_t eventId)
{
    // The state does not change here: the repeated start runs startThings again, which posts
    // another evUICIStartRunMode.
    if (eventId == evUICIStart::kId) {
        m_owner.startThings();
        return FwReactive::kConsumed;
    }
    return IUIReactiveAndMsgHandler_started::takeEvent(eventId);
}

} // namespace UICI
