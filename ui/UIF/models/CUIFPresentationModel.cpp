/*
 * Gives the fallback answers of a presentation model; the setters drop their argument and notify
 * nobody, so a derived model that stores a flag has to override getter and setter together and
 * call notifyObservers itself.
 */
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

const char* CUIFPresentationModel::getHelpPage()
{
    return nullptr;
}

bool CUIFPresentationModel::isActive()
{
    return false;
}

bool CUIFPresentationModel::isEnabled()
{
    return true;
}

bool CUIFPresentationModel::isSelected()
{
    return false;
}

bool CUIFPresentationModel::isVisible()
{
    return true;
}

void CUIFPresentationModel::prepareWidget(CUIFWidget* /*widget*/) {}

void CUIFPresentationModel::setActive(bool /*active*/) {}

void CUIFPresentationModel::setEnabled(bool /*enabled*/) {}

void CUIFPresentationModel::setSelected(bool /*selected*/) {}

void CUIFPresentationModel::setVisible(bool /*visible*/) {}

} // namespace UIF
