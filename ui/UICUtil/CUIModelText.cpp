/*
 * Keeps an editable text in m_text, optionally tied to a parameter, and reports edits to text
 * callbacks and observers. Input from setText, setParameter or the actions changes m_text and then
 * goes through textChanged, which reads the text back as a number and as a new parameter. finish
 * reports the same two forms without touching the text. A thumbnail parameter is served as a
 * picture, and a text starting with kHelpPrefix turns a panel into a help page scrolled by encoder
 * messages. m_text must stay terminated, since strlen finds where the next edit starts.
 */
#include "ui/UICUtil/CUIModelText.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace UICUtil {

namespace {

// The knob codes that scroll an embedded help page.
constexpr std::int32_t kModelTextEncoderCodes[] = {1, 2};
// Units one knob turn scrolls.
constexpr std::int32_t kModelTextUnitsPerTurn = 200;

} // namespace

CUIModelText::CUIModelText() : UIF::CUIFSimpleTextPresentationModel(m_text, false) {}

CUIModelText::~CUIModelText()
{
    if (m_picture != nullptr) {
        m_picture->release();
    }
    if (m_scrollModel != nullptr) {
        m_scrollModel->release();
    }
}

bool CUIModelText::create()
{
    UIF::CUIFSimpleTextPresentationModel::addRef();
    return UICI::IUIThing::create();
}

void CUIModelText::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFSimpleTextPresentationModel::release();
}

UICI::IUIAction* CUIModelText::createActionAddText(const char* text)
{
    return new CActionAddText(this, text);
}

UICI::IUIAction* CUIModelText::createActionBackSpace()
{
    return new CActionBackSpace(this);
}

UICI::IUIAction* CUIModelText::createActionClear()
{
    return new CActionClear(this);
}

UICI::IUIAction* CUIModelText::createActionFinished()
{
    return new CActionFinished(this);
}

void CUIModelText::addTextCB(ITextCB* callback)
{
    // A callback registered twice is still told once; the list holds plain pointers and owns
    // nothing.
    if (std::find(m_callbacks.begin(), m_callbacks.end(), callback) == m_callbacks.end()) {
        m_callbacks.push_back(callback);
    }
}

void CUIModelText::removeTextCB(ITextCB* callback)
{
    m_callbacks.erase(std::remove(m_callbacks.begin(), m_callbacks.end(), callback), m_callbacks.end());
}

void CUIModelText::copyText(const char* text, std::size_t limit)
{
    // Null counts as empty text, and anything past the limit is cut without notice.
    const std::size_t length = text != nullptr ? std::min(std::strlen(text), limit) : 0;
    if (length > 0) {
        std::memcpy(m_text, text, length);
    }
    m_text[length] = '\0';
}

void CUIModelText::setText(const char* text)
{
    // Plain text has no parameter: with the old one dropped, callbacks get a null parameter from
    // makeParameter.
    m_parameter = PARI::ParameterConstPtr();
    copyText(text, kMaxSet);
    textChanged();
}

void CUIModelText::setParameter(const PARI::ParameterConstPtr& parameter)
{
    m_parameter = parameter;
    loadFromParameter();
    textChanged();
}

void CUIModelText::appendText(const char* text)
{
    if (m_replaceOnInput) {
        // One-shot: clear resets the flag, so just the first input after it was set replaces the
        // text. Callbacks then hear the cleared text before the new one.
        clear();
    }
    const std::size_t length = std::strlen(m_text);
    // If the text is already longer than kMaxTyped, min makes the room 0, where a plain
    // subtraction would wrap to a huge unsigned value.
    const std::size_t room = kMaxTyped - std::min(length, kMaxTyped);
    const std::size_t added = text != nullptr ? std::min(std::strlen(text), room) : 0;
    std::memcpy(m_text + length, text != nullptr ? text : "", added);
    m_text[length + added] = '\0';
    textChanged();
}

void CUIModelText::backSpace()
{
    const std::size_t length = std::strlen(m_text);
    if (length == 0) {
        return;
    }
    std::size_t last = length - 1;
    if (m_text[last] == ';') {
        // A trailing character reference "&#<digits>;" goes as a whole.
        std::size_t at = last;
        // For "A&#228;" the scan passes 8, 2 and 2, finds # at index 2 with & before it, and sets
        // last to 1, leaving "A". For "12;" no # turns up and just the semicolon goes.
        while (at > 0) {
            --at;
            const char c = m_text[at];
            if (c >= '0' && c <= '9') {
                continue;
            }
            if (c == '#' && at > 0 && m_text[at - 1] == '&') {
                last = at - 1;
            }
            break;
        }
    }
    m_text[last] = '\0';
    textChanged();
    if (m_text[0] == '\0') {
        reportCleared();
    }
}

