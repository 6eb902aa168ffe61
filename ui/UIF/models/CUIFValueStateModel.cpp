#include "ui/UIF/models/CUIFValueStateModel.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

CUIFValueStateModel::CUIFValueStateModel(CUIFValueModel* valueModel, CUIFPresentationModel* stateModel)
    : m_stateModel(stateModel), m_valueModel(valueModel)
{
    TCSI_ASSERT_AT(m_valueModel != nullptr, 36);
    TCSI_ASSERT_AT(m_stateModel != nullptr, 37);
    holdModel(m_valueModel, this);
    holdModel(m_stateModel, this);
}

CUIFValueStateModel::~CUIFValueStateModel()
{
    dropModel(m_valueModel, this);
    dropModel(m_stateModel, this);
}

IUIFBitmapProvider* CUIFValueStateModel::getBitmapProvider()
{
    return m_valueModel->getBitmapProvider();
}

IUIFTextProvider* CUIFValueStateModel::getTextProvider()
{
    return m_valueModel->getTextProvider();
}

const char* CUIFValueStateModel::getHelpPage()
{
    return m_valueModel->getHelpPage();
}

bool CUIFValueStateModel::isActive()
{
    return m_stateModel->isActive();
}

bool CUIFValueStateModel::isEnabled()
{
    return m_valueModel->isEnabled();
}

bool CUIFValueStateModel::isSelected()
{
    return m_stateModel->isSelected();
}

bool CUIFValueStateModel::isVisible()
{
    return m_stateModel->isVisible();
}

float CUIFValueStateModel::getDefaultValue()
{
    return m_valueModel->getDefaultValue();
}

float CUIFValueStateModel::getMaximum()
{
    return m_valueModel->getMaximum();
}

float CUIFValueStateModel::getMinimum()
{
    return m_valueModel->getMinimum();
}

CUIFPresentationModel* CUIFValueStateModel::entryForValue(float value)
{
    return m_valueModel->entryForValue(value);
}

float CUIFValueStateModel::getDisplayValue()
{
    return m_valueModel->getDisplayValue();
}

CUIFPresentationModel* CUIFValueStateModel::getSelectedEntry()
{
    return m_valueModel->getSelectedEntry();
}

float CUIFValueStateModel::getValue()
{
    return m_valueModel->getValue();
}

void CUIFValueStateModel::setValue(float value)
{
    m_valueModel->setValue(value);
}

void CUIFValueStateModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
