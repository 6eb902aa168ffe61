#include "ui/UICTalix0/CUIMainApp.h"

#include "framework/SYMI/RunModes.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/MSBI/CMsgSystemInitialized.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICTalix0/CKX2Fonts.h"
#include "ui/UICTalix0/CUIActionContextHelp.h"
#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/CUISubAppTest.h"
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"
#include "ui/UICTalix0/CUIWinClock.h"
#include "ui/UICTalix0/CUIWinExceptions.h"
#include "ui/UICTalix0/CUIWinMaintenance.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICTalix0/CUIWinSystemMode.h"
#include "ui/UICTalix0/CUIWinViolatedConditions.h"
#include "ui/UICTalix0/CUIWinWelcome.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/CUIClock.h"
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/CUIModelExceptions.h"
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UICUtil/CUIModelViolatedConditions.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/UICUtilMsgBus.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/services/CUIFavoriteFunction.h"
#include "ui/UICUtil/services/CUIMsgBusMsgBox.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <string>

namespace UICTalix0 {

namespace {

// Run modes and sub-modes of the machine.
constexpr std::int32_t kModeSewing = SYMI::eSewing;
constexpr std::int32_t kModeEmbroidery = SYMI::eEmbroidery;
constexpr std::int32_t kModeService = SYMI::eService;
constexpr std::int32_t kModeSetup = SYMI::eSetup;
constexpr std::int32_t kModeProductionTest = SYMI::eProductionTest;
constexpr std::int32_t kModeUICalibration = SYMI::eUICalibration;
constexpr std::int32_t kModeStitchRegulator = SYMI::eStitchRegulator;
constexpr std::int32_t kSubModeDefault = SYMI::eDefault;
constexpr std::int32_t kSubModeIdle = SYMI::eIdle;

// The sub-modes that the system-mode page serves: thread regulator, cut thread (with and without
// the presser foot), presser foot up and down, feed dog up and down, machine locked, hook out and
// in, hook turned out, pairing of a wireless foot control, firmware update of the stitch
// regulator.
constexpr std::int32_t kSystemModeSubModes[] = {138, 144, 145, 147, 148, 149, 150, 151, 141, 142, 143, 152, 101};

} // namespace

CUIMainApp::CUIMainApp(FwThread* thread) : UICI::IUIMainApp(thread) {}

CUIMainApp::~CUIMainApp()
{
    // A program ended during its start-up may not have reached the terminate step, which lets
    // the windows and the things go (the things hold references to themselves until then): it
    // is taken here, first.
    if (!m_thingsTerminated) {
        terminateThings();
    }
    // The knob-map action and the maintenance model went with their terminate step; the
    // statecharts of the others have ended, so their owner deletes them here.
    delete m_knob2;
    delete m_knob1;
    delete m_msgBox;
    delete m_bobbinWinderSpeed;
    delete m_exceptions;
    delete m_violatedConditions;
    delete m_actionDelegator;
    delete m_bitmapFactory;
    delete m_favorites;
    delete m_audio;
    delete m_subAppTest;
    for (UICI::IUISubApp*& subApp : m_subAppsByKind) {
        delete subApp;
        subApp = nullptr;
    }
}

bool CUIMainApp::create()
{
    UUII::IUUIWindowManager::defaultSize = {kScreenWidth, kScreenHeight};

    m_fonts = new CKX2Fonts;
    m_styleFactory = new UICUtil::CUIVisualStyleFactory;
    m_clock = new UICUtil::CUIClock;
    m_settings = std::make_unique<PARI::CPublicParamSetPacker>(kSettingsSet);

    // The run-mode sub-applications, each added to the sub-app container as it is made: sewing,
    // stitch regulator, setup, service, embroidery.
    const auto addSubApp = [this](ESubApp kind, UICI::IUISubApp* subApp) {
        m_subAppsByKind[kind] = subApp;
        m_subApps.addThing(subApp);
    };
    addSubApp(kSubAppSewing, new CUISubAppSewing(nullptr));
    addSubApp(kSubAppZRL, new CUISubAppZRL(nullptr));
    addSubApp(kSubAppSetup, new CUISubAppSetup(nullptr));
    addSubApp(kSubAppService, new CUISubAppService(nullptr));
    addSubApp(kSubAppEmbroidery, new CUISubAppEmbroidery(nullptr));

    UICI::CUIThingContainer* things = getThingContainer();
    // The first thing: it announces the display contrast before the other things initialise.
    m_subAppTest = new CUISubAppTest(nullptr);
    things->addThing(m_subAppTest);
    m_audio = new UICUtil::CUIAudioOutputDevice(nullptr);
    things->addThing(m_audio);
    m_favorites = new UICUtil::CUIFavoriteFunction;
    things->addThing(m_favorites);
    m_bitmapFactory = new UICUtil::CUIBitmapStreamFactory;
    things->addThing(m_bitmapFactory);
    m_actionDelegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_actionDelegator);
    m_violatedConditions = new UICUtil::CUIModelViolatedConditions(nullptr);
    things->addThing(m_violatedConditions);
    m_winViolatedConditions = new CUIWinViolatedConditions(m_violatedConditions);
    m_exceptions = new UICUtil::CUIModelExceptions(nullptr);
    things->addThing(m_exceptions);
    m_winExceptions = new CUIWinExceptions(m_exceptions);
    m_maintenance = new UICUtil::CUIModelMaintenance;
    things->addThing(m_maintenance);
    m_winMaintenance = new CUIWinMaintenance(m_maintenance);
    m_bobbinWinderSpeed = new UICUtil::CUIModelBobbinWinderSpeed(nullptr);
    things->addThing(m_bobbinWinderSpeed);
    m_winBobbinWinderSpeed = new CUIWinBobbinWinderSpeed(m_bobbinWinderSpeed);
    m_msgBox = new UICUtil::CUIMsgBusMsgBox(nullptr);
    things->addThing(m_msgBox);

