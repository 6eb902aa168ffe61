/*
 * Reports 1 or 0 from the visibility of a feature adapter that is held from create to terminate,
 * and passes model changes on to its own observers.
 */
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/UICSewFeatureAdapters.h"

namespace UICSew {

CUICSewModelHasLengthControlFeature::CUICSewModelHasLengthControlFeature(UICI::CUIParameters* parameters)
    : m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
}

CUICSewModelHasLengthControlFeature::~CUICSewModelHasLengthControlFeature()
{
    dropFeatureAdapter(m_lengthControl, this);
    dropFeatureAdapter(m_stitchCounter, this);
}

bool CUICSewModelHasLengthControlFeature::create()
{
    // The object holds a reference on itself until terminate, so other holders letting go in
    // between cannot end it.
    addRef();
    m_lengthControl = takeFeatureAdapter(m_parameters, kLengthControlMode, this);
    m_stitchCounter = takeFeatureAdapter(m_parameters, kStitchCounterIsActive, this);
    return UICI::IUIThing::create();
}

void CUICSewModelHasLengthControlFeature::terminate()
{
    UICI::IUIThing::terminate();
    // The destructor drops the same two members again, so dropFeatureAdapter must cope with a
    // second call.
    dropFeatureAdapter(m_lengthControl, this);
    dropFeatureAdapter(m_stitchCounter, this);
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

float CUICSewModelHasLengthControlFeature::getValue()
{
    // A missing adapter gives 0; the stitch counter has no part in the value.
    return m_lengthControl != nullptr && m_lengthControl->isVisible() ? 1.0F : 0.0F;
}

void CUICSewModelHasLengthControlFeature::modelChanged()
{
    notifyObservers();
}

} // namespace UICSew
