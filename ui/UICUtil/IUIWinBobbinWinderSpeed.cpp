#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"

#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UIF/CUIFDialog.h"
#include "ui/UIF/CUIFWidget.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

IUIWinBobbinWinderSpeed::IUIWinBobbinWinderSpeed(CUIModelBobbinWinderSpeed* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 71);
    m_model->UIF::CUIFValueModel::addRef();
    m_model->addObserver(this);
}

IUIWinBobbinWinderSpeed::~IUIWinBobbinWinderSpeed()
{
    close();
    m_model->removeObserver(this);
    m_model->UIF::CUIFValueModel::release();
}

bool IUIWinBobbinWinderSpeed::isShowCondition() const
{
    return m_model->isShown();
}

void IUIWinBobbinWinderSpeed::close()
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

void IUIWinBobbinWinderSpeed::modelChanged()
{
    if (m_open && !isShowCondition()) {
        close();
        return;
    }
    if (m_open) {
        // Shown and still wanted: built again with the model's new values.
        close();
        openWindow();
        return;
    }
    if (!m_open && isShowCondition()) {
        openWindow();
    }
}

void IUIWinBobbinWinderSpeed::openWindow()
{
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceError, "IUIWinBobbinWinderSpeed: no screen to open the window in");
        return;
    }
    // The sound the user chose for sound event 0, the one a touch plays.
    CUIAudioOutputDevice::playSoundEvent(0);
    m_open = true;
    m_content = buildContent();
    (new UIF::CUIFDialog(m_content))->openIn(parent);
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
        {"getModel", [](IUIWinBobbinWinderSpeed& window) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFValueModel*>(window.getModel());
         }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
