#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"
#include "ui/UICUtil/pictures/CUISkins.h"
#include "ui/UICUtil/pictures/UICUtilMissingImage.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

namespace UICUtil {

namespace {

// The parameter service behind getParameterModel: one for the process, made on the first call.
// It receives on the UI thread, so it goes with the factory, on that thread.
UICI::CUIParameters* s_bsfParameters = nullptr;
// The installed factory, for the texts of the screens.
CUIBitmapStreamFactory* s_bsfInstalled = nullptr;

std::string bsfLowerCase(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The language whose archive the pictures come from: "Undefined" reads the English pictures.
std::string bsfPictureLanguage(const std::string& displayName)
{
    const std::string language = bsfLowerCase(displayName);
    return language == "undefined" ? "english" : language;
}

bool bsfIsGood(const SERI::IFileContainer::ReaderPtr& reader)
{
    return reader.get() != nullptr && reader->isOk();
}

// The reader of a loose file on the memory stick; empty without the file access.
SERI::IFileContainer::ReaderPtr bsfOpenLooseFile(const std::string& path)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return SERI::IFileContainer::ReaderPtr();
    }
    return SERI::IFileContainer::ReaderPtr(files->createReader(0, path).release());
}

// The size of the member, 0 when the archive does not have it.
std::int32_t bsfMemberSize(const SERI::IFileContainer::ContainerPtr& archive, const std::string& member)
{
    SERI::IFileContainer::ReaderPtr reader = archive->openMember(member);
    if (!bsfIsGood(reader)) {
        return 0;
    }
    reader->seek(0, 2);
    const std::int32_t size = reader->tell();
    return size > 0 ? size : 0;
}

UIF::IUIFTextProvider* bsfImagePage(const std::string& picture)
{
    const std::string page = "<body><img src=\"" + picture + "\"/></body>";
    return new UIF::CUIFSimpleTextProvider(page.c_str(), true);
}

UIF::IUIFTextProvider* bsfNotFoundPage(const std::string& name)
{
    const std::string page = "<body><font color=red>Page " + name + " not found!</font></body>";
    return new UIF::CUIFSimpleTextProvider(page.c_str(), true);
}

bool bsfEndsWith(const std::string& text, const char* tail)
{
    const std::string::size_type length = std::char_traits<char>::length(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

} // namespace

CUIBitmapStreamFactory::CStreamReader::CStreamReader(const ReaderPtr& reader, const std::string& type)
    : m_reader(reader), m_type(type)
{
    FSAI::IReader* file = m_reader.get();
    if (file == nullptr || !file->isOk()) {
        return;
    }
    file->seek(0, 2);
    const std::int32_t end = file->tell();
    file->seek(0, 0);
    m_size = end > 0 ? end : 0;
}

std::uint32_t CUIBitmapStreamFactory::CStreamReader::getSize()
{
    return static_cast<std::uint32_t>(m_size);
}

const char* CUIBitmapStreamFactory::CStreamReader::getType()
{
    return m_type.c_str();
}

bool CUIBitmapStreamFactory::CStreamReader::read(void* buffer, std::uint32_t count)
{
    FSAI::IReader* file = m_reader.get();
    if (file == nullptr || !file->isOk()) {
        return false;
    }
    return file->read(buffer, count) == count;
}

CUIBitmapStreamFactory::CUIBitmapStreamFactory()
{
    TCSI_ASSERT_AT(UIF::IUIFBitmapStreamFactory::getInstance() == nullptr, 54);
    UIF::IUIFBitmapStreamFactory::setInstance(this);
    s_bsfInstalled = this;
}

CUIBitmapStreamFactory::~CUIBitmapStreamFactory()
{
    m_graphicsArchive = ContainerPtr();
    m_englishArchive = ContainerPtr();
    m_languageArchive = ContainerPtr();
    m_skinArchive = ContainerPtr();
    delete s_bsfParameters;
    s_bsfParameters = nullptr;
    CUISkins::releaseBackgroundImageModel();
    if (UIF::IUIFBitmapStreamFactory::getInstance() == this) {
        UIF::IUIFBitmapStreamFactory::setInstance(nullptr);
    }
    if (s_bsfInstalled == this) {
        s_bsfInstalled = nullptr;
    }
}

UIF::CUIFValueModel* CUIBitmapStreamFactory::createLanguageModel()
{
    return new CModelLanguages(this);
}

UIF::CUIFValueModel* CUIBitmapStreamFactory::createThemeModel()
{
    return new CUISkins::CModelThemes();
}

UIF::CUIFValueModel* CUIBitmapStreamFactory::createTextureModel()
{
    return new CUISkins::CModelTextures();
}

UIF::CUIFPresentationModel* CUIBitmapStreamFactory::getBackgroundImageModel()
{
    return CUISkins::getBackgroundImageModel();
}

std::string CUIBitmapStreamFactory::languageArchiveName(const std::string& language)
{
    return kLanguagePrefix + bsfLowerCase(language) + ".zip";
}

bool CUIBitmapStreamFactory::openArchive(ContainerPtr& archive, const std::string& name)
{
    if (archive.get() == nullptr) {
        archive = SERI::IFileContainer::CFactory::instance().openContainer(name);
    }
    return archive.get() != nullptr;
}

CUIBitmapStreamFactory::CStreamReader* CUIBitmapStreamFactory::searchArchive(const ContainerPtr& archive,
                                                                             const std::string& name)
{
    if (archive.get() == nullptr) {
        return nullptr;
    }
    for (const char* extension : {".png", ".bmp", ".gif"}) {
        ReaderPtr reader = archive->openMember(name + extension);
        if (reader.get() != nullptr) {
            return new CStreamReader(reader, extension + 1);
        }
    }
    return nullptr;
}

UIF::CUIFStreamedBitmapProvider::IStreamReader* CUIBitmapStreamFactory::openBitmapStream(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    const std::string language = bsfPictureLanguage(m_currentLanguage);
    const std::string languageName = languageArchiveName(language);
    const std::string englishName = languageArchiveName("english");
    // The slot is the one that holds the archive of that name: with "Undefined" the pictures come
    // from the English archive, while the help pages keep the language's own archive in
    // m_languageArchive (see NOTE 1).
    ContainerPtr& languageArchive =
        languageName != languageArchiveName(m_currentLanguage) ? m_englishArchive : m_languageArchive;

    std::string picture = name;
    CStreamReader* stream = nullptr;
    static const std::string prefix = "language::";
    if (picture.compare(0, prefix.size(), prefix) == 0) {
        picture.erase(0, prefix.size());
        openArchive(languageArchive, languageName);
        stream = searchArchive(languageArchive, picture);
    }
    // The skin archive is only searched; the style notifications open it.
    if (stream == nullptr) {
        stream = searchArchive(m_skinArchive, picture);
    }
    if (stream == nullptr) {
        openArchive(m_graphicsArchive, kGraphicsArchive);
        stream = searchArchive(m_graphicsArchive, picture);
    }
    if (stream == nullptr) {
        openArchive(languageArchive, languageName);
        stream = searchArchive(languageArchive, picture);
    }
    if (stream == nullptr && englishName != languageName) {
        openArchive(m_englishArchive, englishName);
        stream = searchArchive(m_englishArchive, picture);
    }
    if (stream != nullptr || FSAI::IAbstractFactory::getInstance() == nullptr) {
        return stream;
    }
    // Loose pictures are PNG or GIF files only.
    for (const char* extension : {".png", ".gif"}) {
        ReaderPtr reader = bsfOpenLooseFile(kLooseFolder + picture + extension);
        if (bsfIsGood(reader)) {
            return new CStreamReader(reader, extension + 1);
        }
    }
    return nullptr;
}

bool CUIBitmapStreamFactory::bitmapExists(const std::string& name)
{
    std::unique_ptr<UIF::CUIFStreamedBitmapProvider::IStreamReader> stream(openBitmapStream(name));
    return stream != nullptr;
}

const char* CUIBitmapStreamFactory::getMissingBitmap(const std::string& name, int& size)
{
    g_trace.line(TCSI::kTraceWarning, "CUIBitmapStreamFactory bitmap not found: " + name);
    size = kMissingImageSize;
    return reinterpret_cast<const char*>(kMissingImage);
}

UIF::IUIFTextProvider* CUIBitmapStreamFactory::findStemImage(const ContainerPtr& archive, const std::string& stem)
{
    for (const char* extension : {".png", ".gif", ".bmp"}) {
        const std::string member = stem + extension;
        if (bsfMemberSize(archive, member) > 0) {
            return bsfImagePage(member);
        }
    }
    return nullptr;
}

UIF::IUIFTextProvider* CUIBitmapStreamFactory::readPage(FSAI::IReader& reader, const std::string& name)
{
    reader.seek(0, 2);
    const std::int32_t length = reader.tell();
    reader.seek(0, 0);
    if (length < 0 || length > kMaxHelpPageBytes) {
        g_trace.line(TCSI::kTraceError, "CUIBitmapStreamFactory help page refused, larger than " +
                                            std::to_string(kMaxHelpPageBytes) + " bytes or unreadable: " + name);
        return nullptr;
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const std::uint32_t taken = length > 0 ? reader.read(buffer.data(), static_cast<std::uint32_t>(length)) : 0;
    buffer[taken] = '\0';
    return new UIF::CUIFSimpleTextProvider(buffer.data(), true);
}

UIF::IUIFTextProvider* CUIBitmapStreamFactory::createHelpPage(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    for (const char* extension : {".gif", ".png", ".bmp"}) {
        if (bsfEndsWith(name, extension)) {
            return bsfImagePage(name);
        }
    }
    // The stem drops the page's four-character extension (".htm"); shorter names have none.
    const bool hasStem = name.size() >= 4;
    const std::string stem = hasStem ? name.substr(0, name.size() - 4) : std::string();
    const std::string languageName = languageArchiveName(m_currentLanguage);
    const std::string englishName = languageArchiveName("english");

    ReaderPtr reader;
    if (openArchive(m_languageArchive, languageName)) {
        reader = m_languageArchive->openMember(name);
        if (!bsfIsGood(reader) && hasStem) {
            if (UIF::IUIFTextProvider* image = findStemImage(m_languageArchive, stem)) {
                return image;
            }
        }
    }
    if (!bsfIsGood(reader) && englishName != languageName && openArchive(m_englishArchive, englishName)) {
        reader = m_englishArchive->openMember(name);
    }
    if (reader.get() == nullptr) {
        ContainerPtr scripts;
        if (openArchive(scripts, kServiceScriptArchive)) {
            reader = scripts->openMember(name);
        }
    }
    if (reader.get() == nullptr) {
        reader = bsfOpenLooseFile(kLooseFolder + name);
    }
    if (bsfIsGood(reader)) {
        if (UIF::IUIFTextProvider* page = readPage(*reader, name)) {
            return page;
        }
        return bsfNotFoundPage(name);
    }
    if (hasStem && m_englishArchive.get() != nullptr && englishName != languageName) {
        if (UIF::IUIFTextProvider* image = findStemImage(m_englishArchive, stem)) {
            return image;
        }
    }
    return bsfNotFoundPage(name);
}

UIF::CUIFValueModel* CUIBitmapStreamFactory::getParameterModel(const std::string& parameterName)
{
    const std::int32_t id = PARI::CParamInfo::getId(parameterName.c_str());
    if (id < 0) {
        return nullptr;
    }
    if (s_bsfParameters == nullptr) {
        s_bsfParameters = new UICI::CUIParameters();
    }
    return s_bsfParameters->getParamAdapter(static_cast<std::uint16_t>(id));
}

void CUIBitmapStreamFactory::runScript(const std::string& path)
{
    auto* executer = new CMDI::CCmdExecuter(nullptr);
    if (executer->loadScriptFile(path)) {
        executer->execute(nullptr, true);
    } else {
        executer->terminate();
    }
}

void CUIBitmapStreamFactory::setLanguage(const std::string& displayName)
{
    if (displayName == m_currentLanguage) {
        return;
    }
    // A new name that reads the same pictures (a machine that starts with no language chosen
    // reads the English ones, as before) leaves the decoded pictures and the screen as they are.
    const bool picturesChange = bsfPictureLanguage(displayName) != bsfPictureLanguage(m_currentLanguage);
    m_currentLanguage = displayName;
    m_languageArchive = ContainerPtr();
    m_englishArchive = ContainerPtr();
    if (picturesChange) {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
    }
    PARI::ParameterPtr request(
        new PARI::CParameter(kCurrentLanguage, PARI::VariantPtr(new PARI::CVariant(displayName))));
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(request));
}

const CUIBitmapStreamFactory::TextTable& CUIBitmapStreamFactory::textTable(const std::string& language)
{
    const auto known = m_textTables.find(language);
    if (known != m_textTables.end()) {
        return known->second;
    }
    TextTable& table = m_textTables[language];
    // A language without an archive or a table shows the English texts; that is asked once. The
    // current language's archive is the one open for its help pages; another language's (its
    // own name in the language list) is opened for its table alone.
    const std::string archiveName = languageArchiveName(language);
    ContainerPtr other;
    ContainerPtr& archive = archiveName == languageArchiveName(m_currentLanguage) ? m_languageArchive : other;
    if (!openArchive(archive, archiveName)) {
        g_trace.line(TCSI::kTraceError, "CUIBitmapStreamFactory no archive for the texts of " + language);
        return table;
    }
    ReaderPtr reader = archive->openMember(kTextTable);
    if (!bsfIsGood(reader)) {
        g_trace.line(TCSI::kTraceError, "CUIBitmapStreamFactory no text table in " + archiveName);
        return table;
    }
    std::unique_ptr<UIF::IUIFTextProvider> whole(readPage(*reader, kTextTable));
    const char* bytes = whole != nullptr ? whole->getText() : nullptr;
    const std::string text = bytes != nullptr ? bytes : "";
    // Lines without a tab, or with an empty side, are left out: the rest of the table still holds.
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + begin, end - begin);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos && tab > 0 && tab + 1 < line.size()) {
            table.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
        }
        begin = end + 1;
    }
    return table;
}

