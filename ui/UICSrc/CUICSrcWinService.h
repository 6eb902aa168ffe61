#pragma once
// The base of the generated service windows (the service screens and the production test): it
// gives their layouts the service sub-application's objects (models, actions, factories, the script
// runner) and makes the actions and models that are made on request: the service bus actions, key
// state models, observable lists and script lists. The generated window derives from it, builds
// its widgets and closes itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window; the trace log and
// the service-script list are the window's own.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICSrc/CUICSrcApp.h"
#include "ui/UICSrc/CUICSrcModelPTStatusFactory.h"
#include "ui/UICSrc/CUICSrcPTUserConfirmationFactory.h"

#include <cstdint>
#include <string>

namespace UICUtil {
class CUIModelFileContainer;
class CUIModelObservables;
class CUIStorageDeviceCatalog;
class CUITraceLog;
} // namespace UICUtil

namespace UICSrc {

class CUIActionPTMode;
class CUIActionSrcCommand;
class CUIActionSrcMode;

class CUICSrcWinService : public UICI::IUIWinAdapter {
public:
    // The list of service scripts: this archive's "*.xml" members.
    static constexpr const char* kServiceScriptsArchive = "servicescripts.zip";

    // The sub-application must be given (assertion). Makes and creates the trace log.
    explicit CUICSrcWinService(CUICSrcApp* app);
    // Terminates the trace log and lets the service-script list go.
    ~CUICSrcWinService() override;

    CUICSrcApp* getApp() const { return m_app; }

    // The sub-application's objects (no reference taken).
    UICUtil::CUIActionAlterParameterFactory* getActionAlterParameterFactory() const;
    UICUtil::CUIActionParamApplyAndSave* getActionParamApplyAndSave() const;
    UICEby::CUIActionEbyCalibrate* getActionEbyCalibrate() const;
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const;
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope4() const;
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope8() const;
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope16() const;
    UICUtil::CUIActionParamResetAllToFactory* getActionResetToFactoryScope12() const;
    UICUtil::CUIActionParamClearSettings* getActionParamClearSettings() const;
    CUICSrcModelZRLDirection* getModelZRLDirection() const;
    CUICSrcModelFootControlKickBack* getModelFootControlKickBack() const;
    CUICSrcModelFootControlPosition* getModelFootControlPosition() const;
    CUICSrcModelStartStep* getModelStartStep() const;
    CUICSrcModelStartStop* getModelStartStop() const;
    CUICSrcModelState* getModelState() const;
    CUICSrcModelStep* getModelStep() const;
    UICUtil::CUIModelSYMSubMode* getModelSYMSubMode() const;
    UICUtil::CUIModelSYMSubMode* getModelSubMode() const { return getModelSYMSubMode(); }
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const;
    CUICSrcScriptRunner* getScriptRunner() const;
    UICEby::CUICEbyModelHoop* getModelHoop() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserOKConfirmation* getPTActionOK() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserCancelConfirmation* getPTActionCancel() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserOKConfirmation* getPTModelOK() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserCancelConfirmation* getPTModelCancel() const;
    // The status lamp of the test id, made on first use.
    CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* getModelPTStatus(std::int32_t testId) const;
    // The pattern catalog of the sub-application's sewing controller.
    UICUtil::CUIStorageDeviceCatalog* getSewCatalog() const;

    // New objects on each call (no reference taken: the widget that binds one takes it).
    CUIActionPTMode* createActionPTMode(std::int32_t subMode) const;
    CUIActionSrcCommand* createActionSrcCommand(std::int32_t command) const;
    CUIActionSrcMode* createActionSrcMode(std::int32_t subMode) const;
    UICUtil::CUIModelKeyState* createKeyStateModel(std::uint16_t keyCode) const;
    UICUtil::CUIModelKeyState* createKeyStateModelForFunction(int functionId) const;
    UICUtil::CUIModelObservables* createModelObservables() const;
    UICUtil::CUIModelFileContainer* createModelFileList(const std::string& archive) const;
    // The list of "servicescripts.zip", made on the first call, then the same one.
    UICUtil::CUIModelFileContainer* getModelServiceScripts();
    UICUtil::CUITraceLog* getTraceLog() const { return m_traceLog; }

    // From the sub-application's parameter service.
    UICI::CUIParamAdapter* getParamAdapter(int parameterId) override;

private:
    CUICSrcApp* m_app;
    UICUtil::CUIModelFileContainer* m_serviceScripts = nullptr;
    UICUtil::CUITraceLog* m_traceLog = nullptr;
};

} // namespace UICSrc
