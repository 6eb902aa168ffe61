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

namespace {

// The length of the character reference "&#<digits>;" at the start of the text, 0 when there is
// none.
std::size_t welcomeReferenceLength(const char* text)
{
    if (text[0] != '&' || text[1] != '#') {
        return 0;
    }
    std::size_t at = 2;
    while (text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at > 2 && text[at] == ';' ? at + 1 : 0;
}

} // namespace

void IUIWinWelcome::setText(const char* text)
{
    if (text != nullptr) {
        std::size_t length = std::strlen(text);
        if (length > kTextSize - 1) {
            length = kTextSize - 1;
            // A character reference the cut would split goes as a whole: its first half would
            // show as stray characters.
            for (std::size_t at = 0; at < length; ++at) {
                const std::size_t reference = welcomeReferenceLength(text + at);
                if (reference != 0 && at + reference > length) {
                    length = at;
                    break;
                }
                at += reference != 0 ? reference - 1 : 0;
            }
        }
        std::memcpy(m_text, text, length);
        m_text[length] = '\0';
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
