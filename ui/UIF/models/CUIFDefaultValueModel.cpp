/*
 * Keeps a number with its default and limits plus two flags, and sends the setters through two
 * change overloads that store first and then notify. The selected state is not stored but worked
 * out from the value and its default on each query.
 */
#include "ui/UIF/models/CUIFDefaultValueModel.h"

namespace UIF {

float CUIFDefaultValueModel::getDefaultValue()
{
    return m_defaultValue;
}

float CUIFDefaultValueModel::getMaximum()
{
    return m_maximum;
}

float CUIFDefaultValueModel::getMinimum()
{
    return m_minimum;
}

float CUIFDefaultValueModel::getValue()
{
    return m_value;
}

bool CUIFDefaultValueModel::isEnabled()
{
    return m_enabled;
}

bool CUIFDefaultValueModel::isSelected()
{
    // Setting either number can flip this: value 0.5 against default 0 is selected, and raising
    // the default to 0.5 ends that.
    return getValue() != getDefaultValue();
}

bool CUIFDefaultValueModel::isVisible()
{
    return m_visible;
}

void CUIFDefaultValueModel::setValue(float value)
{
    change(m_value, value);
}

void CUIFDefaultValueModel::setDefaultValue(float value)
{
    change(m_defaultValue, value);
}

void CUIFDefaultValueModel::setMaximum(float value)
{
    change(m_maximum, value);
}

void CUIFDefaultValueModel::setMinimum(float value)
{
    change(m_minimum, value);
}

void CUIFDefaultValueModel::setEnabled(bool enabled)
{
    change(m_enabled, enabled);
}

void CUIFDefaultValueModel::setVisible(bool visible)
{
    change(m_visible, visible);
}

void CUIFDefaultValueModel::change(float& field, float value)
{
    if (field != value) {
        field = value;
        notifyObservers();
    }
}

void CUIFDefaultValueModel::change(bool& field, bool value)
{
    if (field != value) {
        field = value;
        notifyObservers();
    }
}

} // namespace UIF
