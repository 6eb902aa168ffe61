/*
 * Turns one flag of the source, read afresh at each call, into a number. No number is stored, so
 * modelChanged has nothing to update before it passes the change on.
 */
#include "ui/UIF/models/CUIFSelectedValueModel.h"

#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFSelectedValueModel::CUIFSelectedValueModel(CUIFPresentationModel* source, bool useActive)
    : m_useActive(useActive), m_source(source)
{
    holdModel(m_source, this);
}

CUIFSelectedValueModel::~CUIFSelectedValueModel()
{
    dropModel(m_source, this);
}

float CUIFSelectedValueModel::getMaximum()
{
    return 1.0f;
}

float CUIFSelectedValueModel::getMinimum()
{
    return 0.0f;
}

float CUIFSelectedValueModel::getValue()
{
    if (m_source == nullptr) {
        return 0.0f;
    }
    // The choice of flag affects the number alone; isSelected answers the source's selected flag
    // either way. With m_useActive set, a source that is active but not selected gives 1.0 here
    // and false there.
    return (m_useActive ? m_source->isActive() : m_source->isSelected()) ? 1.0f : 0.0f;
}

IUIFBitmapProvider* CUIFSelectedValueModel::getBitmapProvider()
{
    return m_source != nullptr ? m_source->getBitmapProvider() : nullptr;
}

IUIFTextProvider* CUIFSelectedValueModel::getTextProvider()
{
    return m_source != nullptr ? m_source->getTextProvider() : nullptr;
}

bool CUIFSelectedValueModel::isEnabled()
{
    return m_source != nullptr && m_source->isEnabled();
}

bool CUIFSelectedValueModel::isSelected()
{
    return m_source != nullptr && m_source->isSelected();
}

bool CUIFSelectedValueModel::isVisible()
{
    return m_source != nullptr && m_source->isVisible();
}

void CUIFSelectedValueModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
