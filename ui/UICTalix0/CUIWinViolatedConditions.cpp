#include "ui/UICTalix0/CUIWinViolatedConditions.h"

#include "ui/UICTalix0/CLeastText.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFActionButton.h"

namespace UICTalix0 {

CUIWinViolatedConditions::CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model)
    : UICUtil::IUIWinViolatedConditions(model)
{
}

CUIWinViolatedConditions::~CUIWinViolatedConditions()
{
    if (m_names != nullptr) {
        m_names->release();
    }
}

UIF::CUIFWidget* CUIWinViolatedConditions::buildContent()
{
    UICUtil::CUIModelViolatedConditions* model = getModel();
    if (m_names == nullptr) {
        m_names = new CLeastText(leastListText(*model, kShownEntries));
        m_names->addRef();
    }
    UIF::CUIFWidget* panel = makeLeastWindowPanel(300, 150);
    addLeastText(panel, 10, 8, 280, 92, m_names);
    UIF::CUIFActionButton* ok = addLeastButton(panel, 40, 108, 100, 34, "OK", model->getConfirmOKAction());
    ok->setEnablingModel(model->getNeedsUserConfirmationModel());
    addLeastButton(panel, 160, 108, 100, 34, "Cancel", model->getConfirmCancelAction());
    return panel;
}

void CUIWinViolatedConditions::modelChanged()
{
    if (m_names != nullptr) {
        m_names->setText(leastListText(*getModel(), kShownEntries));
    }
    UICUtil::IUIWinViolatedConditions::modelChanged();
}

} // namespace UICTalix0
