#include "ui/UICUtil/IUIWinWelcome.h"

#include "ui/UICUtil/CUIActionEnterInitialMode.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

#include "messaging/TCSI/assertionFailed.h"

#include <cstring>

namespace UICUtil {

IUIWinWelcome::CModelAppStatus::CModelAppStatus(IUIWinWelcome* window) : m_window(window)
{
    TCSI_ASSERT_AT(window != nullptr, 173);
}

float IUIWinWelcome::CModelAppStatus::getValue()
{
    return static_cast<float>(m_window->getAppStatus());
}

IUIWinWelcome::IUIWinWelcome()
    : m_appStatusModel(new CModelAppStatus(this)), m_enterInitialMode(new CUIActionEnterInitialMode),
      // Over the window's own buffer: the model shows the current text.
      m_textModel(new UIF::CUIFSimpleTextPresentationModel(m_text, false))
{
    m_appStatusModel->addRef();
    m_enterInitialMode->create();
    m_textModel->addRef();
}

IUIWinWelcome::~IUIWinWelcome()
{
    m_appStatusModel->release();
    m_textModel->release();
    m_enterInitialMode->terminate();
}

UICI::IUIAction* IUIWinWelcome::getEnterInitialModeAction() const
{
    return m_enterInitialMode;
}

UIF::CUIFPresentationModel* IUIWinWelcome::getTextModel() const
{
    return m_textModel;
}

void IUIWinWelcome::setAppStatus(std::int32_t status)
{
    if (status == m_appStatus) {
        return;
    }
    if (m_appStatus == kStatusDebug && (status == kStatusConstructed || status == kStatusInitialised)) {
        return;
    }
    m_appStatus = status;
    m_appStatusModel->notifyObservers();
}

void IUIWinWelcome::setText(const char* text)
{
    if (text != nullptr) {
        std::strncpy(m_text, text, kTextSize - 1);
        m_text[kTextSize - 1] = '\0';
        if (std::strcmp(m_text, kDebugText) == 0) {
            setAppStatus(kStatusDebug);
        }
    }
    m_textModel->notifyObservers();
}

UIF::IUIFReferenceCounted* IUIWinWelcome::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinWelcome> kTable[] = {
        {"getEnterInitialModeAction",
         [](IUIWinWelcome& window) -> UIF::IUIFReferenceCounted* { return window.getEnterInitialModeAction(); }},
        {"getAppStatusModel",
         [](IUIWinWelcome& window) -> UIF::IUIFReferenceCounted* { return window.getAppStatusModel(); }},
        {"getTextModel", [](IUIWinWelcome& window) -> UIF::IUIFReferenceCounted* { return window.getTextModel(); }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
