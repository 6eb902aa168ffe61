#include "ui/UICSim/CUISimActionPressedChangePFEItemValue.h"

namespace UICSim {

CUISimActionPressedChangePFEItemValue::CUISimActionPressedChangePFEItemValue(const std::string& itemName, double value)
    : m_itemName(itemName), m_value(value)
{
}

void CUISimActionPressedChangePFEItemValue::run(UIF::CUIFWidget*, std::int16_t, std::int16_t)
{
    send(m_itemName, m_value);
}

} // namespace UICSim
