#include "ui/UICUtil/IUIWinMaintenance.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinMaintenance::IUIWinMaintenance(CUIModelMaintenance* model) : m_model(model)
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

void IUIWinMaintenance::close()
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

void IUIWinMaintenance::modelChanged()
{
    if (m_open && !isShowCondition()) {
        close();
        return;
    }
    if (!m_open && isShowCondition()) {
        openWindow();
    }
}

void IUIWinMaintenance::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceError, "IUIWinMaintenance: no screen to open the window in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    // The window is open and its content kept before the dialog's own loop runs: whatever that
    // loop handles (a close, a model change) finds it consistent.
    UIF::CUIFWidget* content = m_content;
    (new UIF::CUIFDialog(content))->showModalIn(parent);
    if (m_open && m_content == content) {
        // The dialog ended without close (its content went another way): the window is closed.
        m_open = false;
        m_content = nullptr;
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