    m_welcome = new CUIWinWelcome;

    m_mapAction = new UICUtil::CUIManualIncrementEncoder::CMIEMapAction;
    things->addThing(m_mapAction);
    m_knob1 = new UICUtil::CUIManualIncrementEncoder(1, nullptr);
    things->addThing(m_knob1);
    m_knob2 = new UICUtil::CUIManualIncrementEncoder(2, nullptr);
    things->addThing(m_knob2);

    m_winClock = new CUIWinClock(m_mapAction);

    m_winSystemMode = new CUIWinSystemMode;
    for (std::int32_t subMode : kSystemModeSubModes) {
        m_winSystemMode->setSubModeFlag(subMode, true);
    }

    return m_subApps.create() && UICI::IUIThing::create();
}

bool CUIMainApp::readConfiguration()
{
    return UICI::IUIThing::readConfiguration() && (m_settings == nullptr || m_settings->load()) &&
           m_subApps.readConfiguration();
}

bool CUIMainApp::resolveRelations()
{
    return UICI::IUIReactiveAndMsgHandler::resolveRelations() && m_subApps.resolveRelations();
}

bool CUIMainApp::startOnThread(FwThread* thread)
{
    return UICI::IUIReactive::startOnThread(thread) && m_subApps.startOnThread(thread);
}

void CUIMainApp::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(MSBI::CMsgSystemInitialized::kId, true);
    if (m_welcome != nullptr) {
        m_welcome->setAppStatus(UICUtil::IUIWinWelcome::kStatusInitialised);
        if (UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance(); platform != nullptr) {
            m_welcome->build(platform->getWindowManager()->getScreenParent());
        }
    }
    registerParameter(kWelcomeText, true);
    registerParameter(kDisplayContrast, true);
    UICUtil::IUIWinMsgBox::setFactory(new CUIWinMsgBox::CFactory);
    if (m_mapAction != nullptr) {
        m_mapAction->addEncoder(m_knob1);
        m_mapAction->addEncoder(m_knob2);
    }
    UICI::IUIThing::initialize(handle);
    if (m_actionDelegator != nullptr) {
        m_actionDelegator->setAction(kFavoriteFunctionKey, UICUtil::CUIFavoriteFunction::getInvokeAction());
        m_helpAction = new CUIActionContextHelp;
        m_actionDelegator->setAction(kHelpKey, m_helpAction);
    }
}

void CUIMainApp::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // The UI ends while boxes are open (the first start's setup, a box of the message-box
    // service): they close, so that their loops return into their callers before this
    // application and its manager go (NOTE 1).
    UICUtil::IUIWinMsgBox::closeOpenBoxes();
    if (m_mapAction != nullptr) {
        m_mapAction->removeEncoder(m_knob1);
        m_mapAction->removeEncoder(m_knob2);
    }
    UICI::IUIThing::deInitialize(handle);
    UICUtil::IUIWinMsgBox::deleteFactory();
    UICI::IUIMainApp::onDeInitialize(std::move(handle));
}

