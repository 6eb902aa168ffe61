#include "ui/UICTalix0/CUIWinMaintenance.h"

#include "ui/UICTalix0/CLeastText.h"
#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinMaintenance::CUIWinMaintenance(UICUtil::CUIModelMaintenance* model) : UICUtil::IUIWinMaintenance(model) {}

CUIWinMaintenance::~CUIWinMaintenance()
{
    if (m_reminder != nullptr) {
        m_reminder->release();
    }
}

const char* CUIWinMaintenance::reminderText() const
{
    switch (getModel()->getReminder()) {
    case UICUtil::CUIModelMaintenance::kLubricationDue:
        return kLubricationText;
    case UICUtil::CUIModelMaintenance::kMaintenanceDue:
        return kMaintenanceText;
    default:
        return "";
    }
}

UIF::CUIFWidget* CUIWinMaintenance::buildContent()
{
    if (m_reminder == nullptr) {
        m_reminder = new CLeastText(reminderText());
        m_reminder->addRef();
    }
    UIF::CUIFWidget* panel = makeLeastWindowPanel(300, 150);
    addLeastText(panel, 10, 8, 280, 92, m_reminder);
    addLeastButton(panel, 40, 108, 100, 34, "OK", getModel()->getConfirmAction());
    addLeastButton(panel, 160, 108, 100, 34, "Close", getCloseAction());
    return panel;
}

void CUIWinMaintenance::modelChanged()
{
    // Before the base: opening runs the window's modal loop inside it.
    if (m_reminder != nullptr) {
        m_reminder->setText(reminderText());
    }
    UICUtil::IUIWinMaintenance::modelChanged();
}

} // namespace UICTalix0
