/*
 * Stores four independent flags whose setters share one helper, so observers hear of a change but
 * not of a repeated value.
 */
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"

namespace UIF {

bool CUIFDefaultPresentationModel::isActive()
{
    return m_active;
}

bool CUIFDefaultPresentationModel::isEnabled()
{
    return m_enabled;
}

bool CUIFDefaultPresentationModel::isSelected()
{
    return m_selected;
}

bool CUIFDefaultPresentationModel::isVisible()
{
    return m_visible;
}

void CUIFDefaultPresentationModel::setActive(bool active)
{
    change(m_active, active);
}

void CUIFDefaultPresentationModel::setEnabled(bool enabled)
{
    change(m_enabled, enabled);
}

void CUIFDefaultPresentationModel::setSelected(bool selected)
{
    change(m_selected, selected);
}

void CUIFDefaultPresentationModel::setVisible(bool visible)
{
    change(m_visible, visible);
}

void CUIFDefaultPresentationModel::change(bool& flag, bool value)
{
    if (flag != value) {
        // The flag is stored before the notice, so an observer that reads the model back sees the
        // new value.
        flag = value;
        notifyObservers();
    }
}

} // namespace UIF
