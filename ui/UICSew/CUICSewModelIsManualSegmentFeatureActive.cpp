#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/UICSewFeatureAdapters.h"

namespace UICSew {

CUICSewModelIsManualSegmentFeatureActive::CUICSewModelIsManualSegmentFeatureActive(UICI::CUIParameters* parameters)
    : m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
}

CUICSewModelIsManualSegmentFeatureActive::~CUICSewModelIsManualSegmentFeatureActive()
{
    dropFeatureAdapter(m_manual, this);
    dropFeatureAdapter(m_tapering, this);
}

bool CUICSewModelIsManualSegmentFeatureActive::create()
{
    addRef();
    m_manual = takeFeatureAdapter(m_parameters, kManualIsActive, this);
    m_tapering = takeFeatureAdapter(m_parameters, kTaperingIsActive, this);
    registerParameter(kManualIsActive, true);
    registerParameter(kTaperingIsActive, true);
    return UICI::IUIThing::create();
}

void CUICSewModelIsManualSegmentFeatureActive::terminate()
{
    UICI::IUIThing::terminate();
    dropFeatureAdapter(m_manual, this);
    dropFeatureAdapter(m_tapering, this);
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

float CUICSewModelIsManualSegmentFeatureActive::getValue()
{
    if (m_dismissed) {
        return 0.0F;
    }
    if (m_tapering != nullptr && m_tapering->isVisible() && m_tapering->isSelected()) {
        return 2.0F;
    }
    if (m_manual != nullptr && m_manual->isVisible() && m_manual->isSelected()) {
        return 1.0F;
    }
    return 0.0F;
}

void CUICSewModelIsManualSegmentFeatureActive::setValue(float value)
{
    if (value == 0.0F) {
        m_dismissed = true;
        notifyObservers();
    }
}

void CUICSewModelIsManualSegmentFeatureActive::modelChanged()
{
    notifyObservers();
}

void CUICSewModelIsManualSegmentFeatureActive::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    if (m_dismissed) {
        m_dismissed = false;
        notifyObservers();
    }
}

} // namespace UICSew
