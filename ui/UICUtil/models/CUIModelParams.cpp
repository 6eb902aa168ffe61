/*
 * Turns list positions into parameters, and parameters into shown text and colour. The list model
 * stores neither entries nor a selection: a request goes from position to name to id, then makes
 * an entry or opens the edit box. An entry reads its value from the last delivered parameter in
 * refreshValueText, at the first text request and again at every change message, while its name,
 * counts and colour are worked out in prepareWidget. Both texts live in buffers inside the entry,
 * filled before a provider is made on them.
 */
#include "ui/UICUtil/models/CUIModelParams.h"

#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace UICUtil {

namespace {

// The entries of the name-sorted dictionary.
constexpr std::int32_t kParamsCount = PARI::CParamInfo::kCount;
// Above this peak of live objects the name text shows the peak too.
constexpr std::int32_t kParamsPeakShown = 100;

// The position a value model's float names, or -1 outside the dictionary.
std::int32_t paramsIndex(float value)
{
    // The tests are negated so that NaN, which fails both comparisons, also gives -1. They come
    // before the cast, since converting a float beyond the integer's range is undefined. With 615
    // names, 614.9 gives 614, while -0.5 and 615 give -1.
    if (!(value >= 0.0F) || !(value < static_cast<float>(kParamsCount))) {
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- The list ----------------------------------------------------------------------------------

float CUIModelParams::getMaximum()
{
    return static_cast<float>(kParamsCount - 1);
}

float CUIModelParams::getMinimum()
{
    return 0.0F;
}

float CUIModelParams::getValue()
{
    return -1.0F;
}

UIF::CUIFPresentationModel* CUIModelParams::entryForValue(float value)
{
    const std::int32_t index = paramsIndex(value);
    if (index < 0) {
        return nullptr;
    }
    // A position is not an id: it picks a name in sorted order, and the name leads to the id. A
    // negative id must be caught before the cast to 16 bits, which would turn -1 into 65535.
    const std::int32_t id = PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(static_cast<std::int16_t>(index)));
    if (id < 0) {
        return nullptr;
    }
    return new CParamItemModel(static_cast<std::uint16_t>(id));
}

void CUIModelParams::setValue(float value)
{
    const std::int32_t index = paramsIndex(value);
    if (index < 0) {
        return;
    }
    const std::int32_t id = PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(static_cast<std::int16_t>(index)));
    if (id < 0) {
        return;
    }
    const PARI::ParameterConstPtr known = PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id));
    // The box writes the entry into a copy, so that a cancelled box leaves the known one as it was.
    const PARI::ParameterPtr edited =
        known.isNull() ? PARI::ParameterPtr(new PARI::CParameter(static_cast<std::uint16_t>(id))) : known->clone();
    if (IUIWinMsgBox::show(IUIWinMsgBox::kTypeParameter, nullptr, edited, nullptr) == IUIWinMsgBox::kResultConfirmed) {
        // The change goes first, because a save asked for before it could still store the old
        // value.
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(edited));
        PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
    }
}

// ---- An entry ----------------------------------------------------------------------------------

CUIModelParams::CParamItemModel::CParamItemModel(std::uint16_t parameterId) : m_parameterId(parameterId)
{
    registerParameter(parameterId, true);
}

CUIModelParams::CParamItemModel::~CParamItemModel()
{
    if (m_nameProvider != nullptr) {
        m_nameProvider->release();
    }
    if (m_valueProvider != nullptr) {
        m_valueProvider->release();
    }
}

UIF::IUIFTextProvider* CUIModelParams::CParamItemModel::getTextProvider()
{
    if (m_valueProvider == nullptr) {
        // The buffer is filled before the provider is built on it. Later changes rewrite the same
        // buffer, and the provider stays until the destructor releases it.
        refreshValueText();
        m_valueProvider = new UIF::CUIFSimpleTextProvider(m_valueText, false);
        m_valueProvider->addRef();
    }
    return m_valueProvider;
}

bool CUIModelParams::CParamItemModel::isEnabled()
{
    return PARI::CParameter::hasValue(
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_parameterId)),
        PARI::CParameter::eTemporaryLayer, true);
}

void CUIModelParams::CParamItemModel::prepareWidget(UIF::CUIFWidget* widget)
{
    const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(m_parameterId));
    const std::int32_t live = PARI::CParameter::getInstanceCount(m_parameterId);
    const std::int32_t peak = PARI::CParameter::getPeakInstanceCount(m_parameterId);
    // With 3 live objects, a peak of 100 gives "NAME(3)" and a peak of 101 gives "NAME(3/101)". A
    // text longer than the buffer is cut to 99 characters.
    if (peak <= kParamsPeakShown) {
        std::snprintf(m_nameText, sizeof m_nameText, "%s(%d)", name, static_cast<int>(live));
    } else {
        std::snprintf(m_nameText, sizeof m_nameText, "%s(%d/%d)", name, static_cast<int>(live), static_cast<int>(peak));
    }
    if (m_nameProvider == nullptr) {
        m_nameProvider = new UIF::CUIFSimpleTextProvider(m_nameText, false);
        m_nameProvider->addRef();
    }
    if (widget == nullptr) {
        return;
    }
    widget->setText(m_nameProvider);
    UIF::CUIFVisualAspect* aspect = widget->getOwnCurrentVisualAspect();
    UIF::CUIFTextDescriptor* text = aspect != nullptr ? aspect->existingText() : nullptr;
    if (text == nullptr) {
        return;
    }
    // The value is tested before the count, because a parameter with a value can have live objects
    // too and would otherwise turn dark grey.
    if (isEnabled()) {
        text->getColor().setRgb(0, 0, 0);
    } else if (live > 0) {
        text->getColor().setRgb(70, 70, 70);
    } else {
        text->getColor().setRgb(180, 180, 180);
    }
}

void CUIModelParams::CParamItemModel::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The text is renewed before the observers are told, so that they read the new one. The colour
    // waits for the next prepareWidget.
    refreshValueText();
    notifyObservers();
}

void CUIModelParams::CParamItemModel::refreshValueText()
{
    m_valueText[0] = '\0';
    const PARI::ParameterConstPtr known =
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_parameterId));
    // getParameter can return null and known is dereferenced below without another test, so this
    // guard has to come first. The text was emptied above, so a parameter that lost its value
    // shows nothing old.
    if (!PARI::CParameter::hasValue(known, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const PARI::VariantConstPtr value = known->getValue(PARI::CParameter::eTemporaryLayer, true);
    std::string text;
    switch (value->getType()) {
    case PARI::CVariant::eString:
        text = value->getString();
        break;
    case PARI::CVariant::eBool:
        text = value->getBool() ? "true" : "false";
        break;
    case PARI::CVariant::eLong:
        text = std::to_string(value->getLong());
        break;
    case PARI::CVariant::eFloat: {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value->getFloat()));
        text = number;
        break;
    }
    default:
        value->toString(text);
        break;
    }
    // Any type is cut to the buffer.
    text.copy(m_valueText, kValueTextLength);
    // std::string::copy writes no terminator. A text of 45 characters ends at index 30, the last
    // place in the buffer; "2.50" ends at index 4.
    m_valueText[std::min(text.size(), kValueTextLength)] = '\0';
}

} // namespace UICUtil
