/*
 * Gives value models their defaults and two helpers that look at a value model from outside. The
 * numeric provider hands out the display value; the selected model stands in for whichever entry
 * belongs to the current value. Both ask the value model at each call and keep no number or entry,
 * so they follow a new value by themselves. By default there is no entry, the range is 0 to 0 and
 * the setters do nothing.
 */
#include "ui/UIF/models/CUIFValueModel.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFValueModel::~CUIFValueModel()
{
    if (m_numericValueProvider != nullptr) {
        m_numericValueProvider->release();
    }
}

IUIFNumericValueProvider* CUIFValueModel::getNumericValueProvider()
{
    if (m_numericValueProvider == nullptr) {
        // Made at the first request and then reused. The provider points back without counting
        // this model, as a counted pointer each way would keep both alive for good; it may
        // therefore be asked only while the model lives.
        m_numericValueProvider = new CUIFNumericValueProvider(this);
        m_numericValueProvider->addRef();
    }
    return m_numericValueProvider;
}

float CUIFValueModel::getDefaultValue()
{
    return 0.0f;
}

float CUIFValueModel::getMaximum()
{
    return 0.0f;
}

float CUIFValueModel::getMinimum()
{
    return 0.0f;
}

CUIFPresentationModel* CUIFValueModel::entryForValue(float /*value*/)
{
    return nullptr;
}

float CUIFValueModel::getDisplayValue()
{
    // The numeric provider reads this and not getValue, so an override changes the number shown
    // while getSelectedEntry still goes by the real value.
    return getValue();
}

CUIFPresentationModel* CUIFValueModel::getSelectedEntry()
{
    return entryForValue(getValue());
}

float CUIFValueModel::getValue()
{
    return 0.0f;
}

void CUIFValueModel::setValue(float /*value*/) {}

void CUIFValueModel::setDefaultValue(float /*value*/) {}

void CUIFValueModel::setMaximum(float /*value*/) {}

void CUIFValueModel::setMinimum(float /*value*/) {}

CUIFValueModel::CUIFNumericValueProvider::CUIFNumericValueProvider(CUIFValueModel* valueModel)
    : m_valueModel(valueModel)
{
    TCSI_ASSERT_AT(m_valueModel != nullptr, 129);
}

float CUIFValueModel::CUIFNumericValueProvider::getValue()
{
    return m_valueModel->getDisplayValue();
}

CUIFValueModel::CUIFSelectedModel::CUIFSelectedModel(CUIFValueModel* valueModel) : m_valueModel(valueModel)
{
    TCSI_ASSERT_AT(m_valueModel != nullptr, 154);
    // Unlike the numeric provider, this object counts the value model, which therefore stays alive
    // until the destructor drops it.
    holdModel(m_valueModel, this);
}

CUIFValueModel::CUIFSelectedModel::~CUIFSelectedModel()
{
    dropModel(m_valueModel, this);
}

IUIFBitmapProvider* CUIFValueModel::CUIFSelectedModel::getBitmapProvider()
{
    // The entry is looked up again at each call, since a new value may belong to another entry;
    // none at all is a normal result.
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    return entry != nullptr ? entry->getBitmapProvider() : nullptr;
}

IUIFNumericValueProvider* CUIFValueModel::CUIFSelectedModel::getNumericValueProvider()
{
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    return entry != nullptr ? entry->getNumericValueProvider() : nullptr;
}

IUIFTextProvider* CUIFValueModel::CUIFSelectedModel::getTextProvider()
{
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    return entry != nullptr ? entry->getTextProvider() : nullptr;
}

const char* CUIFValueModel::CUIFSelectedModel::getHelpPage()
{
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    return entry != nullptr ? entry->getHelpPage() : nullptr;
}

bool CUIFValueModel::CUIFSelectedModel::isActive()
{
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    return entry != nullptr && entry->isActive();
}

bool CUIFValueModel::CUIFSelectedModel::isVisible()
{
    CUIFPresentationModel* entry = m_valueModel->getSelectedEntry();
    // No entry means not visible, whereas a plain presentation model is visible by default.
    return entry != nullptr && entry->isVisible();
}

void CUIFValueModel::CUIFSelectedModel::modelChanged()
{
    // Only the value model is observed, so a change inside an entry is heard here only if the
    // value model reports it.
    notifyObservers();
}

} // namespace UIF
