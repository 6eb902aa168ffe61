/*
 * Turns clicks into changes of one observed value model. The mode decides both what click does and
 * which limit isEnabled tests, so the two must be changed together. Writes go through the model's
 * setValue, and click passes on to the base only after that, so the base's click handling runs
 * with the new value in place. setProperty checks named settings and then uses the same setters as
 * code does.
 */
#include "ui/UIF/widgets/CUIFValueButton.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/UIFModelHold.h"
#include "ui/UIF/UIFTrace.h"

#include <cmath>
#include <cstring>

namespace UIF {

MMU_DEFINE_PAGED_POOLED_CLASS(CUIFValueButton, 48)

CUIFValueButton::CUIFValueButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                 std::uint16_t id, std::uint16_t style)
    : CUIFValueButton(x, y, width, height, nullptr, id, style)
{
}

CUIFValueButton::CUIFValueButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                 CUIFValueModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFButton(x, y, width, height, id, style)
{
    m_model = model != nullptr ? model : new CUIFDefaultValueModel;
    holdModel(m_model, this);
}

CUIFValueButton::~CUIFValueButton()
{
    dropModel(m_model, this);
}

CUIFWidget* CUIFValueButton::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                    CUIFPresentationModel* model)
{
    auto* valueModel = dynamic_cast<CUIFValueModel*>(model);
    // A null model is accepted and leads to a default one; a model of another kind is refused
    // instead of being silently replaced.
    if (model != nullptr && valueModel == nullptr) {
        return nullptr;
    }
    return new CUIFValueButton(x, y, width, height, valueModel, 0, 0);
}

CUIFPresentationModel* CUIFValueButton::getPresentationModel()
{
    return m_model;
}

int CUIFValueButton::getWidgetKind()
{
    return kKindValueButton;
}

bool CUIFValueButton::isEnabled()
{
    if (!CUIFButton::isEnabled()) {
        return false;
    }
    if (m_model == nullptr) {
        return true;
    }
    switch (m_mode) {
    case kModeStep:
        // With wrapping, a step at one end goes on from the other, so the button stays enabled.
        if (m_wrap != 0) {
            return true;
        }
        // A step of 0 is tested like a negative one, against the minimum.
        return m_step > 0.0F ? m_model->getMaximum() > m_model->getValue()
                             : m_model->getMinimum() < m_model->getValue();
    case kModeSelect:
        // A select value outside the model's range disables the button.
        return m_model->getMinimum() <= m_selectValue && m_selectValue <= m_model->getMaximum();
    case kModeReset:
        return !sameValue(m_model->getValue(), m_model->getDefaultValue());
    default:
        return true;
    }
}

bool CUIFValueButton::isSelected()
{
    if (m_mode == kModeSelect && m_model != nullptr) {
        return sameValue(m_model->getValue(), m_selectValue);
    }
    return CUIFButton::isSelected();
}

void CUIFValueButton::click()
{
    switch (m_mode) {
    case kModeStep:
        step();
        break;
    case kModeSelect:
        if (m_model != nullptr) {
            m_model->setValue(m_selectValue);
        }
        break;
    case kModeReset:
        // A virtual call, so an override of longPress also serves the reset click.
        longPress();
        break;
    default:
        break;
    }
    CUIFButton::click();
}

void CUIFValueButton::longPress()
{
    if (m_model != nullptr) {
        m_model->setValue(m_model->getDefaultValue());
    }
}

void CUIFValueButton::setModel(CUIFValueModel* model)
{
    if (model == nullptr || model == m_model) {
        return;
    }
    CUIFValueModel* old = m_model;
    m_model = model;
    // Held before the old one is dropped, in case the old model is what keeps the new one alive.
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFValueButton::setSelectValue(float value)
{
    m_selectValue = value;
    m_mode = kModeSelect;
}

bool CUIFValueButton::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    float real = 0.0F;
    if (std::strcmp(name, "mode") == 0) {
        // Compared with the first and last mode, so a mode added after kModeReset needs this limit
        // moved.
        if (!value.getInteger(number) || number < kModeStep || number > kModeReset) {
            return refuseSetting("CUIFValueButton::setProperty", name, value);
        }
        setMode(number);
        return true;
    }
    if (std::strcmp(name, "wrap") == 0) {
        if (!value.getInteger(number)) {
            return refuseSetting("CUIFValueButton::setProperty", name, value);
        }
        setWrap(number != 0);
        return true;
    }
    const bool step = std::strcmp(name, "step") == 0;
    if (step || std::strcmp(name, "selectValue") == 0) {
        // An infinite or NaN step would spoil the sum in step(), and a NaN select value would
        // never compare equal.
        if (!value.getFloat(real) || !std::isfinite(real)) {
            return refuseSetting("CUIFValueButton::setProperty", name, value);
        }
        if (step) {
            setStep(real);
        } else {
            setSelectValue(real);
        }
        return true;
    }
    return CUIFButton::setProperty(name, value);
}

bool CUIFValueButton::sameValue(float a, float b)
{
    // Cut off, not rounded: a difference of 0.00005 gives 0.5 and counts as equal, one of 0.0002
    // gives 2 and does not.
    return std::trunc(std::fabs(a - b) * 10000.0F) == 0.0F;
}

void CUIFValueButton::step()
{
    if (m_model == nullptr) {
        return;
    }
    const float minimum = m_model->getMinimum();
    const float maximum = m_model->getMaximum();
    float x = m_model->getValue() + m_step;
    if (x > maximum) {
        // Value 8, step 5, range 0 to 10: 13 is past the end, so x becomes 0 with wrapping and 10
        // without.
        x = m_wrap != 0 ? minimum : maximum;
    } else if (x < minimum) {
        x = m_wrap != 0 ? maximum : minimum;
    }
    // Whole steps land on multiples of the step, inside the range.
    if (m_step >= 1.0F || m_step <= -1.0F) {
        // trunc cuts towards zero: with step 5, an x of 8 becomes 5.
        x = m_step * std::trunc(x / m_step);
        // Cutting can leave the range: with minimum 3 and step 5, an x of 3 becomes 0 and is
        // lifted to 5.
        if (x < minimum) {
            x += std::fabs(m_step);
        }
        if (x > maximum) {
            x -= std::fabs(m_step);
        }
    }
    m_model->setValue(x);
}

} // namespace UIF
