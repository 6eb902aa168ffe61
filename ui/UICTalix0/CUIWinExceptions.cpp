#include "ui/UICTalix0/CUIWinExceptions.h"

#include "ui/UICTalix0/CLeastText.h"
#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinExceptions::CUIWinExceptions(UICUtil::CUIModelExceptions* model) : UICUtil::IUIWinExceptions(model) {}

CUIWinExceptions::~CUIWinExceptions()
{
    if (m_texts != nullptr) {
        m_texts->release();
    }
}

UIF::CUIFWidget* CUIWinExceptions::buildContent()
{
    if (m_texts == nullptr) {
        m_texts = new CLeastText(leastListText(*getModel(), kShownEntries));
        m_texts->addRef();
    }
    UIF::CUIFWidget* panel = makeLeastWindowPanel(300, 150);
    addLeastText(panel, 10, 8, 280, 92, m_texts);
    addLeastButton(panel, 40, 108, 100, 34, "OK", getModel()->getConfirmOKAction());
    addLeastButton(panel, 160, 108, 100, 34, "Close", getCloseAction());
    return panel;
}

void CUIWinExceptions::modelChanged()
{
    if (m_texts != nullptr) {
        m_texts->setText(leastListText(*getModel(), kShownEntries));
    }
    UICUtil::IUIWinExceptions::modelChanged();
}

} // namespace UICTalix0
