/*
 * Offers the possible values of one parameter as a list and sends the chosen one. The values come
 * from a second parameter or from a fixed comma-separated text, and buildEntries wraps each in a
 * parameter object that carries the current parameter's id. The selection is not stored: getValue
 * finds it by comparing the current parameter with the entries, and setValue only sends. A change
 * of the source parameter rebuilds the entries, and any change message notifies the observers.
 * Entries make their picture and text on request and keep them.
 */
#include "ui/UICUtil/models/CUIModelVectorParam.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

namespace UICUtil {

namespace {

constexpr std::int32_t kVectorParamNoId = -1;

std::string vectorParamText(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// The index a value model's float names: truncated toward zero.
std::int32_t vectorParamIndex(float value)
{
    return static_cast<std::int32_t>(value);
}

// A string value as it is, any other through the text value form.
std::string vectorParamValueText(const PARI::CVariant& value)
{
    if (value.isString()) {
        return value.getString();
    }
    std::string text;
    value.toString(text);
    return text;
}

} // namespace

// ---- The list ----------------------------------------------------------------------------------

CUIModelVectorParam::CUIModelVectorParam(std::int32_t vectorParameterId, std::int32_t currentParameterId,
                                         const char* bitmapPrefix, const char* filterList, const char* textPrefix)
    : m_currentParameterId(currentParameterId), m_textPrefix(vectorParamText(textPrefix)),
      m_filterList(vectorParamText(filterList)), m_bitmapPrefix(vectorParamText(bitmapPrefix)),
      m_vectorParameterId(vectorParameterId)
{
    // Neither id may be -1: the casts below would register it as parameter 65535.
    TCSI_ASSERT_AT(vectorParameterId != kVectorParamNoId, 44);
    TCSI_ASSERT_AT(currentParameterId != kVectorParamNoId, 45);
    // The first subscription keeps the entries up to date, the second lets observers follow the
    // selection.
    registerParameter(static_cast<std::uint16_t>(m_vectorParameterId), true);
    registerParameter(static_cast<std::uint16_t>(m_currentParameterId), true);
    buildEntries();
}

CUIModelVectorParam::CUIModelVectorParam(const char* fixedList, std::int32_t currentParameterId,
                                         const char* bitmapPrefix, const char* filterList, const char* textPrefix)
    : m_currentParameterId(currentParameterId), m_textPrefix(vectorParamText(textPrefix)),
      m_filterList(vectorParamText(filterList)), m_fixedList(vectorParamText(fixedList)),
      m_bitmapPrefix(vectorParamText(bitmapPrefix))
{
    TCSI_ASSERT_AT(currentParameterId != kVectorParamNoId, 71);
    registerParameter(static_cast<std::uint16_t>(m_currentParameterId), true);
    buildEntries();
}

CUIModelVectorParam::~CUIModelVectorParam()
{
    releaseEntries();
}

float CUIModelVectorParam::getMaximum()
{
    // The subtraction is done in float, so an empty list gives -1 and not a wrapped unsigned size.
    // That maximum lies below the minimum, which makes setValue refuse every value.
    return static_cast<float>(m_entries.size()) - 1.0F;
}

float CUIModelVectorParam::getMinimum()
{
    return 0.0F;
}

UIF::CUIFPresentationModel* CUIModelVectorParam::entryForValue(float value)
{
    const std::int32_t index = vectorParamIndex(value);
    // The sign is tested on the float, because -0.5 would truncate to the valid index 0. With
    // three entries, 2.9 gives the last one and 3.0 gives null.
    if (!(value >= 0.0F) || static_cast<std::size_t>(index) >= m_entries.size()) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)];
}

float CUIModelVectorParam::getValue()
{
    const PARI::ParameterConstPtr current =
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_currentParameterId));
    if (!PARI::CParameter::hasValue(current, PARI::CParameter::eTemporaryLayer, true)) {
        return -1.0F;
    }
    const PARI::VariantConstPtr value = current->getValue(PARI::CParameter::eTemporaryLayer, true);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const PARI::VariantConstPtr entry =
            m_entries[i]->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true);
        // The first equal entry wins, so a value listed twice selects its earlier position. A
        // current value that is not in the list gives -1, no selection.
        if (PARI::CVariant::isEqual(value.get(), entry.get())) {
            return static_cast<float>(i);
        }
    }
    return -1.0F;
}

