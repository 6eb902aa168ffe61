#include "ui/UICUtil/IUIWinMaintenance.h"

#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinMaintenance::IUIWinMaintenance(CUIModelMaintenance* model)
    : ModelDrivenWindow("IUIWinMaintenance"), m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 70);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
}

IUIWinMaintenance::~IUIWinMaintenance()
{
    close();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinMaintenance::isShowCondition() const
{
    return m_model->isReminderDue();
}

void IUIWinMaintenance::showContent(GkThing* parent)
{
    // The window is open and its content kept before the dialog's own loop runs: whatever that
    // loop handles (a close, a model change) finds it consistent.
    UIF::CUIFWidget* content = getContent();
    (new UIF::CUIFDialog(content))->showModalIn(parent);
    if (isOpen() && getContent() == content) {
        // The dialog ended without close (its content went another way): the window is closed.
        forgetContent();
    }
}

UIF::IUIFReferenceCounted* IUIWinMaintenance::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinMaintenance> kTable[] = {
        {"getModel", [](IUIWinMaintenance& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
