/*
 * Answers whether sewing stands at its beginning afresh at each call, from five parameter adapters
 * and a security flag; no result is stored. The adapters are taken in create and dropped in
 * terminate, and a change of one in between reaches modelChanged, which passes it on to the
 * observers. The flag overrides them: while it is set, isSelected is false and their changes are
 * held back.
 */
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/UICSewFeatureAdapters.h"

namespace UICSew {

CUICSewModelPositionAtCombiBegin::CUICSewModelPositionAtCombiBegin(UICI::CUIParameters* parameters)
    : m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
}

CUICSewModelPositionAtCombiBegin::~CUICSewModelPositionAtCombiBegin()
{
    dropAdapters();
}

bool CUICSewModelPositionAtCombiBegin::create()
{
    addRef();
    m_patternIndex = takeFeatureAdapter(m_parameters, kPatternIndex, this);
    m_segmentIndex = takeFeatureAdapter(m_parameters, kSegmentIndex, this);
    m_actionIndex = takeFeatureAdapter(m_parameters, kActionIndex, this);
    m_scaleX = takeFeatureAdapter(m_parameters, kScaleX, this);
    m_isCombination = takeFeatureAdapter(m_parameters, kIsCombination, this);
    return UICI::IUIThing::create();
}

void CUICSewModelPositionAtCombiBegin::terminate()
{
    UICI::IUIThing::terminate();
    dropAdapters();
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

void CUICSewModelPositionAtCombiBegin::dropAdapters()
{
    dropFeatureAdapter(m_patternIndex, this);
    dropFeatureAdapter(m_segmentIndex, this);
    dropFeatureAdapter(m_actionIndex, this);
    dropFeatureAdapter(m_scaleX, this);
    dropFeatureAdapter(m_isCombination, this);
}

bool CUICSewModelPositionAtCombiBegin::isSelected()
{
    // Before create the adapters are null, so the answer is false.
    if (m_securityActive || m_actionIndex == nullptr || m_isCombination == nullptr || m_patternIndex == nullptr ||
        m_scaleX == nullptr || m_segmentIndex == nullptr) {
        return false;
    }
    const float action = m_actionIndex->getValue();
    const float segment = m_segmentIndex->getValue();
    if (m_isCombination->getValue() != 0.0F) {
        // Action indexes 0 and 1 both count as the beginning. A combination must also be at its
        // first pattern: pattern 2, segment 0, action 0 gives false here but true in single mode.
        return action <= 1.0F && segment == 0.0F && m_patternIndex->getValue() == 0.0F;
    }
    // With the enhanced preview, a pattern of one segment and at most three actions that is not
    // scaled sideways counts as standing at its beginning wherever the needle is.
    if (CUICSewStitchSnapshot::s_enhancedPreview && m_actionIndex->getMaximum() <= 2.0F &&
        m_segmentIndex->getMaximum() == 0.0F && m_scaleX->getValue() == 0.0F) {
        return true;
    }
    return action <= 1.0F && segment == 0.0F;
}

void CUICSewModelPositionAtCombiBegin::modelChanged()
{
    if (!m_securityActive) {
        notifyObservers();
    }
}

void CUICSewModelPositionAtCombiBegin::onMsgUSSSet(USSI::CMsgUSSSet* message)
{
    // Stored before the observers are told, since they may ask isSelected at once. Notifying when
    // the flag clears also lets them catch up with changes held back meanwhile.
    m_securityActive = message->getActivate();
    notifyObservers();
}

} // namespace UICSew
