#include "ui/UICTalix0/CUIWinService.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSrc/CUIActionSrc.h"
#include "ui/UICSrc/CUICSrcModelStartStep.h"
#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"
#include "ui/UICSrc/CUIActionResetServiceStitches.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcSensorModels.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/GeneratedWindow.h"
#include "ui/UICTalix0/ScreenBuildSteps.h"
#include "ui/UICUtil/CUIActionAlterParameterFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamClearSettings.h"
#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelKeyState.h"
#include "ui/UICUtil/models/CUIModelIsSubSystemRegistered.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <string>

namespace UICTalix0 {

namespace {

// The embroidery hoop's X-sensor model; none on a machine without the embroidery UI.
UIF::CUIFPresentationModel* srvWinHoopXSensor(CUIWinService& window)
{
    UICEby::CUICEbyModelHoop* hoop = window.getModelHoop();
    return hoop != nullptr ? hoop->getModelXSensorDetected() : nullptr;
}

// The start/stop model of the service test; none before the sub-application made its objects.
UIF::CUIFPresentationModel* srvWinStartStop(CUIWinService& window)
{
    UICSrc::CUICSrcModelStartStop* model = window.getModelStartStop();
    return model != nullptr ? model->getValueModel() : nullptr;
}

// A new list of the archive's scripts that runs the touched entry's script at once.
UIF::CUIFPresentationModel* srvWinScriptList(CUIWinService& window, Args arguments)
{
    UICUtil::CUIModelFileContainer* list = window.createModelFileList(std::string(arguments.text(0)));
    list->setScriptMode();
    return list;
}

// The play-sound action of a process without the UI's audio output service: nothing to play on.
class SrvWinNoAudio : public UICI::IUIAction {
public:
    void execute(float /*argument*/) override {}
};

// The embroidery hoop's Y-sensor model; none on a machine without the embroidery UI.
UIF::CUIFPresentationModel* srvWinHoopYSensor(CUIWinService& window)
{
    UICEby::CUICEbyModelHoop* hoop = window.getModelHoop();
    return hoop != nullptr ? hoop->getModelYSensorDetected() : nullptr;
}

// The reset to factory values of the scope written as the argument (16 thread tensions, 12 the
// sewing, embroidery and machine settings, 4 or 8); none for another scope.
UICI::IUIAction* srvWinResetToFactory(CUIWinService& window, Args arguments)
{
    switch (arguments.integer(0)) {
    case 4:
        return window.getActionResetToFactoryScope4();
    case 8:
        return window.getActionResetToFactoryScope8();
    case 12:
        return window.getActionResetToFactoryScope12();
    case 16:
        return window.getActionResetToFactoryScope16();
    default:
        return nullptr;
    }
}

// A new action that steps one or two parameters, written as name or id and step pairs; none for
// an unknown parameter or an odd count.
UICI::IUIAction* srvWinPadStep(CUIWinService& window, Args arguments)
{
    UICUtil::CUIActionAlterParameterFactory* factory = window.getActionAlterParameterFactory();
    if (factory == nullptr || (arguments.size() != 2 && arguments.size() != 4)) {
        return nullptr;
    }
    const std::int32_t first = screenParameterId(std::string(arguments.text(0)));
    const std::int32_t second = arguments.size() == 4 ? screenParameterId(std::string(arguments.text(2))) : -1;
    if (first < 0 || (arguments.size() == 4 && second < 0)) {
        return nullptr;
    }
    return factory->createIncrementParameterAction(first, arguments.number(1), second,
                                                   arguments.size() == 4 ? arguments.number(3) : 0.0F);
}

constexpr CScreenName<CUIWinService> kServiceNames[] = {
    {"subMode", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelSYMSubMode()); }},
    // Requests the service sub-mode written as the argument.
    {"srcMode", CScreenNameKind::action,
     [](auto& w, Args a) { return static_cast<UICI::IUIAction*>(w.createActionSrcMode(a.integer(0))); }, 1},
    {"ptOk", CScreenNameKind::action, [](auto& w, Args) { return static_cast<UICI::IUIAction*>(w.getPTActionOK()); }},
    {"ptCancel", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<UICI::IUIAction*>(w.getPTActionCancel()); }},
    {"ptCancelModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getPTModelCancel()); }},
    {"startStop", CScreenNameKind::model, [](auto& w, Args) { return srvWinStartStop(w); }},
    {"scriptRunner", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getScriptRunner()); }},
    {"hoopXSensor", CScreenNameKind::model, [](auto& w, Args) { return srvWinHoopXSensor(w); }},
    // Enabled and visible only when the subsystem named as the argument is registered now.
    {"subSystem", CScreenNameKind::model,
     [](auto&, Args a) {
         return static_cast<UIF::CUIFPresentationModel*>(
             new UICUtil::CUIModelIsSubSystemRegistered(std::string(a.text(0)).c_str()));
     },
     1},
    {"scriptList", CScreenNameKind::model, [](auto& w, Args a) { return srvWinScriptList(w, a); }, 1},
    {"serviceScripts", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelServiceScripts()); }},
    {"selectedScript", CScreenNameKind::model,
     [](auto& w, Args) { return w.getModelServiceScripts()->getSelectedModel(true); }},
    {"startStopScript", CScreenNameKind::model,
     [](auto& w, Args) {
         return static_cast<UIF::CUIFPresentationModel*>(w.getModelServiceScripts()->getStartStopScriptModel());
     }},
    {"startStep", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelStartStep()); }},
    {"testState", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelState()); }},
    {"zrlDirection", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelZRLDirection()); }},
    {"footKickBack", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelFootControlKickBack()); }},
    {"footPosition", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelFootControlPosition()); }},
    // The state of the key that the key-code map gives for the virtual function written as the
    // argument; disabled when the map has none.
    {"keyState", CScreenNameKind::model,
     [](auto& w, Args a) {
         return static_cast<UIF::CUIFPresentationModel*>(w.createKeyStateModelForFunction(a.integer(0)));
     },
     1},
    {"applyAndSave", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<UICI::IUIAction*>(w.getActionParamApplyAndSave()); }},
    // Plays the sound written as the argument (10 and 11 switch the speaker's test sound on and
    // off); in a process without the audio service the action does nothing.
    {"playSound", CScreenNameKind::action,
     [](auto&, Args a) {
         UICI::IUIAction* play = UICUtil::CUIAudioOutputDevice::createActionPlaySound(a.integer(0));
         return play != nullptr ? play : static_cast<UICI::IUIAction*>(new SrvWinNoAudio);
     },
     1},
    {"ptOkModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getPTModelOK()); }},
    // Sends the service command written as the argument (0 start, 1 step, 2 stop).
    {"srcCommand", CScreenNameKind::action,
     [](auto& w, Args a) { return static_cast<UICI::IUIAction*>(w.createActionSrcCommand(a.integer(0))); }, 1},
    // Clears the TEMP layer of the parameters.
    {"clearTemp", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<UICI::IUIAction*>(w.getActionParamClearSettings()); }},
    {"resetToFactory", CScreenNameKind::action, [](auto& w, Args a) { return srvWinResetToFactory(w, a); }, 1},
    {"sewCatalog", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getSewCatalog()); }},
    {"hoop", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getModelHoop()); }},
    {"hoopYSensor", CScreenNameKind::model, [](auto& w, Args) { return srvWinHoopYSensor(w); }},
    {"padStep", CScreenNameKind::action, [](auto& w, Args a) { return srvWinPadStep(w, a); }, -1},
    {"calibrateTouch", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<UICI::IUIAction*>(w.getTouchCalibrationAction()); }},
    {"traceLog", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getTraceLog()); }},
    // The trace log's own two actions: take a snapshot, write it to the memory stick.
    {"traceSnapshot", CScreenNameKind::action, [](auto& w, Args) { return w.getTraceLog()->getDoSnapshotAction(); }},
    {"traceWrite", CScreenNameKind::action,
     [](auto& w, Args) { return w.getTraceLog()->getWriteSnapshotToUSBStickAction(); }},
    // Fills the four dealer-data parameters from the text file named as the argument.
    {"fillDealerData", CScreenNameKind::action,
     [](auto&, Args a) {
         return static_cast<UICI::IUIAction*>(new UICSrc::CUIActionFillDealerDataFromFile(std::string(a.text(0))));
     },
     1},
    {"resetServiceStitches", CScreenNameKind::action,
     [](auto&, Args) { return static_cast<UICI::IUIAction*>(new UICSrc::CUIActionResetServiceStitches); }},
};

// The owner is checked before the base keeps it, so that a null one is reported here.
CUISubAppService* srvWinRequireOwner(CUISubAppService* owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 114);
    return owner;
}

} // namespace

CUIWinService::CUIWinService(CUISubAppService* owner, CScreenLibrary* library)
    : UICSrc::CUICSrcWinService(srvWinRequireOwner(owner)), m_owner(owner), m_library(library)
{
}

CUIWinService::~CUIWinService()
{
    if (m_root != nullptr) {
        UIF::CUIFWidget* root = m_root;
        m_root = nullptr;
        root->destroyAtOnce();
    }
}

CScreenNames CUIWinService::screenNames()
{
    return CScreenNames(kServiceNames, *this);
}

void CUIWinService::build(GkThing* parent)
{
    buildWindowScreens(m_library, kScreenClass, screenNames(), *this, parent, m_root);
}

void CUIWinService::close()
{
    closeWindowScreens(m_root, false);
}

CUIActionCalibrateTouch* CUIWinService::getTouchCalibrationAction() const
{
    return m_owner->getCalibrateTouchAction();
}

} // namespace UICTalix0
