#include "ui/UICUtil/IUIWinExceptions.h"

#include "ui/UICUtil/CUITraceLog.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinExceptions::IUIWinExceptions(CUIModelExceptions* model)
    : ModelDrivenWindow("IUIWinExceptions"), m_model(model), m_traceLog(new CUITraceLog)
{
    TCSI_ASSERT_AT(model != nullptr, 72);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
    m_traceLog->create();
}

IUIWinExceptions::~IUIWinExceptions()
{
    closeAtOnce();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
    m_traceLog->terminate();
}

bool IUIWinExceptions::isShowCondition() const
{
    return m_model->getMaximum() > 0.0f;
}

UIF::IUIFReferenceCounted* IUIWinExceptions::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinExceptions> kTable[] = {
        {"getModel",
         [](IUIWinExceptions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
        {"getTraceLog",
         [](IUIWinExceptions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getTraceLog());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