void CUIModelText::clear()
{
    m_text[0] = '\0';
    // Reset before the callbacks run, so input they add is appended and not cleared again.
    // m_parameter stays, so later typing still reports under its id.
    m_replaceOnInput = false;
    textChanged();
    reportCleared();
}

void CUIModelText::finish()
{
    // Number and parameter are taken once up front, so the callbacks get the same values even if
    // one of them edits the text.
    float value = 0.0F;
    const bool isNumber = readNumber(value);
    const PARI::ParameterConstPtr parameter = makeParameter();
    const std::vector<ITextCB*> callbacks = m_callbacks;
    for (ITextCB* callback : callbacks) {
        callback->onTextFinished(parameter);
        if (isNumber) {
            callback->onValueFinished(value);
        }
    }
}

bool CUIModelText::readNumber(float& value) const
{
    // A leading number is enough: "12abc" reads as 12. Empty text or text such as "abc" fails.
    return std::sscanf(m_text, "%f", &value) == 1;
}

PARI::ParameterConstPtr CUIModelText::makeParameter() const
{
    if (m_parameter.isNull()) {
        return PARI::ParameterConstPtr();
    }
    float number = 0.0F;
    if (!readNumber(number)) {
        number = 0.0F;
    }
    const std::uint16_t id = m_parameter->getId();
    PARI::VariantPtr value;
    // The type CParamInfo gives for the id decides the conversion, not the type of the current
    // value. "12.9" becomes true, 12, 12.9 or the text itself, and "-12.9" as a long becomes -12.
    // Other types give a null parameter.
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(id))) {
    case PARI::CVariant::eBool:
        value = PARI::VariantPtr(new PARI::CVariant(number > 0.0F));
        break;
    case PARI::CVariant::eLong:
        value = PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(std::trunc(number))));
        break;
    case PARI::CVariant::eFloat:
        value = PARI::VariantPtr(new PARI::CVariant(number));
        break;
    case PARI::CVariant::eString:
        value = PARI::VariantPtr(new PARI::CVariant(static_cast<const char*>(m_text)));
        break;
    default:
        return PARI::ParameterConstPtr();
    }
    return PARI::ParameterConstPtr(PARI::ParameterPtr(new PARI::CParameter(id, value)));
}

void CUIModelText::textChanged()
{
    float value = 0.0F;
    const bool isNumber = readNumber(value);
    const PARI::ParameterConstPtr parameter = makeParameter();
    // A callback may register or remove callbacks while it is told.
    const std::vector<ITextCB*> callbacks = m_callbacks;
    for (ITextCB* callback : callbacks) {
        callback->onTextChanged(parameter);
        if (isNumber) {
            callback->onValueChanged(value);
        }
    }
    notifyObservers();
}

void CUIModelText::reportCleared()
{
    const std::vector<ITextCB*> callbacks = m_callbacks;
    for (ITextCB* callback : callbacks) {
        callback->onTextCleared();
    }
}

void CUIModelText::loadFromParameter()
{
    // Emptied first, so a null parameter, a missing value, a thumbnail or an unsupported type
    // leaves empty text.
    m_text[0] = '\0';
    if (m_parameter.isNull()) {
        return;
    }
    const PARI::VariantConstPtr value = m_parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull()) {
        return;
    }
    char shown[32] = {};
    switch (value->getType()) {
    case PARI::CVariant::eBool:
        copyText(value->getBool() ? "true" : "false", kMaxSet);
        break;
    case PARI::CVariant::eLong:
        std::snprintf(shown, sizeof shown, "%d", static_cast<int>(value->getLong()));
        copyText(shown, kMaxSet);
        break;
    case PARI::CVariant::eFloat:
        // Two decimals are kept: 2.456 becomes "2.46", and makeParameter later reads the number
        // back from that text. snprintf cuts at 31 characters.
        std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(value->getFloat()));
        copyText(shown, kMaxSet);
        break;
    case PARI::CVariant::eString:
        // The thumbnail's name is shown as its picture, not as text.
        if (m_parameter->getId() != kThumbnailId) {
            copyText(value->getString().c_str(), kMaxSet);
        }
        break;
    default:
        break;
    }
}

