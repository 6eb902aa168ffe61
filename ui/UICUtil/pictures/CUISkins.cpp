/*
 * Splits one style number into a skin and a wallpaper texture, finds their pictures in the skin
 * archives and offers lists to choose from. Each list fills itself on first use: the skins from
 * the file names, the textures from the member names of the current skin's archive. Choosing an
 * entry changes nothing here but sends a change request for the style. When the parameter's
 * changed message arrives, the texture list is rebuilt, the wallpaper is dropped, and the models
 * notify their observers. Pictures are decoded on first request and held by one reference.
 */
#include "ui/UICUtil/pictures/CUISkins.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace UICUtil {

namespace {

// Holds one reference from the first getBackgroundImageModel until releaseBackgroundImageModel; a
// later get makes a new model.
CUISkins::CBackgroundImagePresentationModel* s_skinsBackground = nullptr;

// The number that a name piece starts with, read as "%li" reads it (decimal, octal, hex, with a
// sign); -1 when nothing parses.
std::int32_t skinsParseNumber(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 0);
    // An empty text, which skinsNumberText gives for a name too short to hold a number, ends here
    // too.
    if (end == start) {
        return -1;
    }
    // Where long has 64 bits, the plain cast would lose the upper bits; 3000000000 becomes
    // 2147483647 instead.
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// The part of the name after the prefix's length, less its four-character extension.
std::string skinsNumberText(const std::string& name, std::size_t prefixLength)
{
    // "ui_skin_12.zip" has 14 characters and a prefix of 8, which leaves 2 characters, "12".
    // "ui_skin_.zip" has just 8 + 4 and gives an empty text; without this test a shorter name
    // would make the unsigned length below wrap.
    if (name.size() <= prefixLength + 4) {
        return std::string();
    }
    return name.substr(prefixLength, name.size() - prefixLength - 4);
}

// The caller gets the provider with one reference and must release it.
UIF::IUIFTextProvider* skinsNumberProvider(std::int32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    auto* provider = new UIF::CUIFSimpleTextProvider(text, true);
    provider->addRef();
    return provider;
}

std::string skinsTextureMember(const char* prefix, std::int32_t number)
{
    char text[24];
    // Pads to two digits: 3 gives "03", 12 stays "12" and 100 keeps its three.
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(number));
    return std::string(prefix) + text + ".png";
}

void skinsRelease(UIF::IUIFReferenceCounted* held)
{
    if (held != nullptr) {
        held->release();
    }
}

constexpr const char* kSkinPrefix = "ui_skin_";
constexpr const char* kThumbnailPrefix = "wallpapertexturesmall";

} // namespace

// ---- the style value

std::int32_t CUISkins::skinOfStyle(std::int32_t style)
{
    // Style 305 is skin 3, texture 5. Style 50 divides to 0 and so means skin 1.
    const std::int32_t skin = style / 100;
    return skin <= 0 ? 1 : skin;
}

std::int32_t CUISkins::textureOfStyle(std::int32_t style)
{
    // Style 300 has the remainder 0 and so means texture 1; a negative style has no positive
    // remainder and gives 1 as well.
    const std::int32_t texture = style % 100;
    return texture <= 0 ? 1 : texture;
}

bool CUISkins::currentStyle(std::int32_t& style)
{
    return readParameterLong(PARI::CMsgPARParameterChanged::getParameter(kGuiStyle), style);
}

std::int32_t CUISkins::styleWithSkin(std::int32_t skin)
{
    std::int32_t style = 0;
    // Style 305 with skin 4 becomes 405. The fallback 1 reads back as skin 1, texture 1.
    return currentStyle(style) ? skin * 100 + textureOfStyle(style) : 1;
}

std::int32_t CUISkins::styleWithTexture(std::int32_t texture)
{
    std::int32_t style = 0;
    // Style 305 with texture 7 becomes 307. The texture must stay below 100, or it carries into
    // the skin's digits.
    return currentStyle(style) ? skinOfStyle(style) * 100 + texture : 1;
}

std::string CUISkins::skinArchiveName(std::int32_t skin)
{
    return kSkinPrefix + std::to_string(skin) + ".zip";
}

UIF::CUIFStreamedBitmapProvider* CUISkins::loadMemberPicture(const std::string& path)
{
    SERI::IFileContainer::ReaderPtr reader = SERI::IFileContainer::CFactory::instance().openFile(path);
    if (reader.get() == nullptr || !reader->isOk()) {
        return nullptr;
    }
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    provider->addRef();
    provider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    if (!provider->decodeStream(new CUIBitmapStreamFactory::CStreamReader(reader, "png"))) {
        // Drops the only reference, so a provider without a picture does not reach the caller.
        provider->release();
        return nullptr;
    }
    return provider;
}

