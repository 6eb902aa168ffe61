#include "ui/UIF/models/CUIFNumericTextPresentationModel.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <cmath>
#include <cstdio>

namespace UIF {

CUIFNumericTextPresentationModel::CUIFNumericTextPresentationModel(CUIFValueModel* valueModel, const char* format,
                                                                   float step)
    : m_format(format), m_step(step), m_valueModel(valueModel)
{
    TCSI_ASSERT_AT(m_valueModel != nullptr, 37);
    TCSI_ASSERT_AT(m_format != nullptr, 38);
    holdModel(m_valueModel, this);
    m_textProvider = new CUIFSimpleTextProvider(m_text, false);
    m_textProvider->addRef();
    formatText();
}

CUIFNumericTextPresentationModel::~CUIFNumericTextPresentationModel()
{
    dropModel(m_valueModel, this);
    m_textProvider->release();
}

IUIFTextProvider* CUIFNumericTextPresentationModel::getTextProvider()
{
    return m_textProvider;
}

bool CUIFNumericTextPresentationModel::isActive()
{
    return m_valueModel->isActive();
}

bool CUIFNumericTextPresentationModel::isEnabled()
{
    return m_valueModel->isEnabled();
}

bool CUIFNumericTextPresentationModel::isSelected()
{
    return m_valueModel->isSelected();
}

bool CUIFNumericTextPresentationModel::isVisible()
{
    return m_valueModel->isVisible();
}

void CUIFNumericTextPresentationModel::modelChanged()
{
    formatText();
    notifyObservers();
}

void CUIFNumericTextPresentationModel::formatText()
{
    const float value = m_valueModel->getValue();
    const float halfStep = m_step / 2.0f;
    const float rounded = value >= 0.0f ? value + halfStep : value - halfStep;
    // The count of steps, truncated toward zero. It is kept in a float, so that a number beyond
    // the range of an integer stays defined; a count of zero is a positive zero, so that a small
    // negative number shows as 0, not -0.
    float steps = std::trunc(rounded / m_step);
    if (steps == 0.0f) {
        steps = 0.0f;
    }
    const float shown = steps * m_step;
    // snprintf cuts a longer text at the buffer's end and always terminates it.
    std::snprintf(m_text, sizeof m_text, m_format, static_cast<double>(shown));
}

} // namespace UIF
