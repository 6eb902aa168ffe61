#include "ui/UIF/models/CUIFModel.h"

#include "ui/UIF/models/CUIFModelCB.h"

#include <algorithm>

namespace UIF {

IUIFBitmapProvider* CUIFModel::getBitmapProvider()
{
    return nullptr;
}

IUIFTextProvider* CUIFModel::getCaptionProvider()
{
    return nullptr;
}

IUIFNumericValueProvider* CUIFModel::getNumericValueProvider()
{
    return nullptr;
}

IUIFTextProvider* CUIFModel::getTextProvider()
{
    return nullptr;
}

void CUIFModel::notifyObservers()
{
    for (CUIFModelCB* observer : m_observers) {
        observer->modelChanged();
    }
}

void CUIFModel::addObserver(CUIFModelCB* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void CUIFModel::removeObserver(CUIFModelCB* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

} // namespace UIF
