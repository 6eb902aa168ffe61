#pragma once
// The generic part of the service sub-application, the UI of the run modes "Service" and
// "ProductionTest": it owns the models, actions and factories the service screens bind, the
// service script runner and the test-mode handler, which puts the machine back into Service/Idle
// when nobody else changed the mode within 150 ms of a confirmed test result. The start of a run
// mode resets the test models, stops a running script in the idle sub-modes, starts or stops the
// service sewing controller and opens the stitches of the service stitch-outs; a test command of
// the bus (MsgSrcCommand) goes to the script runner with the current sub-mode.
// The product's service sub-application derives from it, calls create, adds its windows and
// shows the window of the run mode before the run-mode start of this class.
// Thread: the UI thread. The child objects follow the thing container's life cycle; the owner of
// the sub-application deletes it, which deletes the reactive children and the handler.
#include "framework/SYMI/RunModes.h"
#include "ui/UICI/IUIConfirmationCB.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UICUtil/models/CUIModelKeyState.h"

#include <cstdint>
#include <memory>

namespace UICEby {
class CUIActionEbyCalibrate;
class CUICEbyModelHoop;
} // namespace UICEby
namespace UICSew {
class CUICSewControl;
} // namespace UICSew
namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionParamResetAllToFactory;
class CUIModelSYMSubMode;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICSrc {

class CUICSrcModelFootControlKickBack;
class CUICSrcModelFootControlPosition;
class CUICSrcModelPTStatusFactory;
class CUICSrcModelStartStep;
class CUICSrcModelStartStop;
class CUICSrcModelState;
class CUICSrcModelStep;
class CUICSrcModelZRLDirection;
class CUICSrcPTUserConfirmationFactory;
class CUICSrcScriptRunner;

class CUICSrcApp : public UICI::IUISubApp {
public:
    class CTestModeHandler;

    static constexpr std::int32_t kServiceRunMode = SYMI::eService;
    static constexpr std::int32_t kIdleSubMode = SYMI::eIdle;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUICSrcApp(FwThread* thread);
    // Ends the things that no terminate step ended, while the parameter service is there; deletes
    // the reactive children, lets the script runner go and deletes the test-mode handler.
    ~CUICSrcApp() override;

    const char* getHandlerName() const override { return "UISubAppService"; }

    // Makes the owned objects in their order and adds the children, without running their create
    // steps (the product's sub-application does that).
    bool create() override;
    // Test commands (start, step, stop) go to the script runner.
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    void onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle) override;
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    CTestModeHandler* getTestModeHandler() const { return m_testModeHandler.get(); }
    CUICSrcModelState* getModelState() const { return m_modelState; }
    CUICSrcModelStep* getModelStep() const { return m_modelStep; }
    CUICSrcModelStartStop* getModelStartStop() const { return m_modelStartStop; }
    CUICSrcModelStartStep* getModelStartStep() const { return m_modelStartStep; }
    UICUtil::CUIActionParamApplyAndSave* getActionParamApplyAndSave() const { return m_applyAndSave; }
    UICUtil::CUIActionParamClearSettings* getActionParamClearSettings() const { return m_clearSettings; }
    UICUtil::CUIModelKeyState::CUIModelKeyStateFactory* getModelKeyStateFactory() const { return m_keyStateFactory; }
    UICUtil::CUIModelSYMSubMode* getModelSYMSubMode() const { return m_modelSubMode; }
    UICUtil::CUIModelSYMSubMode* getModelSubMode() const { return m_modelSubMode; }
    CUICSrcModelPTStatusFactory* getModelPTStatusFactory() const { return m_ptStatusFactory; }
    CUICSrcPTUserConfirmationFactory* getPTUserConfirmationFactory() const { return m_ptConfirmationFactory; }
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const { return m_delegator; }
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const { return m_modeActions; }
    UICUtil::CUIActionAlterParameterFactory* getActionAlterParameterFactory() const { return m_alterParameter; }
    UICEby::CUIActionEbyCalibrate* getActionEbyCalibrate() const { return m_ebyCalibrate; }
    UICSew::CUICSewControl* getSewControl() const { return m_sewControl; }
    CUICSrcModelFootControlPosition* getModelFootControlPosition() const { return m_footPosition; }
    CUICSrcModelFootControlKickBack* getModelFootControlKickBack() const { return m_footKickBack; }
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope12() const { return m_resetScope12; }
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope8() const { return m_resetScope8; }
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope4() const { return m_resetScope4; }
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope16() const { return m_resetScope16; }
    CUICSrcModelZRLDirection* getModelZRLDirection() const { return m_zrlDirection; }
    CUICSrcScriptRunner* getScriptRunner() const { return m_scriptRunner; }
    // The embroidery UI's single hoop model (null while there is none).
    UICEby::CUICEbyModelHoop* getModelHoop() const;

private:
    // Starts the sewing controller once its initialisation is confirmed and selects the sub-mode's
    // stitch-out category if the controller could not take it before.
    class CSewStarter : public UICI::IUIConfirmationCB {
    public:
        explicit CSewStarter(CUICSrcApp& app) : m_app(app) {}
        void onUIConfirmDone() override;
        void onUIConfirmFailed() override {}

    private:
        CUICSrcApp& m_app;
    };

    // Opens the service stitch-out category of the sub-mode, unless it is open already (twice in a
    // row changes nothing).
    void selectServiceStitches(std::int32_t runMode, std::int32_t subMode);

    CSewStarter m_sewStarter{*this};
    std::unique_ptr<CTestModeHandler> m_testModeHandler;
    CUICSrcModelState* m_modelState = nullptr;
    CUICSrcModelStep* m_modelStep = nullptr;
    CUICSrcModelStartStop* m_modelStartStop = nullptr;
    CUICSrcModelStartStep* m_modelStartStep = nullptr;
    UICUtil::CUIActionParamApplyAndSave* m_applyAndSave = nullptr;
    UICUtil::CUIActionParamClearSettings* m_clearSettings = nullptr;
    UICUtil::CUIModelKeyState::CUIModelKeyStateFactory* m_keyStateFactory = nullptr;
    UICUtil::CUIModelSYMSubMode* m_modelSubMode = nullptr;
    CUICSrcModelPTStatusFactory* m_ptStatusFactory = nullptr;
    CUICSrcPTUserConfirmationFactory* m_ptConfirmationFactory = nullptr;
    UICUtil::CUIVFMActionDelegator* m_delegator = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* m_modeActions = nullptr;
    UICUtil::CUIActionAlterParameterFactory* m_alterParameter = nullptr;
    UICEby::CUIActionEbyCalibrate* m_ebyCalibrate = nullptr;
    UICSew::CUICSewControl* m_sewControl = nullptr;
    CUICSrcModelFootControlPosition* m_footPosition = nullptr;
    CUICSrcModelFootControlKickBack* m_footKickBack = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* m_resetScope12 = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* m_resetScope8 = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* m_resetScope4 = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* m_resetScope16 = nullptr;
    CUICSrcModelZRLDirection* m_zrlDirection = nullptr;
    CUICSrcScriptRunner* m_scriptRunner = nullptr;
};

} // namespace UICSrc
