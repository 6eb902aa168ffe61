#include "ui/UICSim/CUISimActionChangePFEItemValue.h"

namespace UICSim {

CUISimActionChangePFEItemValue::CUISimActionChangePFEItemValue(const std::string& itemName, double value)
    : m_itemName(itemName), m_value(value)
{
}

void CUISimActionChangePFEItemValue::run(UIF::CUIFWidget*)
{
    send(m_itemName, m_value);
}

} // namespace UICSim
