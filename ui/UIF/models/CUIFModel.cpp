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
    // An observer's modelChanged may open a window whose widgets observe this model, or close one
    // whose widgets leave it. The round goes by index over the registrations it started with;
    // a registration removed on the way is a gap until the outermost round ends.
    ++m_rounds;
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (CUIFModelCB* observer = m_observers[i]) {
            observer->modelChanged();
        }
    }
    if (--m_rounds == 0 && m_gaps) {
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), nullptr), m_observers.end());
        m_gaps = false;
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
    if (m_rounds > 0) {
        std::replace(m_observers.begin(), m_observers.end(), observer, static_cast<CUIFModelCB*>(nullptr));
        m_gaps = true;
        return;
    }
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

} // namespace UIF
