/*
 * Presents the sum of a source model, a fixed increment and an optional increment model as one
 * value model. It caches no result: each query asks the held models again, and modelChanged passes
 * a change on to this model's own observers. Either model may be null, and each query settles what
 * then stands in for it.
 */
#include "ui/UIF/models/CUIFIncrementedValueModel.h"

#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, float increment)
    : m_increment(increment), m_source(source), m_incrementModel(nullptr)
{
    holdModel(m_source, this);
}

CUIFIncrementedValueModel::CUIFIncrementedValueModel(CUIFValueModel* source, CUIFValueModel* incrementModel)
    : m_increment(0.0f), m_source(source), m_incrementModel(incrementModel)
{
    holdModel(m_source, this);
    holdModel(m_incrementModel, this);
}

CUIFIncrementedValueModel::~CUIFIncrementedValueModel()
{
    dropModel(m_source, this);
    dropModel(m_incrementModel, this);
}

float CUIFIncrementedValueModel::getMaximum()
{
    if (m_source == nullptr) {
        return 0.0f;
    }
    // The limits shift along with the value: a source maximum of 10, an increment of 2 and an
    // increment model with maximum 3 give 15.
    float maximum = m_source->getMaximum() + m_increment;
    if (m_incrementModel != nullptr) {
        maximum += m_incrementModel->getMaximum();
    }
    return maximum;
}

float CUIFIncrementedValueModel::getMinimum()
{
    if (m_source == nullptr) {
        return 0.0f;
    }
    float minimum = m_source->getMinimum() + m_increment;
    if (m_incrementModel != nullptr) {
        minimum += m_incrementModel->getMinimum();
    }
    return minimum;
}

float CUIFIncrementedValueModel::getValue()
{
    // A null model counts as 0 here, so the increments add up even without a source, whereas
    // getMaximum and getMinimum then answer 0.
    return m_increment + (m_source != nullptr ? m_source->getValue() : 0.0f) +
           (m_incrementModel != nullptr ? m_incrementModel->getValue() : 0.0f);
}

IUIFBitmapProvider* CUIFIncrementedValueModel::getBitmapProvider()
{
    return m_source != nullptr ? m_source->getBitmapProvider() : nullptr;
}

bool CUIFIncrementedValueModel::isActive()
{
    return (m_source != nullptr && m_source->isActive()) ||
           (m_incrementModel != nullptr && m_incrementModel->isActive());
}

bool CUIFIncrementedValueModel::isEnabled()
{
    return (m_source != nullptr && m_source->isEnabled()) ||
           (m_incrementModel != nullptr && m_incrementModel->isEnabled());
}

bool CUIFIncrementedValueModel::isSelected()
{
    return (m_source != nullptr && m_source->isSelected()) ||
           (m_incrementModel != nullptr && m_incrementModel->isSelected());
}

bool CUIFIncrementedValueModel::isVisible()
{
    // A null source counts as visible, while in the other three flags a null model counts as
    // false. The increment model is asked only when the source is hidden.
    if (m_source == nullptr || m_source->isVisible()) {
        return true;
    }
    return m_incrementModel != nullptr && m_incrementModel->isVisible();
}

void CUIFIncrementedValueModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
