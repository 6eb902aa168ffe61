/*
 * Works out each answer from the source at the moment of the call and stores no number but the
 * offset, so a change needs no refresh here, only passing on.
 */
#include "ui/UIF/models/CUIFMaxValueModel.h"

#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFMaxValueModel::CUIFMaxValueModel(CUIFValueModel* source, float offset) : m_offset(offset), m_source(source)
{
    holdModel(m_source, this);
}

CUIFMaxValueModel::~CUIFMaxValueModel()
{
    dropModel(m_source, this);
}

float CUIFMaxValueModel::getMaximum()
{
    return m_source != nullptr ? m_source->getMaximum() : 0.0f;
}

float CUIFMaxValueModel::getMinimum()
{
    return m_source != nullptr ? m_source->getMinimum() : 0.0f;
}

float CUIFMaxValueModel::getValue()
{
    // The offset moves the number but not the range: a source of 0 to 10 with an offset of 5 gives
    // 15, while getMaximum still answers 10.
    return m_source != nullptr ? m_source->getMaximum() + m_offset : 0.0f;
}

IUIFBitmapProvider* CUIFMaxValueModel::getBitmapProvider()
{
    return m_source != nullptr ? m_source->getBitmapProvider() : nullptr;
}

bool CUIFMaxValueModel::isEnabled()
{
    return m_source != nullptr && m_source->isEnabled();
}

bool CUIFMaxValueModel::isVisible()
{
    return m_source != nullptr && m_source->isVisible();
}

void CUIFMaxValueModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
