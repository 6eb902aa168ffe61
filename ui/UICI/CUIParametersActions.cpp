// The two settings actions of the parameter service.
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IUIAction.h"

namespace UICI {

// Asks every parameter set to save its settings; the argument is not used.
class CUIParameters::CActionSaveSettings
    : public IUIAction,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    void execute(float) override { send(); }
};

// Asks every parameter set to clear its TEMP layer; the argument is not used.
class CUIParameters::CActionClearSettings : public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender,
                                            public IUIAction {
public:
    void execute(float) override { send(static_cast<std::int32_t>(PARI::CParameter::eTemporaryLayer)); }
};

IUIAction* CUIParameters::getClearSettingsAction()
{
    if (m_clearSettingsAction == nullptr) {
        m_clearSettingsAction = new CActionClearSettings;
        m_clearSettingsAction->addRef();
    }
    return m_clearSettingsAction;
}

IUIAction* CUIParameters::getSaveSettingsAction()
{
    if (m_saveSettingsAction == nullptr) {
        m_saveSettingsAction = new CActionSaveSettings;
        m_saveSettingsAction->addRef();
    }
    return m_saveSettingsAction;
}

void CUIParameters::releaseActions()
{
    if (m_clearSettingsAction != nullptr) {
        m_clearSettingsAction->release();
        m_clearSettingsAction = nullptr;
    }
    if (m_saveSettingsAction != nullptr) {
        m_saveSettingsAction->release();
        m_saveSettingsAction = nullptr;
    }
}

} // namespace UICI
