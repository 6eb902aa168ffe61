#include "ui/UICUtil/IUIWinMaintenance.h"

#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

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
    closeAtOnce();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinMaintenance::isShowCondition() const
{
    return m_model->isReminderDue();
}

void IUIWinMaintenance::showContent(GkThing* parent)
{
    // Modal, but the loop runs from the UI thread's kit queue once the delivery that opened the
    // window has returned: the UI may end inside that loop, and its end deletes this window and
    // the model, which must not be on the way back out of it.
    (new UIF::CUIFDialog(getContent()))->showModalLater(parent);
}

UIF::IUIFReferenceCounted* IUIWinMaintenance::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinMaintenance> kTable[] = {
        {"getModel",
         [](IUIWinMaintenance& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
