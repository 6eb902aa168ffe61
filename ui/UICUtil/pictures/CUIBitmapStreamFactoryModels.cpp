/*
 * Builds the list of language choices from the archives in the working folder, and derives a
 * picture, a text and a help page from a changing value. The language model matches its entries
 * against the language parameter by display name and passes a chosen entry's name back to the
 * factory. The parameter model makes one text from its source, a parameter or another value model,
 * and the picture name, help page, visibility and activity follow from that text. Results are made
 * on request and kept; a change of the source drops them before observers are told, so the next
 * request builds them afresh.
 */
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <cctype>
#include <climits>

namespace UICUtil {

using CModelLanguages = CUIBitmapStreamFactory::CModelLanguages;
using CLanguagePresentationModel = CUIBitmapStreamFactory::CModelLanguages::CLanguagePresentationModel;
using CModelParamToBitmap = CUIBitmapStreamFactory::CModelParamToBitmap;

namespace {

// The value truncated toward zero, held to the 32-bit range (a cast beyond it is undefined).
std::int32_t bsfTruncate(float value)
{
    // The negated test also catches NaN, which fails every comparison; it becomes 0, and what lies
    // at or below the bound becomes INT32_MIN.
    if (!(value > -2147483520.0f)) {
        return value != value ? 0 : INT32_MIN;
    }
    // 2147483520 is the largest float below 2^31, so it still passes to the cast, while the next
    // float, 2147483648, is held to INT32_MAX.
    if (value > 2147483520.0f) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- CModelLanguages

CModelLanguages::CModelLanguages(CUIBitmapStreamFactory* factory) : m_factory(factory) {}

// Gives back the one reference per entry that loadLanguages took; a caller that keeps an entry
// beyond the model needs its own.
CModelLanguages::~CModelLanguages()
{
    for (CLanguagePresentationModel* entry : m_entries) {
        entry->release();
    }
}

void CModelLanguages::loadLanguages()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    // A filled list is never read again, so indexes stay stable for the model's life. While it is
    // empty, each call searches the folder anew.
    if (!m_entries.empty() || files == nullptr) {
        return;
    }
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    files->createEnumerator(enumerator, "*");
    const std::string prefix = kLanguagePrefix;
    while (enumerator.get() != nullptr && enumerator->hasMoreFiles()) {
        FSAI::CFileInfo info;
        enumerator->getNextFile(info);
        if (info.name.find(prefix) == std::string::npos) {
            continue;
        }
        // What lies between the first 12 characters and the extension, with a capital first.
        std::string displayName;
        // For "ui_language_german.zip", 22 characters less the prefix of 12 and the extension of 4
        // leave "german", shown as "German". A name of 16 characters or fewer leaves the display
        // name empty, and the test keeps the subtraction from wrapping below zero.
        if (info.name.size() > prefix.size() + 4) {
            displayName = info.name.substr(prefix.size(), info.name.size() - prefix.size() - 4);
            displayName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(displayName[0])));
        }
        // The display name stays the key for the language setting; only the shown name is
        // translated. Without a factory both are the same.
        const std::string shownName = m_factory != nullptr ? m_factory->ownName(displayName) : displayName;
        auto* entry = new CLanguagePresentationModel(displayName, shownName, info.name);
        entry->addRef();
        m_entries.push_back(entry);
    }
}

float CModelLanguages::getMaximum()
{
    loadLanguages();
    // Three entries give 2; an empty list gives -1, which no value from 0 upwards can satisfy in
    // setValue.
    return static_cast<float>(m_entries.size()) - 1.0f;
}

UIF::CUIFPresentationModel* CModelLanguages::entryForValue(float value)
{
    // Truncated toward zero: a value just below 0 still names the first entry.
    const std::int32_t index = bsfTruncate(value);
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)];
}

float CModelLanguages::getValue()
{
    loadLanguages();
    // The parameter is consulted only while no index is held. The comparison is exact, so "german"
    // does not match the entry "German"; without a match the result is -1 and the next call looks
    // again.
    if (m_selected < 0) {
        const PARI::ParameterConstPtr language =
            PARI::CMsgPARParameterChanged::getParameter(CUIBitmapStreamFactory::kCurrentLanguage);
        const PARI::VariantConstPtr value =
            language.isNull() ? PARI::VariantConstPtr() : language->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (!value.isNull() && value->isString()) {
            for (std::size_t i = 0; i < m_entries.size(); ++i) {
                if (m_entries[i]->getDisplayName() == value->getString()) {
                    m_selected = static_cast<std::int32_t>(i);
                    break;
                }
            }
        }
    }
    return static_cast<float>(m_selected);
}