void CUIModelVectorParam::setValue(float value)
{
    // The upper bound is the last index itself: with three entries 1.7 sends entry 1, but 2.5 is
    // refused although entryForValue would answer it.
    if (getMinimum() <= value && value <= getMaximum()) {
        send(m_entries[static_cast<std::size_t>(vectorParamIndex(value))]->getParameter());
    }
    // Observers are told even when nothing was sent, so that they read the actual selection again
    // after a refused choice.
    notifyObservers();
}

void CUIModelVectorParam::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (!parameter.isNull() && parameter->getId() == m_vectorParameterId) {
        // The old entries must go first, since buildEntries returns at once when the list is not
        // empty.
        releaseEntries();
        buildEntries();
    }
    notifyObservers();
}

void CUIModelVectorParam::buildEntries()
{
    if (!m_entries.empty()) {
        return;
    }
    // An id of -1 marks the form with the fixed list, which has no source parameter to read.
    if (m_vectorParameterId == kVectorParamNoId) {
        addListEntries(m_fixedList);
        return;
    }
    const PARI::ParameterConstPtr source =
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_vectorParameterId));
    if (!PARI::CParameter::hasValue(source, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const PARI::VariantConstPtr values = source->getValue(PARI::CParameter::eTemporaryLayer, true);
    // The type of the source decides the treatment: string elements are filtered but not trimmed,
    // numbers are taken without the filter, and a single string is split at its commas. Any other
    // type leaves the list empty.
    if (values->isStringVector()) {
        // The elements keep their blanks.
        for (const std::string& piece : values->getStringVector()) {
            if (passesFilter(piece)) {
                addEntry(PARI::VariantPtr(new PARI::CVariant(piece)));
            }
        }
    } else if (values->isLongVector()) {
        for (std::int32_t number : values->getLongVector()) {
            addEntry(PARI::VariantPtr(new PARI::CVariant(number)));
        }
    } else if (values->isString()) {
        addListEntries(values->getString());
    }
}

void CUIModelVectorParam::addListEntries(const std::string& list)
{
    // An empty text is a list without names (the sewing controller reports a pattern without
    // alternatives so), not one entry without a name.
    std::string whole = list;
    // The trimmed copy serves only the emptiness test. The split works on the original, and each
    // piece is trimmed on its own, so "A, B ,C" gives "A", "B" and "C".
    BTI::trimSpaces(whole);
    if (whole.empty()) {
        return;
    }
    std::vector<std::string> pieces;
    BTI::splitString(list, ",", pieces);
    for (std::string& piece : pieces) {
        BTI::trimSpaces(piece);
        if (passesFilter(piece)) {
            addEntry(PARI::VariantPtr(new PARI::CVariant(piece)));
        }
    }
}

bool CUIModelVectorParam::passesFilter(const std::string& piece) const
{
    // The commas around the piece force a whole-name match: "A" is found in ",A,B," but not in
    // ",AB,". The filter list therefore needs a comma at both ends, or its first and last names
    // are never found. An empty filter passes everything.
    return m_filterList.empty() || m_filterList.find("," + piece + ",") != std::string::npos;
}

void CUIModelVectorParam::addEntry(const PARI::VariantPtr& value)
{
    // The entry's value is stored under the current parameter's id, not the source's, so setValue
    // can send this object as it is.
    const PARI::ParameterConstPtr parameter(
        PARI::ParameterPtr(new PARI::CParameter(static_cast<std::uint16_t>(m_currentParameterId), value)));
    // The entry gets pointers to the list's own prefix strings, so these must stay alive as long
    // as it uses them. Without a text prefix the bitmap prefix serves for the text too; with
    // neither, getText answers an empty string.
    auto* entry = new CVectorItemModel(parameter, m_bitmapPrefix.empty() ? nullptr : &m_bitmapPrefix,
                                       !m_textPrefix.empty()     ? &m_textPrefix
                                       : !m_bitmapPrefix.empty() ? &m_bitmapPrefix
                                                                 : nullptr);
    entry->addRef();
    m_entries.push_back(entry);
}

void CUIModelVectorParam::releaseEntries()
{
    for (CVectorItemModel* entry : m_entries) {
        // Gives back the one reference taken in addEntry; an entry that someone else still counts
        // lives on.
        entry->release();
    }
    m_entries.clear();
}

// ---- An entry ----------------------------------------------------------------------------------

CUIModelVectorParam::CVectorItemModel::CVectorItemModel(const PARI::ParameterConstPtr& parameter,
                                                        const std::string* bitmapPrefix, const std::string* textPrefix)
    : m_textPrefix(textPrefix), m_parameter(parameter), m_bitmapPrefix(bitmapPrefix)
{
}

CUIModelVectorParam::CVectorItemModel::~CVectorItemModel()
{
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
    }
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

// Gives a null pointer when the parameter has no value, so callers test isNull before they
// dereference the result.
PARI::VariantConstPtr CUIModelVectorParam::CVectorItemModel::value() const
{
    if (!PARI::CParameter::hasValue(m_parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    return m_parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

UIF::IUIFBitmapProvider* CUIModelVectorParam::CVectorItemModel::getBitmapProvider()
{
    // One return serves two cases: without a prefix the provider is still null, and one already
    // made is reused. A bitmap that was not found is not remembered, so the next call looks for it
    // again.
    if (m_bitmapPrefix == nullptr || m_bitmapProvider != nullptr) {
        return m_bitmapProvider;
    }
    const PARI::VariantConstPtr current = value();
    if (current.isNull()) {
        return nullptr;
    }
    const std::string name = *m_bitmapPrefix + vectorParamValueText(*current);
    UIF::IUIFBitmapStreamFactory* factory = UIF::IUIFBitmapStreamFactory::getInstance();
    if (factory != nullptr && factory->bitmapExists(name)) {
        UIF::CUIFLoadableBitmapProvider* provider = UIF::CUIFLoadableBitmapProvider::getProvider(name.c_str());
        provider->setTransparentColor(255, 255, 255);
        provider->addRef();
        m_bitmapProvider = provider;
    }
    return m_bitmapProvider;
}

UIF::IUIFTextProvider* CUIModelVectorParam::CVectorItemModel::getTextProvider()
{
    if (m_textProvider != nullptr) {
        return m_textProvider;
    }
    const PARI::VariantConstPtr current = value();
    if (current.isNull()) {
        return nullptr;
    }
    // The text is the fallback for a picture that cannot be shown: a provider alone is not enough,
    // its bitmap must exist too. The null answer is not kept, so the picture is tested again at
    // the next call.
    UIF::IUIFBitmapProvider* picture = getBitmapProvider();
    if (picture != nullptr && picture->getBitmap() != nullptr) {
        // The picture stands alone.
        return nullptr;
    }
    std::string text = vectorParamValueText(*current);
    // Only the text form of other types is trimmed; a string keeps its blanks, as it came from the
    // list.
    if (!current->isString()) {
        BTI::trimSpaces(text);
    }
    m_textProvider = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
    m_textProvider->addRef();
    return m_textProvider;
}

const char* CUIModelVectorParam::CVectorItemModel::getText()
{
    // Built once and kept in the entry, so the returned pointer stays valid while the entry lives.
    // Unlike getTextProvider, this does not depend on the picture: with the prefix "P_" the value
    // 3 gives "P_3" even where a bitmap is shown.
    if (m_text.empty() && m_textPrefix != nullptr) {
        const PARI::VariantConstPtr current = value();
        if (!current.isNull()) {
            std::string text = vectorParamValueText(*current);
            if (!current->isString()) {
                BTI::trimSpaces(text);
            }
            m_text = *m_textPrefix + text;
        }
    }
    return m_text.c_str();
}

} // namespace UICUtil