const char* CUIBitmapStreamFactory::translate(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return text;
    }
    const std::string language = bsfPictureLanguage(m_currentLanguage);
    if (language == "english") {
        return text;
    }
    const TextTable& table = textTable(language);
    const auto found = table.find(text);
    return found != table.end() ? found->second.c_str() : text;
}

std::string CUIBitmapStreamFactory::ownName(const std::string& displayName)
{
    const std::string language = bsfPictureLanguage(displayName);
    if (language == "english" || displayName.empty()) {
        return displayName;
    }
    const TextTable& table = textTable(language);
    const auto found = table.find(displayName);
    return found != table.end() ? found->second : displayName;
}

const char* CUIBitmapStreamFactory::languageText(const char* text)
{
    return s_bsfInstalled != nullptr ? s_bsfInstalled->translate(text) : text;
}

void CUIBitmapStreamFactory::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    registerParameter(kCurrentLanguage, true);
    registerParameter(kGuiStyle, true);
    UICI::IUIBehavior::initialize(handle);
}

void CUIBitmapStreamFactory::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    registerParameter(kCurrentLanguage, false);
    UICI::IUIBehavior::deInitialize(handle);
}

bool CUIBitmapStreamFactory::startOnThread(FwThread* thread)
{
    return getThingContainer()->startOnThread(thread);
}