void CModelLanguages::setValue(float value)
{
    // The index is stored before the range test, so a value beyond the list is still what getValue
    // reports. Observers run before the factory is given the new language.
    m_selected = bsfTruncate(value);
    notifyObservers();
    // getMaximum fills the list if needed, so the index below is valid once the test passes. With
    // three entries 1.9 selects entry 1, while 2.5 and NaN select none.
    if (value >= 0.0f && value <= getMaximum() && m_factory != nullptr) {
        m_factory->setLanguage(m_entries[static_cast<std::size_t>(value)]->getDisplayName());
    }
}

// ---- CLanguagePresentationModel

CLanguagePresentationModel::CLanguagePresentationModel(const std::string& displayName, const std::string& shownName,
                                                       const std::string& archiveName)
    : m_displayName(displayName), m_shownName(shownName), m_archiveName(archiveName)
{
}

CLanguagePresentationModel::~CLanguagePresentationModel()
{
    // The list brings the three pointer types to their common base; those never asked for are
    // still null.
    for (UIF::IUIFReferenceCounted* held :
         std::initializer_list<UIF::IUIFReferenceCounted*>{m_text, m_normal, m_pressed}) {
        if (held != nullptr) {
            held->release();
        }
    }
}

UIF::IUIFTextProvider* CLanguagePresentationModel::getTextProvider()
{
    if (m_text == nullptr) {
        m_text = new UIF::CUIFSimpleTextProvider(m_shownName.c_str(), true);
        m_text->addRef();
    }
    return m_text;
}

UIF::CUIFStreamedBitmapProvider* CLanguagePresentationModel::loadPicture(const char* member)
{
    // The archive and its member are joined by "|", as in
    // "ui_language_german.zip|languagenormal.png". The provider is returned with one reference
    // already taken, which the destructor gives back.
    SERI::IFileContainer::ReaderPtr reader =
        SERI::IFileContainer::CFactory::instance().openFile(m_archiveName + "|" + member);
    if (reader.get() == nullptr) {
        return nullptr;
    }
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    provider->addRef();
    provider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    provider->decodeStream(new CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return provider;
}

UIF::IUIFBitmapProvider* CLanguagePresentationModel::getBitmapProvider()
{
    // The two pictures are kept apart, so a change of selection does not decode again one that is
    // already loaded.
    if (isSelected()) {
        if (m_pressed == nullptr) {
            m_pressed = loadPicture("languagepressed.png");
        }
        return m_pressed;
    }
    if (m_normal == nullptr) {
        m_normal = loadPicture("languagenormal.png");
    }
    return m_normal;
}

// ---- CModelParamToBitmap

CModelParamToBitmap::CModelParamToBitmap(std::int32_t parameterId, const std::string& bitmapBaseName,
                                         const char* helpBaseName)
    : m_bitmapBaseName(bitmapBaseName), m_helpBaseName(helpBaseName != nullptr ? helpBaseName : bitmapBaseName),
      m_parameterId(parameterId)
{
    // The range is tested before the cast, because a 16-bit cast wraps: 65674 would become 138 and
    // follow another parameter.
    if (parameterId >= 0 && parameterId <= PARI::CParameter::kMaxId) {
        registerParameter(static_cast<std::uint16_t>(parameterId), true);
    }
}

CModelParamToBitmap::CModelParamToBitmap(UIF::CUIFValueModel* valueModel, const std::string& bitmapBaseName,
                                         const char* helpBaseName)
    : m_bitmapBaseName(bitmapBaseName), m_helpBaseName(helpBaseName != nullptr ? helpBaseName : bitmapBaseName),
      m_valueModel(valueModel)
{
    if (m_valueModel != nullptr) {
        m_valueModel->addRef();
        m_valueModel->addObserver(this);
    }
}

CModelParamToBitmap::~CModelParamToBitmap()
{
    forget();
    if (m_valueModel != nullptr) {
        // Observation ends before the reference is given back, since the release may destroy the
        // model.
        m_valueModel->removeObserver(this);
        m_valueModel->release();
    }
}

// Gives back the model's own references. A provider got earlier outlives this only if its user
// holds a reference, and the pointer from getHelpPage is no longer valid.
void CModelParamToBitmap::forget()
{
    if (m_text != nullptr) {
        m_text->release();
        m_text = nullptr;
    }
    if (m_bitmap != nullptr) {
        m_bitmap->release();
        m_bitmap = nullptr;
    }
    m_helpPage.clear();
}

UIF::IUIFTextProvider* CModelParamToBitmap::getTextProvider()
{
    // Only a made text is kept; a null result is not remembered, so a value that appears later is
    // found at the next call.
    if (m_text != nullptr) {
        return m_text;
    }
    std::string text;
    if (m_valueModel != nullptr) {
        UIF::IUIFTextProvider* source = m_valueModel->getTextProvider();
        if (source == nullptr) {
            return nullptr;
        }
        const char* shown = source->getText();
        m_text = new UIF::CUIFSimpleTextProvider(shown, true);
    } else {
        if (m_parameterId < 0 || m_parameterId > PARI::CParameter::kMaxId) {
            return nullptr;
        }
        const PARI::ParameterConstPtr parameter =
            PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_parameterId));
        if (parameter.isNull() || parameter->isNull(PARI::CParameter::eTemporaryLayer, true)) {
            return nullptr;
        }
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isString()) {
            text = value->getString();
        } else {
            value->toString(text);
        }
        // The provider copies the characters, as the local string ends with this block.
        m_text = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
    }
    m_text->addRef();
    return m_text;
}

