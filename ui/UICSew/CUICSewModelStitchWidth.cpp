/*
 * Gives the stitch width as a number and as a text, by multiplying a scale factor by the machine's
 * range and cutting the product at an upper limit. The inner CModelScaleX watches the machine and
 * foot ranges and supplies both the range and the limit. Changes of the factor and of those ranges
 * end in the same modelChanged, which rewrites the text buffer and notifies the observers. Before
 * create and after terminate the getters return fixed fallbacks.
 */
#include "ui/UICSew/CUICSewModelStitchWidth.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cstdio>

namespace UICSew {

CUICSewModelStitchWidth* CUICSewModelStitchWidth::s_instance = nullptr;

namespace {

// The narrowest machine range, and the stitch-width classes.
constexpr float kStitchWidthNarrow = 5.5F;
constexpr float kStitchWidthMedium = 9.0F;
constexpr float kStitchWidthWide = 11.0F;

} // namespace

CUICSewModelStitchWidth::CUICSewModelStitchWidth(UICI::CUIParameters* parameters) : m_parameters(parameters)
{
    TCSI_ASSERT(parameters != nullptr);
    s_instance = this;
}

CUICSewModelStitchWidth::~CUICSewModelStitchWidth()
{
    // After terminate both pointers are null, and only a text provider is left to release.
    if (m_adapter != nullptr) {
        m_adapter->removeObserver(this);
        m_adapter->release();
    }
    if (m_scaleX != nullptr) {
        m_scaleX->removeObserver(this);
        m_scaleX->release();
    }
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    // The thumbnail renderer must not reach a model that has ended.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool CUICSewModelStitchWidth::create()
{
    addRef();
    m_adapter = m_parameters->getParamAdapter(kScaleX);
    m_adapter->addRef();
    m_adapter->addObserver(this);
    m_scaleX = new CModelScaleX(m_parameters);
    m_scaleX->addRef();
    m_scaleX->addObserver(this);
    computeText();
    return UICI::IUIThing::create();
}

void CUICSewModelStitchWidth::terminate()
{
    UICI::IUIThing::terminate();
    // The pointers are cleared because a holder of another reference may still ask the model; the
    // getters then take their fallbacks.
    if (m_adapter != nullptr) {
        m_adapter->removeObserver(this);
        m_adapter->release();
        m_adapter = nullptr;
    }
    if (m_scaleX != nullptr) {
        m_scaleX->removeObserver(this);
        m_scaleX->release();
        m_scaleX = nullptr;
    }
    // The last reference may go here: nothing of this object is touched after it.
    release();
}

UIF::IUIFTextProvider* CUICSewModelStitchWidth::getTextProvider()
{
    // Made on the first request and kept until the destructor, so it outlasts terminate.
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

bool CUICSewModelStitchWidth::isActive()
{
    return m_adapter != nullptr && m_adapter->isActive();
}

bool CUICSewModelStitchWidth::isSelected()
{
    return m_adapter != nullptr && m_adapter->isSelected();
}

bool CUICSewModelStitchWidth::isVisible()
{
    return m_adapter != nullptr && m_adapter->isVisible();
}

float CUICSewModelStitchWidth::machineRange() const
{
    return m_scaleX != nullptr ? m_scaleX->getMachineRange() : kStitchWidthNarrow;
}

float CUICSewModelStitchWidth::getDefaultValue()
{
    return m_adapter != nullptr ? m_adapter->getDefaultValue() * machineRange() : 0.0F;
}

float CUICSewModelStitchWidth::getMaximum()
{
    return m_scaleX != nullptr ? m_scaleX->getValue() : kStitchWidthNarrow;
}

float CUICSewModelStitchWidth::getMinimum()
{
    return 0.0F;
}

float CUICSewModelStitchWidth::getValue()
{
    if (m_adapter == nullptr) {
        return 0.0F;
    }
    // The factor applies to the full machine range, not to the foot's: 0.8 of 9.0 is 7.2, which a
    // limit of 5.5 then cuts to 5.5.
    const float value = m_adapter->getValue() * machineRange();
    const float maximum = getMaximum();
    return value > maximum ? maximum : value;
}

void CUICSewModelStitchWidth::modelChanged()
{
    computeText();
}

void CUICSewModelStitchWidth::computeText()
{
    if (m_adapter == nullptr) {
        return;
    }
    // Hundredths of a millimetre, truncated; a last digit of 5 or more rounds the tenths up.
    std::int32_t hundredths =
        static_cast<std::int32_t>(static_cast<double>(machineRange()) * m_adapter->getValue() * 100.0);
    // For 347, 35 tenths against 34 make it 352, printed as 3.5; 344 stays and prints as 3.4. An
    // exact half such as 345 becomes 350, so the result does not hang on how 3.45 is held in
    // binary.
    if ((hundredths + 5) / 10 > hundredths / 10) {
        hundredths += 5;
    }
    double width = hundredths / 100.0;
    const double maximum = getMaximum();
    // The limit is applied after the rounding, so rounding up cannot carry the text past it.
    if (width > maximum) {
        width = maximum;
    }
    std::snprintf(m_text, sizeof(m_text), "%.1f", width);
    notifyObservers();
}

CUICSewModelStitchWidth::CModelScaleX::CModelScaleX(UICI::CUIParameters* parameters)
    : m_machineRangeAdapter(parameters->getParamAdapter(kMachineRangeX)),
      m_footRangeAdapter(parameters->getParamAdapter(kPresserFootWidthRange))
{
    m_machineRangeAdapter->addRef();
    m_machineRangeAdapter->addObserver(this);
    m_footRangeAdapter->addRef();
    m_footRangeAdapter->addObserver(this);
    // A span of 1.0 or less is replaced by 5.5, so m_machineRange is above 1.0 in either case.
    const float range = m_machineRangeAdapter->getMaximum() - m_machineRangeAdapter->getMinimum();
    m_machineRange = range > 1.0F ? range : kStitchWidthNarrow;
}

CUICSewModelStitchWidth::CModelScaleX::~CModelScaleX()
{
    m_machineRangeAdapter->removeObserver(this);
    m_machineRangeAdapter->release();
    m_footRangeAdapter->removeObserver(this);
    m_footRangeAdapter->release();
}

float CUICSewModelStitchWidth::CModelScaleX::getValue()
{
    const float foot = m_footRangeAdapter->getMaximum() - m_footRangeAdapter->getMinimum();
    // The narrower of foot and machine decides and is raised to its class: a foot range of 7.0 on
    // a 9.0 machine gives 9.0. The result is 5.5, 9.0 or 11.0, nothing in between.
    const float usable = foot < m_machineRange ? foot : m_machineRange;
    if (usable <= kStitchWidthNarrow) {
        return kStitchWidthNarrow;
    }
    return usable <= kStitchWidthMedium ? kStitchWidthMedium : kStitchWidthWide;
}

void CUICSewModelStitchWidth::CModelScaleX::modelChanged()
{
    // Updated before the notification, because the outer model reads the range again while
    // handling it. A change of the foot range alone also notifies, since getValue depends on it.
    const float range = m_machineRangeAdapter->getMaximum() - m_machineRangeAdapter->getMinimum();
    m_machineRange = range > 1.0F ? range : kStitchWidthNarrow;
    notifyObservers();
}

} // namespace UICSew