void CUIBitmapStreamFactory::start()
{
    getThingContainer()->start();
}

void CUIBitmapStreamFactory::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    if (parameter->getId() == kCurrentLanguage) {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (!value.isNull() && value->isString()) {
            setLanguage(value->getString());
        }
    } else if (parameter->getId() == kGuiStyle) {
        std::int32_t style = 0;
        if (readParameterLong(parameter, style)) {
            takeStyle(style);
        }
    }
}

void CUIBitmapStreamFactory::takeStyle(std::int32_t style)
{
    const std::int32_t skin = CUISkins::skinOfStyle(style);
    m_skinArchive = SERI::IFileContainer::CFactory::instance().openContainer(CUISkins::skinArchiveName(skin));
    // The wallpaper model reloads its own picture; without it the screens' pictures are read anew.
    if (!m_firstStyleNotification && !CUISkins::hasBackgroundImageModel()) {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
    }
    m_firstStyleNotification = false;
}

} // namespace UICUtil

// NOTE 1: one slot for the language archive served both lookups, but with the language "Undefined"
// they name different archives: the pictures the English one, the help pages
// "ui_language_undefined.zip" (then English). Whichever asked first filled the slot, and the other
// then searched the wrong archive: the help pages of the initial setup came from the English
// archive, or the pictures from the undefined one. The pictures of that language take the English
// archive's slot, which holds that archive in any order of the requests.
