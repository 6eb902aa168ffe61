#include "ui/UICUtil/IUIWinViolatedConditions.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinViolatedConditions::IUIWinViolatedConditions(CUIModelViolatedConditions* model)
    : ModelDrivenWindow("IUIWinViolatedConditions"), m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 72);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
}

IUIWinViolatedConditions::~IUIWinViolatedConditions()
{
    closeAtOnce();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinViolatedConditions::isShowCondition() const
{
    return m_model->getMaximum() > 0.0f;
}

UIF::IUIFReferenceCounted* IUIWinViolatedConditions::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinViolatedConditions> kTable[] = {
        {"getModel",
         [](IUIWinViolatedConditions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
