#include "ui/UICUtil/IUIWinViolatedConditions.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinViolatedConditions::IUIWinViolatedConditions(CUIModelViolatedConditions* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 72);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
}

IUIWinViolatedConditions::~IUIWinViolatedConditions()
{
    close();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinViolatedConditions::isShowCondition() const
{
    return m_model->getMaximum() > 0.0f;
}

void IUIWinViolatedConditions::close()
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

void IUIWinViolatedConditions::modelChanged()
{
    if (m_open && !isShowCondition()) {
        close();
        return;
    }
    if (!m_open && isShowCondition()) {
        openWindow();
    }
}

void IUIWinViolatedConditions::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceError, "IUIWinViolatedConditions: no screen to open the window in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

UIF::IUIFReferenceCounted* IUIWinViolatedConditions::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinViolatedConditions> kTable[] = {
        {"getModel", [](IUIWinViolatedConditions& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