void CUIMainApp::startThings()
{
    if (m_welcome != nullptr && m_welcome->getAppStatus() != UICUtil::IUIWinWelcome::kStatusDeInitialising) {
        m_welcome->setAppStatus(UICUtil::IUIWinWelcome::kStatusDeInitialising);
        // The welcome window's pictures go; those that the screen shows still are kept.
        UIF::CUIFLoadableBitmapProvider::unloadAllButRedrawn();
    }
    getThingContainer()->start();
    UICI::IUIMainApp::startThings();
}

void CUIMainApp::deleteWindows()
{
    if (m_welcome != nullptr) {
        m_welcome->close();
        delete m_welcome;
        m_welcome = nullptr;
    }
    delete m_winViolatedConditions;
    m_winViolatedConditions = nullptr;
    delete m_winExceptions;
    m_winExceptions = nullptr;
    // An open reminder closes with its window; its dialog's loop, which may be what handles this
    // step, ends once the closed content has gone.
    delete m_winMaintenance;
    m_winMaintenance = nullptr;
    delete m_winBobbinWinderSpeed;
    m_winBobbinWinderSpeed = nullptr;
    delete m_winSystemMode;
    m_winSystemMode = nullptr;
    if (m_winClock != nullptr) {
        m_winClock->dispose();
        m_winClock = nullptr;
    }
}

void CUIMainApp::terminateThings()
{
    m_thingsTerminated = true;
    deleteWindows();
    m_subApps.terminate();
    getThingContainer()->terminate();
    // The knob-map action deletes itself in its terminate step, the maintenance model with the
    // release of its own reference.
    m_mapAction = nullptr;
    m_maintenance = nullptr;
    delete m_styleFactory;
    m_styleFactory = nullptr;
    delete m_clock;
    m_clock = nullptr;
    delete m_fonts;
    m_fonts = nullptr;
    m_settings.reset();
}

UICI::IMIEMapAction* CUIMainApp::getMapAction()
{
    return m_mapAction;
}

CUIMainApp::ESubApp CUIMainApp::chooseSubApp(std::int32_t runMode, std::int32_t subMode, ESubApp current)
{
    ESubApp chosen = kNoSubApp;
    switch (runMode) {
    case kModeSewing:
        chosen = kSubAppSewing;
        break;
    case kModeEmbroidery:
        chosen = kSubAppEmbroidery;
        break;
    case kModeService:
        chosen = kSubAppService;
        // A service sub-mode entered from sewing or embroidery stays with that sub-application.
        if (subMode != kSubModeDefault && subMode != kSubModeIdle &&
            (current == kSubAppEmbroidery || current == kSubAppSewing)) {
            chosen = current;
        }
        break;
    case kModeSetup:
    case kModeUICalibration:
        chosen = kSubAppSetup;
        break;
    case kModeProductionTest:
        chosen = kSubAppService;
        break;
    case kModeStitchRegulator:
        chosen = kSubAppZRL;
        break;
    default:
        break;
    }
    switch (subMode) {
    case 5: // StitchRegulatorFreeHand
    case 6: // StitchRegulatorZRLSewing
        return kSubAppZRL;
    case 88: // UserSewing
        return kSubAppSewing;
    case 124: // UserEbyTestPattern
    case 125: // UserEmbroidery
        return kSubAppEmbroidery;
    default:
        return chosen;
    }
}

UICI::IUISubApp* CUIMainApp::getSubApp(std::int32_t runMode, std::int32_t subMode)
{
    ESubApp current = kNoSubApp;
    UICI::IUISubApp* currentSubApp = getCurrentSubApp();
    for (int kind = 0; kind < kSubAppCount; ++kind) {
        if (currentSubApp != nullptr && m_subAppsByKind[kind] == currentSubApp) {
            current = static_cast<ESubApp>(kind);
        }
    }
    const ESubApp chosen = chooseSubApp(runMode, subMode, current);
    return chosen == kNoSubApp ? nullptr : m_subAppsByKind[chosen];
}

bool CUIMainApp::isBobbinWinderSpeedAllowed(std::int32_t runMode, std::int32_t subMode)
{
    if (runMode == kModeService) {
        // The service tests of the bobbin winder's switch, fill level and motor.
        return subMode != 43 && subMode != 61 && subMode != 81;
    }
    return isMaintenanceAllowed(runMode);
}

bool CUIMainApp::isMaintenanceAllowed(std::int32_t runMode)
{
    return runMode == kModeSewing || runMode == kModeEmbroidery || runMode == kModeSetup ||
           runMode == kModeStitchRegulator;
}

