/*
 * Opens, switches and closes one dialog according to the system mode messages and a key. A mode
 * message looks up the flags of its run mode and sub-mode; one set flag is enough to write the
 * value models and open the window, and none closes it. m_currentSubMode holds the reported
 * sub-mode while a flagged mode is on and kMachineState otherwise, and close() takes the window
 * down only in the latter case. The sub-mode model can differ from it, because the key turns the
 * model to the machine state without touching m_currentSubMode.
 */
#include "ui/UICUtil/windows/IUIWinSystemMode.h"

#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UICUtil/models/CUIParamTracker.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICUtil {

namespace {
// The kind of mode action that enters a run mode.
constexpr std::int32_t kEnterRunMode = 2;
} // namespace

void IUIWinSystemMode::CActionShowMachineState::execute(float)
{
    m_window->showMachineState();
}

IUIWinSystemMode::IUIWinSystemMode()
    : m_runModeModel(new UIF::CUIFDefaultValueModel), m_subModeModel(new UIF::CUIFDefaultValueModel)
{
    // The references taken here keep both models alive until the destructor releases them.
    m_runModeModel->addRef();
    m_runModeModel->setMinimum(0.0f);
    m_runModeModel->setMaximum(static_cast<float>(kRunModes - 1));
    m_subModeModel->addRef();
    m_subModeModel->setMinimum(0.0f);
    m_subModeModel->setMaximum(static_cast<float>(kMachineState));
    registerKeyCode(kMachineStateKey, true, false);
}

IUIWinSystemMode::~IUIWinSystemMode()
{
    // Closed for good, also over a flagged sub-mode.
    m_currentSubMode = kMachineState;
    close();
    m_runModeModel->release();
    m_subModeModel->release();
    if (m_showMachineState != nullptr) {
        m_showMachineState->release();
    }
    if (m_saveRestore != nullptr) {
        m_saveRestore->terminate();
    }
    if (m_paramTracker != nullptr) {
        m_paramTracker->release();
    }
}

void IUIWinSystemMode::setRunModeFlag(std::int32_t runMode, bool flag)
{
    // An index outside the table is ignored, so kRunModes itself changes nothing.
    if (runMode >= 0 && runMode < kRunModes) {
        m_runModeFlags[static_cast<std::size_t>(runMode)] = flag;
    }
}

void IUIWinSystemMode::setSubModeFlag(std::int32_t subMode, bool flag)
{
    if (subMode >= 0 && subMode < kSubModes) {
        m_subModeFlags[static_cast<std::size_t>(subMode)] = flag;
    }
}

UIF::CUIFValueModel* IUIWinSystemMode::getRunModeModel() const
{
    return m_runModeModel;
}

UIF::CUIFValueModel* IUIWinSystemMode::getModelSubMode() const
{
    return m_subModeModel;
}

IUIWinSystemMode::CActionShowMachineState* IUIWinSystemMode::getShowMachineStateAction()
{
    // Created on first use and then shared; the window keeps one reference until its destructor.
    if (m_showMachineState == nullptr) {
        m_showMachineState = new CActionShowMachineState(this);
        m_showMachineState->addRef();
    }
    return m_showMachineState;
}

CUIActionSaveRestoreParams* IUIWinSystemMode::getSaveRestoreParams()
{
    if (m_saveRestore == nullptr) {
        m_saveRestore = new CUIActionSaveRestoreParams(getParameters());
        m_saveRestore->create();
    }
    return m_saveRestore;
}

UICI::IUIAction* IUIWinSystemMode::createEnterRunModeAction(std::int32_t runMode, std::int32_t subMode)
{
    return new CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode(kEnterRunMode, runMode, subMode);
}

CUIModelObservables* IUIWinSystemMode::createModelObservables()
{
    return new CUIModelObservables(nullptr);
}

CUIParamTracker* IUIWinSystemMode::createParamTracker()
{
    auto* tracker = new CUIParamTracker;
    // The window holds a reference to the newest tracker only. A caller that still needs the one
    // from an earlier call must hold its own.
    tracker->addRef();
    if (m_paramTracker != nullptr) {
        m_paramTracker->release();
    }
    m_paramTracker = tracker;
    return tracker;
}

void IUIWinSystemMode::showMachineState()
{
    // Closes only when no flagged mode holds the window. Otherwise the model turns to the machine
    // state, and openWindow() does nothing if the window is already open.
    if (m_open && m_currentSubMode == kMachineState) {
        close();
        return;
    }
    m_subModeModel->setValue(static_cast<float>(kMachineState));
    openWindow(popupParent());
}

void IUIWinSystemMode::openWindow(GkThing* parent)
{
    if (m_open) {
        return;
    }
    // m_open is still false here, so a later call can try again.
    if (parent == nullptr) {
        g_trace.line(TCSI::kTraceError, "IUIWinSystemMode: no screen to open the window in");
        return;
    }
    // Set before the content is built, so a nested call returns at once.
    m_open = true;
    m_content = createWindowContent();
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void IUIWinSystemMode::close()
{
    if (!m_open) {
        return;
    }
    // A flagged mode keeps its window. With kPairingFootControl flagged and reported, the key
    // turns the model to kMachineState; close() then turns it back to kPairingFootControl and the
    // window stays open.
    if (m_currentSubMode != kMachineState) {
        m_subModeModel->setValue(static_cast<float>(m_currentSubMode));
        return;
    }
    m_open = false;
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

void IUIWinSystemMode::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message)
{
    const std::int32_t runMode = message->getRunMode();
    const std::int32_t subMode = message->getSubMode();
    // Modes outside the tables have no flag: they close like any unflagged mode.
    const bool runFlagged = runMode >= 0 && runMode < kRunModes && m_runModeFlags[static_cast<std::size_t>(runMode)];
    const bool subFlagged = subMode >= 0 && subMode < kSubModes && m_subModeFlags[static_cast<std::size_t>(subMode)];
    if (runFlagged || subFlagged) {
        m_runModeModel->setValue(static_cast<float>(runMode));
        // An open window without a page for the new sub-mode keeps the page it shows, while
        // m_currentSubMode still follows the message. The models are written before openWindow(),
        // so new content starts from the current values.
        if (!m_open || hasPageFor(subMode)) {
            m_subModeModel->setValue(static_cast<float>(subMode));
        }
        m_currentSubMode = subMode;
        openWindow(popupParent());
        return;
    }
    // Must come before close(), which would otherwise keep the window open for the previous
    // sub-mode.
    m_currentSubMode = kMachineState;
    close();
}

bool IUIWinSystemMode::hasPageFor(std::int32_t) const
{
    return true;
}

void IUIWinSystemMode::onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message)
{
    // Only the press counts; the release of the key is ignored.
    if (message->isKeyPressed() && message->getKeyCode() == kMachineStateKey) {
        showMachineState();
    }
}

void IUIWinSystemMode::onMsgWFCNewFootControlDetected(WFCI::CMsgWFCNewFootControlDetected* message)
{
    m_footControlName = message->getID();
}

void IUIWinSystemMode::onMsgWFCNewFootControlPedalPressed(WFCI::CMsgWFCNewFootControlPedalPressed* message)
{
    // Tests the reported sub-mode, not the model, so a pedal is still accepted while the key has
    // the machine state on show. The answer carries the ID from this message, not the stored
    // m_footControlName.
    if (m_currentSubMode == kPairingFootControl) {
        WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender::send(message->getID(), true);
    }
}

} // namespace UICUtil
