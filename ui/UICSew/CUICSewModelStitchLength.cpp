/*
 * Turns a length factor and the maximum of a measure into a text of two decimals, held in a buffer
 * of the model. create takes both adapters and computes the first text; after that each
 * modelChanged recomputes it and notifies the observers. The active and selected states come
 * straight from the factor's adapter.
 */
#include "ui/UICSew/CUICSewModelStitchLength.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"

#include <cstdio>

namespace UICSew {

// The newest model takes this pointer over; an older one that ends later leaves it alone, since
// its destructor clears it only when it points to itself.
CUICSewModelStitchLength* CUICSewModelStitchLength::s_instance = nullptr;

CUICSewModelStitchLength::CUICSewModelStitchLength(UICI::CUIParameters* parameters)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
    s_instance = this;
}

CUICSewModelStitchLength::~CUICSewModelStitchLength()
{
    releaseAdapters();
    // The thumbnail renderer must not reach a model that has ended.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool CUICSewModelStitchLength::create()
{
    addRef();
    m_measureAdapter = m_parameters->getParamAdapter(kScaleMeasureY);
    m_measureAdapter->addRef();
    m_measureAdapter->addObserver(this);
    m_scaleAdapter = m_parameters->getParamAdapter(kScaleY);
    m_scaleAdapter->addRef();
    m_scaleAdapter->addObserver(this);
    computeText();
    return UICI::IUIThing::create();
}

void CUICSewModelStitchLength::terminate()
{
    UICI::IUIThing::terminate();
    releaseAdapters();
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

void CUICSewModelStitchLength::releaseAdapters()
{
    // Walks pointers to the members so that each member itself becomes null; the destructor's call
    // after terminate then does nothing.
    for (UICI::CUIParamAdapter** adapter : {&m_measureAdapter, &m_scaleAdapter}) {
        if (*adapter != nullptr) {
            (*adapter)->removeObserver(this);
            (*adapter)->release();
            *adapter = nullptr;
        }
    }
}

bool CUICSewModelStitchLength::isActive()
{
    return m_scaleAdapter != nullptr && m_scaleAdapter->isActive();
}

bool CUICSewModelStitchLength::isSelected()
{
    return m_scaleAdapter != nullptr && m_scaleAdapter->isSelected();
}

void CUICSewModelStitchLength::modelChanged()
{
    computeText();
}

void CUICSewModelStitchLength::computeText()
{
    if (m_scaleAdapter == nullptr || m_measureAdapter == nullptr) {
        return;
    }
    const float scale = m_scaleAdapter->getValue();
    float measure = m_measureAdapter->getMaximum();
    // A maximum of 1.0 or less, or one that is not a number, is replaced by 5.0: a factor of 0.5
    // then gives 2.50.
    if (!(measure > 1.0F)) {
        measure = 5.0F;
    }
    // Micrometres, truncated, then to the nearest 50.
    std::int32_t micrometres = static_cast<std::int32_t>(static_cast<double>(scale) * measure * 1000.0);
    // Adding half a step before the integer division rounds to the nearest: 2474 becomes 2450 and
    // 2475 becomes 2500.
    micrometres = (micrometres + 25) / 50 * 50;
    std::snprintf(m_text, sizeof(m_text), "%.2f", micrometres / 1000.0);
    notifyObservers();
}

} // namespace UICSew
