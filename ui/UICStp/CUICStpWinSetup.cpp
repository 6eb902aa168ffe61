#include "ui/UICStp/CUICStpWinSetup.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICStp/CUICStpApp.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/models/CUIModel332ColorPalette.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"

#include <memory>

namespace UICStp {

CUICStpWinSetup::CUICStpWinSetup(CUICStpApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
    m_traceLog = new UICUtil::CUITraceLog;
    m_traceLog->create();
}

CUICStpWinSetup::~CUICStpWinSetup()
{
    // The log's own reference goes with its terminate step.
    m_traceLog->terminate();
    if (m_personalEntries != nullptr) {
        m_personalEntries->release();
    }
}

UICI::CUIParamAdapter* CUICStpWinSetup::getParamAdapter(int parameterId)
{
    return m_app->getParameters()->getParamAdapter(static_cast<std::uint16_t>(parameterId));
}

UICUtil::CUIActionAlterParameterFactory* CUICStpWinSetup::getActionAlterParameterFactory() const
{
    return m_app->getActionAlterParameterFactory();
}

UICUtil::CUIActionParamApplyAndSave* CUICStpWinSetup::getActionApplyAndSave() const
{
    return m_app->getActionApplyAndSave();
}

UICEby::CUIActionEbyCalibrate* CUICStpWinSetup::getActionEbyCalibrate() const
{
    return m_app->getActionEbyCalibrate();
}

CUIActionStpDeletePersonalSewingProgram* CUICStpWinSetup::getActionDeletePersonalSewingProgram() const
{
    return m_app->getActionDeletePersonalSewingProgram();
}

UICUtil::CUIActionInvokeSYMModeFactory* CUICStpWinSetup::getActionInvokeSYMModeFactory() const
{
    return m_app->getActionInvokeSYMModeFactory();
}

UICUtil::CUIActionParamClearSettings* CUICStpWinSetup::getActionClearSettings() const
{
    return m_app->getActionClearSettings();
}

UICUtil::CUIActionSaveRestoreParams* CUICStpWinSetup::getActionSaveRestoreParams() const
{
    return m_app->getActionSaveRestoreParams();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::getCatalogDesign() const
{
    return m_app->getCatalogDesign();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::getCatalogEbyCard() const
{
    return m_app->getCatalogEbyCard();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::getCatalogCombination() const
{
    return m_app->getCatalogCombination();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::getCatalogPersonal() const
{
    return m_app->getCatalogPersonal();
}

UICUtil::CUIModelValue* CUICStpWinSetup::getModelPage() const
{
    return m_app->getModelPage();
}

UICUtil::CUIModelResetToFactory* CUICStpWinSetup::getModelResetToFactory() const
{
    return m_app->getModelResetToFactory();
}

UICUtil::CUIModelValue* CUICStpWinSetup::getModelSubPage() const
{
    return m_app->getModelSubPage();
}

UIF::CUIFValueModel* CUICStpWinSetup::getModelStartStop() const
{
    UICSrc::CUICSrcModelStartStop* model = m_app->getModelStartStop();
    return model != nullptr ? model->getValueModel() : nullptr;
}

UIF::CUIFValueModel* CUICStpWinSetup::getModelState() const
{
    UICSrc::CUICSrcModelState* model = m_app->getModelState();
    return model != nullptr ? model->getValueModel() : nullptr;
}

UICUtil::CUIVFMActionDelegator* CUICStpWinSetup::getActionDelegator() const
{
    return m_app->getActionDelegator();
}

UICI::IUIAction* CUICStpWinSetup::createActionChangeWelcomeText()
{
    return UICUtil::IUIWinMsgBox::createActionChangeParam(kWelcomeTextParameter);
}

UICI::IUIAction* CUICStpWinSetup::createActionEnterSetup(std::int32_t subMode)
{
    UICUtil::CUIActionInvokeSYMModeFactory* factory = m_app->getActionInvokeSYMModeFactory();
    return factory != nullptr ? factory->createEnterRunModeAction(kSetupRunMode, subMode) : nullptr;
}

UICUtil::CUIModel332ColorPalette* CUICStpWinSetup::createModel332ColorPalette()
{
    return new UICUtil::CUIModel332ColorPalette;
}

UICUtil::CUIModelFileContainer* CUICStpWinSetup::createModelFileContainer(const std::string& folder)
{
    // The container reads the folder's list when it is made.
    return new UICUtil::CUIModelFileContainer(folder, "*.xml");
}

CUICStpWinSetup::CModelNrOfPersonalSewingEntries* CUICStpWinSetup::createModelNrOfPersonalSewingEntries()
{
    auto* model = new CModelNrOfPersonalSewingEntries(m_app->getCatalogPersonal(), m_app->getCatalogCombination());
    model->addRef();
    if (m_personalEntries != nullptr) {
        m_personalEntries->release();
    }
    m_personalEntries = model;
    return model;
}

UIF::CUIFPresentationModel* CUICStpWinSetup::getModelCalibrateAllowed() const
{
    return UICEby::CUICEbyControl::CModelCalibrateAllowed::getInstance();
}

UICEby::CUICEbyModelHoop* CUICStpWinSetup::getModelHoop() const
{
    return UICEby::CUICEbyModelHoop::getInstance();
}

// The personal-entries count.

CUICStpWinSetup::CModelNrOfPersonalSewingEntries::CModelNrOfPersonalSewingEntries(
    UICUtil::CUIStorageDeviceCatalog* personal, UICUtil::CUIStorageDeviceCatalog* combination)
    : m_personal(personal), m_combination(combination)
{
}

void CUICStpWinSetup::CModelNrOfPersonalSewingEntries::prepareWidget(UIF::CUIFWidget* /*widget*/)
{
    recount();
}

void CUICStpWinSetup::CModelNrOfPersonalSewingEntries::recount()
{
    m_count = 0;
    if (m_combination != nullptr) {
        PARI::ParameterPtr thumbnail(new PARI::CParameter(kThumbnailProperty));
        thumbnail->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::make_unique<BTI::CByteArray>())));
        UIF::CUIFValueModel* combinations = m_combination->getFilterResultModel(PARI::ParameterConstPtr(thumbnail));
        if (combinations != nullptr) {
            combinations->addRef();
            m_count = static_cast<std::int32_t>(combinations->getValue());
            combinations->release();
        }
    }
    SDDI::CSynchronousStorageDeviceCatalog personal(kPersonalDevice);
    m_count += personal.countEntries(personal.getRootFolder(), true);
}

} // namespace UICStp