void CUIMainApp::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, UICI::CUIConfirmationTokenHandle handle)
{
    UICI::IUIMainApp::onEnterRunMode(runMode, subMode, std::move(handle));
    if (m_bobbinWinderSpeed != nullptr) {
        m_bobbinWinderSpeed->setAllowedInRunMode(isBobbinWinderSpeedAllowed(runMode, subMode));
    }
    if (m_maintenance != nullptr) {
        m_maintenance->setAllowedInRunMode(isMaintenanceAllowed(runMode));
    }
}

void CUIMainApp::onInitialUserSetup()
{
    UICUtil::IUIWinMsgBox::show(kInitialUserSetupBox, kInitialUserSetupText, PARI::ParameterPtr(), nullptr);
}

// Most starts enter sewing, whose window is the biggest tree the UI builds. Its first build, at the
// entry of the run mode, met fresh heap pages, pictures not yet decoded and cold caches, and took
// three times as long as a later one. A rehearsal while the drives calibrate leaves all that ready
// for it; the rehearsed tree is gone again before the run mode is chosen.
void CUIMainApp::onCalibrating()
{
    auto* sewing = static_cast<CUISubAppSewing*>(m_subAppsByKind[kSubAppSewing]);
    if (sewing != nullptr && sewing->getWindow() != nullptr) {
        sewing->getWindow()->rehearseBuild();
    }
}

void CUIMainApp::onMsgSystemInitialized(const MSBI::CMsgSystemInitialized& message)
{
    if (m_welcome != nullptr && !message.getText().empty()) {
        // The welcome screen stays until its own action asks for the initial mode.
        m_welcome->setText(message.getText().c_str());
        m_welcome->setAppStatus(UICUtil::IUIWinWelcome::kStatusInitialised);
        return;
    }
    if (m_welcome != nullptr) {
        m_welcome->setAppStatus(UICUtil::IUIWinWelcome::kStatusInitialised);
    }
    UICUtil::sendBusMsg(new MSBI::CMsgEnterInitialMode());
}

void CUIMainApp::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    switch (parameter->getId()) {
    case kDisplayContrast:
        onContrastChanged(*parameter);
        break;
    case kWelcomeText:
        onWelcomeTextChanged(*parameter);
        break;
    default:
        break;
    }
}

std::optional<std::int32_t> CUIMainApp::contrastPercent(std::int32_t tempValue, std::int32_t defaultValue)
{
    if (defaultValue == 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(tempValue) * 100 / defaultValue);
}

void CUIMainApp::onContrastChanged(const PARI::CParameter& parameter)
{
    GkScreen* screen = GkThing::GetScreen();
    if (screen == nullptr || !parameter.hasNumericValue(PARI::CParameter::eTemporaryLayer, true) ||
        !parameter.hasNumericValue(PARI::CParameter::eDefaultLayer, false)) {
        return;
    }
    const std::int32_t tempValue = parameter.getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
    const std::int32_t defaultValue = parameter.getValue(PARI::CParameter::eDefaultLayer, false)->getLong();
    if (const auto percent = contrastPercent(tempValue, defaultValue)) {
        screen->SetDisplayLevel(*percent);
    }
}

void CUIMainApp::onWelcomeTextChanged(const PARI::CParameter& parameter)
{
    const PARI::VariantConstPtr text = parameter.getValue(PARI::CParameter::eTemporaryLayer, true);
    // The developer word turns the help key into the system-mode page.
    bindHelpKey(text->isString() && text->getString() == UICI::IUIWinAdapter::getDeveloperText());
}

void CUIMainApp::bindHelpKey(bool developer)
{
    if (m_actionDelegator == nullptr) {
        return;
    }
    m_actionDelegator->removeAction(kHelpKey);
    if (developer && m_winSystemMode != nullptr) {
        m_helpAction = m_winSystemMode->getShowMachineStateAction();
    } else {
        m_helpAction = new CUIActionContextHelp;
    }
    m_actionDelegator->setAction(kHelpKey, m_helpAction);
}

} // namespace UICTalix0

// NOTE 1: a message box runs a modal loop inside the step that opened it (the setup box inside the
// run-mode step, a service's box inside its message), and that loop takes the UI thread's events,
// the steps of the program's end among them. Left open, the loop would run on into the end of the
// UI's subsystem, which deletes this application and its services while those steps are still on
// the stack. Closed at the de-initialise step, the boxes' loops return first; the run-mode step
// then finds no current sub-application and ends.