UIF::IUIFBitmapProvider* CModelParamToBitmap::getBitmapProvider()
{
    if (m_bitmap != nullptr) {
        return m_bitmap;
    }
    UIF::IUIFTextProvider* text = getTextProvider();
    const char* shown = text != nullptr ? text->getText() : nullptr;
    UIF::IUIFBitmapStreamFactory* factory = UIF::IUIFBitmapStreamFactory::getInstance();
    if (shown == nullptr || factory == nullptr) {
        return nullptr;
    }
    const std::string name = m_bitmapBaseName + shown;
    // Asking first keeps a missing picture null instead of letting a provider be made for it;
    // isActive relies on that null. A base name "Mode" and the value "2" ask for "Mode2".
    if (!factory->bitmapExists(name)) {
        return nullptr;
    }
    m_bitmap = UIF::CUIFLoadableBitmapProvider::getProvider(name.c_str());
    m_bitmap->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    m_bitmap->addRef();
    return m_bitmap;
}

const char* CModelParamToBitmap::getHelpPage()
{
    // The page name is kept as a member so that the returned pointer stays valid until the next
    // change. An empty name counts as none and gives null.
    if (m_helpPage.empty()) {
        UIF::IUIFTextProvider* text = getTextProvider();
        if (text != nullptr && text->getText() != nullptr) {
            m_helpPage = m_helpBaseName + text->getText();
        }
    }
    return m_helpPage.empty() ? nullptr : m_helpPage.c_str();
}

bool CModelParamToBitmap::isActive()
{
    // Also true while there is no value at all, since no picture can then be named. The call may
    // load the text and the picture as a side effect.
    return getBitmapProvider() == nullptr;
}

bool CModelParamToBitmap::isVisible()
{
    return getTextProvider() != nullptr;
}

bool CModelParamToBitmap::isSelected()
{
    if (m_valueModel != nullptr) {
        return m_valueModel->isSelected();
    }
    if (m_parameterId < 0 || m_parameterId > PARI::CParameter::kMaxId) {
        return false;
    }
    const PARI::ParameterConstPtr parameter =
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_parameterId));
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr current = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (current.isNull() || !current->isString()) {
        return false;
    }
    const PARI::VariantConstPtr defaultValue = parameter->getValue(PARI::CParameter::eDefaultLayer, true);
    // Selected means changed from the default: default "A" with current "B" is selected, "A" with
    // "A" is not. Values that are not strings never count as selected here.
    return !defaultValue.isNull() && defaultValue->isString() && defaultValue->getString() != current->getString();
}

void CModelParamToBitmap::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The kept results must go first, because an observer that asks during the notification would
    // otherwise get the old text and picture.
    forget();
    notifyObservers();
}

// The same path for a change of the observed value model, which reports here and not through a
// parameter message.
void CModelParamToBitmap::modelChanged()
{
    forget();
    notifyObservers();
}

} // namespace UICUtil
