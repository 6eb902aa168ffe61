#pragma once
// The base of the generated setup window: it gives the setup layout the setup sub-application's
// actions, models and catalog views, the parameter adapters of the sub-application's own
// parameter service, and some models of its own (the personal-entries count, the colour palette,
// file lists, the trace log). The generated window derives from it and closes itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window; the window owns
// its trace log and keeps one reference on the last personal-entries model it made.
#include "framework/SYMI/RunModes.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>

namespace UICEby {
class CUIActionEbyCalibrate;
class CUICEbyModelHoop;
} // namespace UICEby

namespace UICI {
class IUIAction;
} // namespace UICI

namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionSaveRestoreParams;
class CUIModel332ColorPalette;
class CUIModelFileContainer;
class CUIModelResetToFactory;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUITraceLog;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICStp {

class CUICStpApp;
class CUIActionStpDeletePersonalSewingProgram;

class CUICStpWinSetup : public UICI::IUIWinAdapter {
public:
    class CModelNrOfPersonalSewingEntries;

    // The welcome text, edited in a text-entry message box (KVD_WELCOME_TEXT).
    static constexpr std::uint16_t kWelcomeTextParameter = 259;
    // The run mode of the setup's enter actions.
    static constexpr std::int32_t kSetupRunMode = SYMI::eSetup;

    // The sub-application must be given (assertion). Makes the trace log and runs its create step.
    explicit CUICStpWinSetup(CUICStpApp* app);
    // The trace log's terminate step, then the personal-entries model is let go.
    ~CUICStpWinSetup() override;

    // The adapter of the sub-application's own parameter service, so that the screens and the
    // sub-application share one adapter per parameter.
    UICI::CUIParamAdapter* getParamAdapter(int parameterId) override;

    // The sub-application's objects.
    UICUtil::CUIActionAlterParameterFactory* getActionAlterParameterFactory() const;
    UICUtil::CUIActionParamApplyAndSave* getActionApplyAndSave() const;
    UICEby::CUIActionEbyCalibrate* getActionEbyCalibrate() const;
    CUIActionStpDeletePersonalSewingProgram* getActionDeletePersonalSewingProgram() const;
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const;
    UICUtil::CUIActionParamClearSettings* getActionClearSettings() const;
    UICUtil::CUIActionSaveRestoreParams* getActionSaveRestoreParams() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogDesign() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogEbyCard() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogCombination() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogPersonal() const;
    UICUtil::CUIModelValue* getModelPage() const;
    UICUtil::CUIModelResetToFactory* getModelResetToFactory() const;
    UICUtil::CUIModelValue* getModelSubPage() const;
    // The value model parts of the service test's models.
    UIF::CUIFValueModel* getModelStartStop() const;
    UIF::CUIFValueModel* getModelState() const;
    UICUtil::CUIVFMActionDelegator* getActionDelegator() const;

    // New objects (no reference taken for the caller).
    // Edits the welcome text.
    UICI::IUIAction* createActionChangeWelcomeText();
    // Enters the setup run mode with the sub-mode.
    UICI::IUIAction* createActionEnterSetup(std::int32_t subMode);
    UICUtil::CUIModel332ColorPalette* createModel332ColorPalette();
    // The "*.xml" files of the folder, read when it is made.
    UICUtil::CUIModelFileContainer* createModelFileContainer(const std::string& folder);
    // A new count over the personal and combination catalog views; the window keeps a reference
    // on the last one it made.
    CModelNrOfPersonalSewingEntries* createModelNrOfPersonalSewingEntries();

    // Process-wide models of the embroidery UI: the calibration permission (always there) and the
    // hoop model (null until the embroidery UI made it).
    UIF::CUIFPresentationModel* getModelCalibrateAllowed() const;
    UICEby::CUICEbyModelHoop* getModelHoop() const;

    UICUtil::CUITraceLog* getTraceLog() const { return m_traceLog; }
    CUICStpApp* getApp() const { return m_app; }

private:
    CModelNrOfPersonalSewingEntries* m_personalEntries = nullptr;
    CUICStpApp* m_app;
    UICUtil::CUITraceLog* m_traceLog = nullptr;
};

// The number of the user's personal sewing entries: the combinations with a thumbnail property
// (the combination view's count) and the entries of the "Personal" device, counted again each time
// a widget is about to draw it; enabled while there are any.
// Thread: the UI thread; the count blocks it until the "Personal" device has answered. From the
// small-object pool; the catalog views are borrowed.
class CUICStpWinSetup::CModelNrOfPersonalSewingEntries : public UIF::CUIFValueModel {
public:
    // The device whose entries are counted as they are.
    static constexpr const char* kPersonalDevice = "Personal";
    // The thumbnail property, by which the combination view counts.
    static constexpr std::uint16_t kThumbnailProperty = 44;

    CModelNrOfPersonalSewingEntries(UICUtil::CUIStorageDeviceCatalog* personal,
                                    UICUtil::CUIStorageDeviceCatalog* combination);

    float getValue() override { return static_cast<float>(m_count); }
    bool isEnabled() override { return getValue() != 0.0F; }
    // Counts again; the widget is not used.
    void prepareWidget(UIF::CUIFWidget* widget) override;
    void recount();

private:
    std::int32_t m_count = 0;
    // Kept beside the combination view; the count asks the device itself, whatever the view shows.
    UICUtil::CUIStorageDeviceCatalog* m_personal;
    UICUtil::CUIStorageDeviceCatalog* m_combination;
};

} // namespace UICStp
