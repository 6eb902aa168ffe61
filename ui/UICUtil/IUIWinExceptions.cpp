#include "ui/UICUtil/IUIWinExceptions.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinExceptions::IUIWinExceptions(CUIModelExceptions* model) : m_model(model), m_traceLog(new CUITraceLog)
{
    TCSI_ASSERT_AT(model != nullptr, 72);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
    m_traceLog->create();
}

IUIWinExceptions::~IUIWinExceptions()
{
    close();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
    m_traceLog->terminate();
}

bool IUIWinExceptions::isShowCondition() const
{
    return m_model->getMaximum() > 0.0f;
}

void IUIWinExceptions::close()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

void IUIWinExceptions::modelChanged()
{
    if (m_open && !isShowCondition()) {
        close();
        return;
    }
    if (!m_open && isShowCondition()) {
        openWindow();
    }
}

void IUIWinExceptions::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceError, "IUIWinExceptions: no screen to open the window in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

UIF::IUIFReferenceCounted* IUIWinExceptions::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinExceptions> kTable[] = {
        {"getModel", [](IUIWinExceptions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
        {"getTraceLog", [](IUIWinExceptions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getTraceLog());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
