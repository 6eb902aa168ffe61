#pragma once
// The generic part of the setup sub-application, the UI of the run modes "Setup" and
// "UICalibration": it creates the actions, models and storage-device catalog views that the setup
// screens bind, and prepares them when a run mode starts (which sub-page of the setup deck shows,
// which devices a factory reset opens). The product's setup sub-application derives from it,
// creates the things and provides the initialise and de-initialise steps.
// Thread: the UI thread. Every object it creates is a thing of its container and follows its
// life cycle; the pointers stay valid until the things are terminated.
#include "framework/SYMI/RunModes.h"
#include "ui/UICI/IUISubApp.h"

#include <cstdint>

namespace UICEby {
class CUIActionEbyCalibrate;
} // namespace UICEby

namespace UICSrc {
class CUICSrcModelStartStop;
class CUICSrcModelState;
} // namespace UICSrc

namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionSaveRestoreParams;
class CUIModelResetToFactory;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICStp {

class CUIActionStpDeletePersonalSewingProgram;

class CUICStpApp : public UICI::IUISubApp {
public:
    // The sub-modes that choose the sub-page, and the factory reset that opens the catalogs.
    static constexpr std::int32_t kSubModeRestoreUserSettings = SYMI::eAutomaticUpdateRestoreUserSettings;
    static constexpr std::int32_t kSubModeResetToFactory = SYMI::eResetToFactoryKVD;
    static constexpr std::int32_t kSubModeHome = SYMI::eHome;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUICStpApp(FwThread* thread);
    // Ends the things that no terminate step ended, then deletes the action delegator.
    ~CUICStpApp() override;

    const char* getHandlerName() const override { return "UISubAppSetup"; }

    // Creates its objects and adds them to the things, without running their create step.
    bool create() override;
    // Confirms at once.
    void onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle) override;
    // Resets the service models, shows the first page and the sub-page of the sub-mode, and for a
    // factory reset opens the catalogs it deletes from. The run mode is not used.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    UICUtil::CUIActionParamApplyAndSave* getActionApplyAndSave() const { return m_applyAndSave; }
    UICEby::CUIActionEbyCalibrate* getActionEbyCalibrate() const { return m_ebyCalibrate; }
    UICUtil::CUIActionParamClearSettings* getActionClearSettings() const { return m_clearSettings; }
    UICUtil::CUIActionAlterParameterFactory* getActionAlterParameterFactory() const { return m_alterParameter; }
    CUIActionStpDeletePersonalSewingProgram* getActionDeletePersonalSewingProgram() const { return m_deletePersonal; }
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const { return m_modeActions; }
    UICUtil::CUIActionSaveRestoreParams* getActionSaveRestoreParams() const { return m_saveRestore; }
    UICSrc::CUICSrcModelStartStop* getModelStartStop() const { return m_modelStartStop; }
    UICSrc::CUICSrcModelState* getModelState() const { return m_modelState; }
    UICUtil::CUIVFMActionDelegator* getActionDelegator() const { return m_actionDelegator; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogDesign() const { return m_catalogDesign; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogEbyCard() const { return m_catalogEbyCard; }
    UICUtil::CUIModelValue* getModelPage() const { return m_modelPage; }
    UICUtil::CUIModelResetToFactory* getModelResetToFactory() const { return m_modelResetToFactory; }
    UICUtil::CUIModelValue* getModelSubPage() const { return m_modelSubPage; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogCombination() const { return m_catalogCombination; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogPersonal() const { return m_catalogPersonal; }

private:
    UICUtil::CUIActionParamApplyAndSave* m_applyAndSave = nullptr;
    UICEby::CUIActionEbyCalibrate* m_ebyCalibrate = nullptr;
    UICUtil::CUIActionParamClearSettings* m_clearSettings = nullptr;
    UICUtil::CUIActionAlterParameterFactory* m_alterParameter = nullptr;
    CUIActionStpDeletePersonalSewingProgram* m_deletePersonal = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* m_modeActions = nullptr;
    UICUtil::CUIActionSaveRestoreParams* m_saveRestore = nullptr;
    UICSrc::CUICSrcModelStartStop* m_modelStartStop = nullptr;
    UICSrc::CUICSrcModelState* m_modelState = nullptr;
    UICUtil::CUIVFMActionDelegator* m_actionDelegator = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogDesign = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogEbyCard = nullptr;
    UICUtil::CUIModelValue* m_modelPage = nullptr;
    UICUtil::CUIModelResetToFactory* m_modelResetToFactory = nullptr;
    UICUtil::CUIModelValue* m_modelSubPage = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogCombination = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogPersonal = nullptr;
};

} // namespace UICStp
