/*
 * Pairs a number with a counted model; every run writes that same number, so running it twice
 * requests the same value again.
 */
#include "ui/UIF/actions/CUIFActionSelectValue.h"

#include "ui/UIF/models/CUIFValueModel.h"

namespace UIF {

CUIFActionSelectValue::CUIFActionSelectValue(CUIFValueModel* valueModel, float value)
    : m_value(value), m_valueModel(valueModel)
{
    if (m_valueModel != nullptr) {
        // Balanced by the destructor's release, under the same null test.
        m_valueModel->addRef();
    }
}

CUIFActionSelectValue::~CUIFActionSelectValue()
{
    if (m_valueModel != nullptr) {
        m_valueModel->release();
    }
}

void CUIFActionSelectValue::run(CUIFWidget* /*sender*/)
{
    if (m_valueModel != nullptr) {
        m_valueModel->setValue(m_value);
    }
}

} // namespace UIF
