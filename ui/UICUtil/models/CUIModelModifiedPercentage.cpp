#include "ui/UICUtil/models/CUIModelModifiedPercentage.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

CUIModelModifiedPercentage::CUIModelModifiedPercentage(UIF::CUIFValueModel* source, bool ramp)
    : m_ramp(ramp), m_source(source)
{
    TCSI_ASSERT_AT(source != nullptr, 37);
    m_source->addRef();
    m_source->addObserver(this);
    updatePercentage();
}

CUIModelModifiedPercentage::~CUIModelModifiedPercentage()
{
    m_source->removeObserver(this);
    m_source->release();
}

bool CUIModelModifiedPercentage::isSelected()
{
    return m_source->isSelected();
}

bool CUIModelModifiedPercentage::isVisible()
{
    return m_source->isVisible();
}

void CUIModelModifiedPercentage::updatePercentage()
{
    const float value = m_source->getValue();
    const float defaultValue = m_source->getDefaultValue();
    // A side of the range without width has no percentage: it counts as the default.
    if (value > defaultValue) {
        const float width = m_source->getMaximum() - defaultValue;
        m_target = width != 0.0f ? (value - defaultValue) * 100.0f / width : 0.0f;
    } else if (value < defaultValue) {
        const float width = defaultValue - m_source->getMinimum();
        m_target = width != 0.0f ? (defaultValue - value) * -100.0f / width : 0.0f;
    } else {
        m_target = 0.0f;
    }
    m_shown = m_target;
}

void CUIModelModifiedPercentage::modelChanged()
{
    updatePercentage();
    if (m_ramp) {
        // With every message timer of the process running (screens from the machine root decide
        // how many models ramp at once) the new percentage shows at once.
        if (tryStartCyclicTimer(kRampPeriodMs)) {
            m_ramp = false;
            m_shown = 0.0f;
        }
    }
    notifyObservers();
}

void CUIModelModifiedPercentage::onTimeout(MSGI::CMsgTimer*)
{
    bool ended = false;
    if (m_shown >= m_target) {
        m_shown -= kRampStep;
        ended = m_shown <= m_target;
    } else {
        m_shown += kRampStep;
        ended = m_shown >= m_target;
    }
    if (ended) {
        m_shown = m_target;
        stopTimer();
        m_ramp = true;
    }
    notifyObservers();
}

} // namespace UICUtil
