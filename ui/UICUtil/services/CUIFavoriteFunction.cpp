/*
 * Clicks a widget on behalf of the favourite key. Register and unregister actions keep a list of
 * number and widget pairs in the single service; the invoke action reads the chosen number from
 * the parameter set and looks it up in that list. The static operations reach the service through
 * s_instance, which the constructor sets and the destructor clears. The invoke action exists from
 * create to terminate, and the chosen number needs readConfiguration to load the set.
 */
#include "ui/UICUtil/services/CUIFavoriteFunction.h"

#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

CUIFavoriteFunction* CUIFavoriteFunction::s_instance = nullptr;

CUIFavoriteFunction::CActionInvokeFavoriteFunction::CActionInvokeFavoriteFunction(CUIFavoriteFunction* service)
{
    TCSI_ASSERT_AT(service != nullptr, 249);
}

void CUIFavoriteFunction::CActionInvokeFavoriteFunction::execute(float)
{
    invokeFavoriteFunction();
}

CUIFavoriteFunction::CActionRegisterWidget::CActionRegisterWidget(std::int32_t number, UIF::CUIFWidget* widget,
                                                                  CUIFavoriteFunction* service)
    : m_number(number), m_widget(widget)
{
    TCSI_ASSERT_AT(service != nullptr, 306);
    TCSI_ASSERT_AT(widget != nullptr, 307);
}

void CUIFavoriteFunction::CActionRegisterWidget::execute(float)
{
    registerWidget(m_number, m_widget);
}

CUIFavoriteFunction::CActionUnregisterWidget::CActionUnregisterWidget(UIF::CUIFWidget* widget,
                                                                      CUIFavoriteFunction* service)
    : m_widget(widget)
{
    TCSI_ASSERT_AT(service != nullptr, 336);
    TCSI_ASSERT_AT(widget != nullptr, 337);
}

void CUIFavoriteFunction::CActionUnregisterWidget::execute(float)
{
    unregisterWidget(m_widget);
}

CUIFavoriteFunction::CUIFavoriteFunction()
{
    TCSI_ASSERT_AT(s_instance == nullptr, 37);
    s_instance = this;
    m_favorites = std::make_unique<PARI::CPublicParamSetPacker>(kFavoritesSet);
}

CUIFavoriteFunction::~CUIFavoriteFunction()
{
    TCSI_ASSERT_AT(s_instance == this, 46);
    s_instance = nullptr;
    if (m_invokeAction != nullptr) {
        m_invokeAction->release();
    }
}

UICI::IUIAction* CUIFavoriteFunction::getInvokeAction()
{
    return s_instance != nullptr ? s_instance->m_invokeAction : nullptr;
}

UICI::IUIAction* CUIFavoriteFunction::createActionRegisterWidget(std::int32_t number, UIF::CUIFWidget* widget)
{
    return s_instance != nullptr ? new CActionRegisterWidget(number, widget, s_instance) : nullptr;
}

UICI::IUIAction* CUIFavoriteFunction::createActionUnregisterWidget(UIF::CUIFWidget* widget)
{
    return s_instance != nullptr ? new CActionUnregisterWidget(widget, s_instance) : nullptr;
}

std::int32_t CUIFavoriteFunction::getFavoriteFunction()
{
    std::int32_t number = kDefaultFunction;
    // number counts only when the read succeeds; otherwise the default is returned, whatever the
    // variable holds.
    if (s_instance != nullptr && readParameterLong(s_instance->m_favorites->getParameter(kFavoriteFunction), number)) {
        return number;
    }
    return kDefaultFunction;
}

void CUIFavoriteFunction::registerWidget(std::int32_t number, UIF::CUIFWidget* widget)
{
    if (s_instance != nullptr) {
        // Duplicates are kept and order matters: with A and then B under 5, invoke clicks A, and B
        // once A is unregistered. The list does not own the widgets.
        s_instance->m_entries.emplace_back(number, widget);
    }
}

void CUIFavoriteFunction::unregisterWidget(UIF::CUIFWidget* widget)
{
    if (s_instance != nullptr) {
        // A widget registered under 3 and 7 loses both entries in one call.
        s_instance->m_entries.remove_if([widget](const auto& entry) { return entry.second == widget; });
    }
}

void CUIFavoriteFunction::invoke(std::int32_t number)
{
    if (s_instance == nullptr) {
        return;
    }
    for (const auto& entry : s_instance->m_entries) {
        if (entry.first == number) {
            if (entry.second != nullptr) {
                entry.second->simulateClick();
            }
            // Leaves the loop right after the click, since a click can run actions that remove
            // entries from this list. A null widget also ends the search.
            return;
        }
    }
}

void CUIFavoriteFunction::invokeFavoriteFunction()
{
    invoke(getFavoriteFunction());
}

bool CUIFavoriteFunction::create()
{
    // A repeated create keeps the existing action and its single reference.
    if (m_invokeAction == nullptr) {
        m_invokeAction = new CActionInvokeFavoriteFunction(this);
        m_invokeAction->addRef();
    }
    return true;
}

bool CUIFavoriteFunction::readConfiguration()
{
    return m_favorites->load();
}

void CUIFavoriteFunction::terminate()
{
    if (m_invokeAction != nullptr) {
        m_invokeAction->release();
        // Cleared so that the destructor does not release the action a second time and a later
        // create can make a new one.
        m_invokeAction = nullptr;
    }
    UICI::IUIThing::terminate();
}

} // namespace UICUtil