UIF::IUIFBitmapProvider* CUIModelText::getBitmapProvider()
{
    // The provider is made on the first request that finds a usable value and then kept; until
    // then the result is null and the next request tries again.
    if (m_picture != nullptr || m_parameter.isNull() || m_parameter->getId() != kThumbnailId) {
        return m_picture;
    }
    const PARI::VariantConstPtr value = m_parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull()) {
        return nullptr;
    }
    if (value->getType() == PARI::CVariant::eByteArray) {
        auto* streamed = new UIF::CUIFStreamedBitmapProvider();
        streamed->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
        // setImageData gets a pointer into the variant's bytes; keeping the variant here keeps
        // them valid after this method returns.
        m_pictureData = value;
        const BTI::CByteArray& bytes = value->getByteArray();
        streamed->setImageData(bytes.getData(), bytes.getSize());
        m_picture = streamed;
    } else if (value->getType() == PARI::CVariant::eString) {
        auto* loadable = new UIF::CUIFLoadableBitmapProvider(value->getString().c_str());
        loadable->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
        m_picture = loadable;
    }
    if (m_picture != nullptr) {
        m_picture->addRef();
    }
    return m_picture;
}

void CUIModelText::prepareWidget(UIF::CUIFWidget* widget)
{
    // Acts once per panel: the card value of 1 set below makes a later call return here while it
    // stays set.
    if (widget == nullptr || widget->getWidgetKind() != 0 || widget->getCardValue() != 0.0F ||
        std::strncmp(m_text, kHelpPrefix, std::strlen(kHelpPrefix)) != 0) {
        return;
    }
    auto* panel = dynamic_cast<UIF::CUIFPanel*>(widget);
    if (panel == nullptr) {
        return;
    }
    panel->setCardValue(1);
    panel->showHelpPage(m_text + std::strlen(kHelpPrefix));
    // Must follow showHelpPage, whose argument points into m_text. The emptied text also fails the
    // prefix test from now on.
    m_text[0] = '\0';
    if (m_scrollModel != nullptr) {
        m_scrollModel->release();
    }
    m_scrollModel = panel->getScrollModel();
    if (m_scrollModel != nullptr) {
        m_scrollModel->addRef();
    }
    for (std::int32_t code : kModelTextEncoderCodes) {
        subscribeEncoder(code, true);
    }
    if (UIF::CUIFVisualAspect* aspect = panel->getOwnCurrentVisualAspect()) {
        aspect->fillColor().setRgb(255, 255, 255);
        aspect->fillColor().setAlpha(0);
    }
}

void CUIModelText::onMsgMIEEncoderValueChanged(MIEI::CMsgMIEEncoderValueChanged* message)
{
    if (m_scrollModel == nullptr || message->getTicksPerRotation() == 0) {
        return;
    }
    // A turn of 5 ticks at 20 per rotation gives 5 * 200 / 20 = 50 units; the division drops
    // fractions, so 1 tick at 300 gives 0. 64 bits keep the product from overflowing.
    const std::int64_t offset =
        static_cast<std::int64_t>(message->getDelta()) * kModelTextUnitsPerTurn / message->getTicksPerRotation();
    std::int64_t position = static_cast<std::int64_t>(m_scrollModel->getValue()) + offset;
    const float maximum = m_scrollModel->getMaximum();
    // The upper limit goes first, so a negative maximum still ends at 0. With maximum 200, 190 +
    // 50 becomes 200.
    if (maximum < static_cast<float>(position)) {
        position = static_cast<std::int64_t>(maximum);
    }
    if (position < 0) {
        position = 0;
    }
    m_scrollModel->setValue(static_cast<float>(position));
}

CUIModelText::CActionAddText::CActionAddText(CUIModelText* model, const char* text) : m_model(model), m_text(text)
{
    TCSI_ASSERT_AT(model != nullptr, 517);
}

void CUIModelText::CActionAddText::execute(float)
{
    // Goes through appendText, so the length limit and replace-on-input apply to button input too.
    m_model->appendText(m_text);
}

CUIModelText::CActionBackSpace::CActionBackSpace(CUIModelText* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 544);
}

void CUIModelText::CActionBackSpace::execute(float)
{
    m_model->backSpace();
}

CUIModelText::CActionFinished::CActionFinished(CUIModelText* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 570);
}

void CUIModelText::CActionFinished::execute(float)
{
    m_model->finish();
}

CUIModelText::CActionClear::CActionClear(CUIModelText* model) : m_model(model)
{
    TCSI_ASSERT_AT(model != nullptr, 634);
}

void CUIModelText::CActionClear::execute(float)
{
    m_model->clear();
}

} // namespace UICUtil