CUISkins::CBackgroundImagePresentationModel* CUISkins::getBackgroundImageModel()
{
    // The reference taken here belongs to the class; a caller that keeps the model longer takes
    // its own.
    if (s_skinsBackground == nullptr) {
        s_skinsBackground = new CBackgroundImagePresentationModel();
        s_skinsBackground->addRef();
    }
    return s_skinsBackground;
}

bool CUISkins::hasBackgroundImageModel()
{
    // Answers without making the model, unlike getBackgroundImageModel.
    return s_skinsBackground != nullptr;
}

void CUISkins::releaseBackgroundImageModel()
{
    CBackgroundImagePresentationModel* model = s_skinsBackground;
    // Cleared before the release, so that code run by the model's destruction does not find the
    // dying model here.
    s_skinsBackground = nullptr;
    skinsRelease(model);
}

// ---- CSkinChoiceModel

CUISkins::CSkinChoiceModel::CSkinChoiceModel()
{
    // Subscribes to the style; the derived lists handle the change in onMsgPARParameterChanged.
    registerParameter(kGuiStyle, true);
}

CUISkins::CSkinChoiceModel::~CSkinChoiceModel()
{
    clearEntries();
}

void CUISkins::CSkinChoiceModel::addEntry(CEntry* entry)
{
    entry->addRef();
    m_entries.push_back(entry);
}

void CUISkins::CSkinChoiceModel::sortEntries(int assertionLine)
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [assertionLine](CEntry* a, CEntry* b) {
        TCSI_ASSERT_AT(a != nullptr && b != nullptr, assertionLine);
        return a->getNumber() < b->getNumber();
    });
}

void CUISkins::CSkinChoiceModel::clearEntries()
{
    // Gives back the reference that addEntry took; an entry that someone else still holds lives
    // on.
    for (CEntry* entry : m_entries) {
        entry->release();
    }
    m_entries.clear();
}

float CUISkins::CSkinChoiceModel::getMaximum()
{
    scanEntries();
    // An empty list gives -1, below the minimum of 0, so setValue then refuses every value.
    return static_cast<float>(m_entries.size()) - 1.0f;
}

UIF::CUIFPresentationModel* CUISkins::CSkinChoiceModel::entryForValue(float value)
{
    scanEntries();
    // Written as a negation so that NaN is refused too. A fraction is cut: 2.7 picks entry 2. The
    // entry is returned without a reference, and clearEntries may end its life.
    if (!(value >= 0.0f) || value >= static_cast<float>(m_entries.size())) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(value)];
}

float CUISkins::CSkinChoiceModel::getValue()
{
    scanEntries();
    std::int32_t number = -1;
    std::int32_t style = 0;
    if (currentStyle(style)) {
        number = numberOfStyle(style);
    }
    // With skins 1, 2 and 5 listed, style 205 names skin 2 and gives position 1. Of entries with
    // equal numbers the first one wins.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->getNumber() == number) {
            return static_cast<float>(i);
        }
    }
    return static_cast<float>(number);
}

void CUISkins::CSkinChoiceModel::setValue(float value)
{
    // getMaximum fills the list first, so the index below is valid once this test passes. NaN
    // fails both comparisons and is refused.
    if (!(value >= getMinimum() && value <= getMaximum())) {
        return;
    }
    const std::int32_t number = m_entries[static_cast<std::size_t>(value)]->getNumber();
    // With skins 1, 2 and 5 and style 205, position 2 asks for style 505. getValue follows only
    // when the new style has been delivered.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kGuiStyle, styleWithNumber(number));
}

CUISkins::CSkinChoiceModel::CEntry::~CEntry()
{
    skinsRelease(m_text);
    skinsRelease(m_bitmap);
}

UIF::IUIFTextProvider* CUISkins::CSkinChoiceModel::CEntry::getTextProvider()
{
    // The number never changes after construction, so one provider serves for the entry's whole
    // life.
    if (m_text == nullptr) {
        m_text = skinsNumberProvider(m_number);
    }
    return m_text;
}

// ---- CModelThemes

void CUISkins::CModelThemes::scanThemes()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    // A filled list is not read again. A scan that found nothing leaves it empty, so the next call
    // tries once more.
    if (hasEntries() || files == nullptr) {
        return;
    }
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    files->createEnumerator(enumerator, "*");
    const std::string prefix = kSkinPrefix;
    while (enumerator.get() != nullptr && enumerator->hasMoreFiles()) {
        FSAI::CFileInfo info;
        enumerator->getNextFile(info);
        if (info.name.find(prefix) == std::string::npos) {
            continue;
        }
        addEntry(new CThemePresentationModel(info.name, skinsParseNumber(skinsNumberText(info.name, prefix.size()))));
    }
    // Positions are the values of the model, so they must not depend on the enumeration order,
    // which may put ui_skin_10 before ui_skin_2.
    sortEntries(320);
}

