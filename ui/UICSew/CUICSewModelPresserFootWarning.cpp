#include "ui/UICSew/CUICSewModelPresserFootWarning.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/UICSewFeatureAdapters.h"

namespace UICSew {

namespace {

bool footWarningShown(UICI::CUIParamAdapter* adapter)
{
    return adapter != nullptr && adapter->isVisible();
}

} // namespace

CUICSewModelPresserFootWarning::CUICSewModelPresserFootWarning(UICI::CUIParameters* parameters)
    : m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
}

CUICSewModelPresserFootWarning::~CUICSewModelPresserFootWarning()
{
    dropAdapters();
}

bool CUICSewModelPresserFootWarning::create()
{
    addRef();
    m_footRecognized = takeFeatureAdapter(m_parameters, kFootRecognized, this);
    m_warningLevel = takeFeatureAdapter(m_parameters, kWarningLevel, this);
    m_footUpperFeed = takeFeatureAdapter(m_parameters, kFootUpperFeed, this);
    m_upperFeedActivated = takeFeatureAdapter(m_parameters, kUpperFeedActivated, this);
    evaluate();
    return UICI::IUIThing::create();
}

void CUICSewModelPresserFootWarning::terminate()
{
    UICI::IUIThing::terminate();
    dropAdapters();
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

void CUICSewModelPresserFootWarning::dropAdapters()
{
    dropFeatureAdapter(m_footRecognized, this);
    dropFeatureAdapter(m_warningLevel, this);
    dropFeatureAdapter(m_footUpperFeed, this);
    dropFeatureAdapter(m_upperFeedActivated, this);
}

float CUICSewModelPresserFootWarning::getValue()
{
    return static_cast<float>(m_level);
}

void CUICSewModelPresserFootWarning::modelChanged()
{
    evaluate();
    notifyObservers();
}

void CUICSewModelPresserFootWarning::evaluate()
{
    m_level = 0;
    // The upper feed switched on with a foot that is not made for it.
    if (footWarningShown(m_footUpperFeed) && footWarningShown(m_upperFeedActivated) &&
        m_footUpperFeed->getValue() != 1.0F && m_upperFeedActivated->getValue() == 1.0F) {
        m_level = 2;
        return;
    }
    // A foot that is not recognised while warnings are wanted.
    if (footWarningShown(m_footRecognized) && footWarningShown(m_warningLevel) &&
        m_footRecognized->getValue() == 0.0F && m_warningLevel->getValue() > 0.0F) {
        m_level = 1;
    }
}

} // namespace UICSew
