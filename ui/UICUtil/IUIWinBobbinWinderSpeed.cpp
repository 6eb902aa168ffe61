#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"

#include "ui/UICI/CUIParameters.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinBobbinWinderSpeed::IUIWinBobbinWinderSpeed(CUIModelBobbinWinderSpeed* model)
    : ModelDrivenWindow("IUIWinBobbinWinderSpeed"), m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 71);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
}

IUIWinBobbinWinderSpeed::~IUIWinBobbinWinderSpeed()
{
    closeAtOnce();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinBobbinWinderSpeed::isShowCondition() const
{
    return m_model->isShown();
}

void IUIWinBobbinWinderSpeed::modelChanged()
{
    if (isOpen() && isShowCondition()) {
        // Shown and still wanted: built again with the model's new values.
        close();
        openWindow();
        return;
    }
    ModelDrivenWindow::modelChanged();
}

UICI::CUIParamAdapter* IUIWinBobbinWinderSpeed::getParamAdapter(int parameterId)
{
    if (UICI::CUIParameters* parameters = m_model->getParameters(); parameters != nullptr) {
        return parameters->getParamAdapter(static_cast<std::uint16_t>(parameterId));
    }
    return UICI::IUIWinAdapter::getParamAdapter(parameterId);
}

UIF::IUIFReferenceCounted* IUIWinBobbinWinderSpeed::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinBobbinWinderSpeed> kTable[] = {
        {"getModel",
         [](IUIWinBobbinWinderSpeed& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
