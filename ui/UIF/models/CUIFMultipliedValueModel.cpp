/*
 * Multiplies anew at each call: the source's number by the fixed factor, then by the factor
 * model's number if there is one. The value, the minimum and the maximum all go through these two
 * steps. No result is kept, so a change of either model needs only passing on. Without a source
 * the product starts at 0.
 */
#include "ui/UIF/models/CUIFMultipliedValueModel.h"

#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, float factor)
    : m_factor(factor), m_source(source), m_factorModel(nullptr)
{
    holdModel(m_source, this);
}

CUIFMultipliedValueModel::CUIFMultipliedValueModel(CUIFValueModel* source, CUIFValueModel* factorModel)
    : m_factor(1.0f), m_source(source), m_factorModel(factorModel)
{
    holdModel(m_source, this);
    holdModel(m_factorModel, this);
}

CUIFMultipliedValueModel::~CUIFMultipliedValueModel()
{
    dropModel(m_source, this);
    dropModel(m_factorModel, this);
}

float CUIFMultipliedValueModel::getMaximum()
{
    float maximum = 0.0f;
    if (m_source != nullptr) {
        // A negative factor turns the order round, so the largest product comes from the source's
        // minimum: a source of 1 to 10 with a factor of -2 gives a maximum of -2 and, in
        // getMinimum, a minimum of -20.
        maximum = (m_factor > 0.0f ? m_source->getMaximum() : m_source->getMinimum()) * m_factor;
    }
    if (m_factorModel != nullptr) {
        maximum *= m_factorModel->getMaximum();
    }
    return maximum;
}

float CUIFMultipliedValueModel::getMinimum()
{
    float minimum = 0.0f;
    if (m_source != nullptr) {
        minimum = (m_factor > 0.0f ? m_source->getMinimum() : m_source->getMaximum()) * m_factor;
    }
    if (m_factorModel != nullptr) {
        minimum *= m_factorModel->getMinimum();
    }
    return minimum;
}

float CUIFMultipliedValueModel::getValue()
{
    float value = m_source != nullptr ? m_source->getValue() * m_factor : 0.0f;
    if (m_factorModel != nullptr) {
        value *= m_factorModel->getValue();
    }
    return value;
}

IUIFBitmapProvider* CUIFMultipliedValueModel::getBitmapProvider()
{
    return m_source != nullptr ? m_source->getBitmapProvider() : nullptr;
}

bool CUIFMultipliedValueModel::isActive()
{
    return (m_source != nullptr && m_source->isActive()) || (m_factorModel != nullptr && m_factorModel->isActive());
}

bool CUIFMultipliedValueModel::isEnabled()
{
    return (m_source != nullptr && m_source->isEnabled()) || (m_factorModel != nullptr && m_factorModel->isEnabled());
}

bool CUIFMultipliedValueModel::isSelected()
{
    return (m_source != nullptr && m_source->isSelected()) || (m_factorModel != nullptr && m_factorModel->isSelected());
}

bool CUIFMultipliedValueModel::isVisible()
{
    // A missing source counts as visible, and the factor model is not asked. For the other flags a
    // missing source leaves the answer to the factor model.
    if (m_source == nullptr || m_source->isVisible()) {
        return true;
    }
    return m_factorModel != nullptr && m_factorModel->isVisible();
}

void CUIFMultipliedValueModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