void CUISkins::CModelThemes::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The entries stay, since the installed skins do not depend on the style; only the current
    // position moves.
    scanThemes();
    notifyObservers();
}

CUISkins::CModelThemes::CThemePresentationModel::CThemePresentationModel(const std::string& fileName,
                                                                         std::int32_t number)
    : CEntry(number), m_fileName(fileName)
{
}

UIF::IUIFBitmapProvider* CUISkins::CModelThemes::CThemePresentationModel::getBitmapProvider()
{
    if (m_bitmap == nullptr) {
        m_bitmap = loadMemberPicture(m_fileName + "|" + skinsTextureMember(kThumbnailPrefix, 1));
    }
    // Reached only when the archive has no usable thumbnail 01. If this fails too, m_bitmap stays
    // null and the next call tries both members again.
    if (m_bitmap == nullptr) {
        m_bitmap = loadMemberPicture(m_fileName + "|skin_preview.png");
    }
    return m_bitmap;
}

// ---- CModelTextures

void CUISkins::CModelTextures::scanTextures()
{
    std::int32_t style = 0;
    if (hasEntries() || !currentStyle(style)) {
        return;
    }
    const std::string archiveName = skinArchiveName(skinOfStyle(style));
    SERI::IFileContainer::ContainerPtr archive = SERI::IFileContainer::CFactory::instance().openContainer(archiveName);
    // The list stays empty when the archive does not open, and the next query tries again.
    if (archive.get() == nullptr) {
        return;
    }
    std::vector<std::string> members;
    archive->getMembers(members);
    const std::string prefix = kThumbnailPrefix;
    for (const std::string& member : members) {
        // Full-size members such as "wallpapertexture03.png" fail here, so a texture with both
        // pictures is listed once.
        if (member.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        addEntry(new CTexturePresentationModel(archiveName, skinsParseNumber(skinsNumberText(member, prefix.size()))));
    }
    sortEntries(555);
}

void CUISkins::CModelTextures::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // Must come first, because scanTextures returns at once while there are entries, and the old
    // ones may belong to another skin.
    clearEntries();
    scanTextures();
    notifyObservers();
}

CUISkins::CModelTextures::CTexturePresentationModel::CTexturePresentationModel(const std::string& archiveName,
                                                                               std::int32_t number)
    : CEntry(number), m_archiveName(archiveName)
{
}

UIF::IUIFBitmapProvider* CUISkins::CModelTextures::CTexturePresentationModel::getBitmapProvider()
{
    if (m_bitmap == nullptr) {
        m_bitmap = loadMemberPicture(m_archiveName + "|" + skinsTextureMember(kThumbnailPrefix, getNumber()));
    }
    return m_bitmap;
}

// ---- CBackgroundImagePresentationModel

CUISkins::CBackgroundImagePresentationModel::CBackgroundImagePresentationModel()
{
    registerParameter(kGuiStyle, true);
}

CUISkins::CBackgroundImagePresentationModel::~CBackgroundImagePresentationModel()
{
    skinsRelease(m_bitmap);
}

UIF::IUIFBitmapProvider* CUISkins::CBackgroundImagePresentationModel::getBitmapProvider()
{
    std::int32_t style = 0;
    // Style 305 loads "ui_skin_3.zip|wallpapertexture05.png". Without a style value or a readable
    // member the answer is null and the next call tries again.
    if (m_bitmap == nullptr && currentStyle(style)) {
        m_bitmap = loadMemberPicture(skinArchiveName(skinOfStyle(style)) + "|" +
                                     skinsTextureMember("wallpapertexture", textureOfStyle(style)));
    }
    return m_bitmap;
}

void CUISkins::CBackgroundImagePresentationModel::prepareWidget(UIF::CUIFWidget* widget)
{
    UIF::CUIFVisualAspect* aspect = widget != nullptr ? widget->getOwnCurrentVisualAspect() : nullptr;
    if (aspect == nullptr) {
        return;
    }
    UIF::CUIFBitmapDescriptor* second = aspect->existingBitmap2();
    // The wallpaper goes into the first picture only if the second has a provider; otherwise the
    // first is emptied, which also removes a wallpaper set earlier.
    if (second != nullptr && second->getProvider() != nullptr) {
        aspect->bitmap()->setProvider(getBitmapProvider());
    } else if (UIF::CUIFBitmapDescriptor* first = aspect->existingBitmap()) {
        first->setProvider(nullptr);
    }
}

void CUISkins::CBackgroundImagePresentationModel::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    skinsRelease(m_bitmap);
    // getBitmapProvider loads only while this is null, so it is reset before the observers are
    // told and may ask for the new picture.
    m_bitmap = nullptr;
    notifyObservers();
}

} // namespace UICUtil
