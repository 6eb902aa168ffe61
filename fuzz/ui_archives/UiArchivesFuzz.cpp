// Fuzz target: the UI's picture and help archives from outside (the working folder, refreshed from
// the memory stick): a language archive and a skin archive are read through the bitmap stream
// factory (CUIBitmapStreamFactory) on a framework thread, as the UI thread reads them. Every member
// is looked up as a picture (plain and with "language::"), as a help page and as the page of its
// stem; the language list, the skin and texture lists and the wallpaper decode the pictures they
// name, and every loadable picture of a member is decoded. Every member's name is translated
// through the language's text table (the member "texts.txt" of the language archive, read at the
// first text), and a translation stays readable after the language has changed away and back.
//
// Input: a 32-bit little-endian length n, then n bytes of "ui_language_fuzz.zip", then the rest
// as "ui_skin_7.zip" (the style 701 selects skin 7, texture 1). A shorter input is the language
// archive alone.
//
// Checks: no sanitizer report and no assertion; every stream reads no more than its measured size;
// a help page is never longer than the page bound plus the text around a picture's name; a
// translation is a text (never null for a text), no longer than the table.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/pictures/CUISkins.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUaLanguageArchive = "ui_language_fuzz.zip";
constexpr const char* kUaSkinArchive = "ui_skin_7.zip";
constexpr std::int32_t kUaStyle = 701;
// Members looked at per archive; a directory may list many more.
constexpr std::size_t kUaMaxMembers = 48;

std::string g_uaRoot;
FwThread* g_uaThread = nullptr;
UICUtil::CUIBitmapStreamFactory* g_uaFactory = nullptr;

void uaReadStream(UIF::CUIFStreamedBitmapProvider::IStreamReader* stream)
{
    if (stream == nullptr) {
        return;
    }
    const std::uint32_t size = stream->getSize();
    std::vector<char> buffer(4096);
    std::uint32_t taken = 0;
    while (taken < size) {
        const std::uint32_t piece = std::min<std::uint32_t>(size - taken, static_cast<std::uint32_t>(buffer.size()));
        if (!stream->read(buffer.data(), piece)) {
            break;
        }
        taken += piece;
    }
    if (stream->read(buffer.data(), 1) && taken >= size) {
        kvdfuzz::reportFinding("a stream reads beyond its measured size of " + std::to_string(size));
    }
    delete stream;
}

void uaReadPage(const std::string& name)
{
    UIF::IUIFTextProvider* page = g_uaFactory->createHelpPage(name);
    if (page == nullptr) {
        return;
    }
    page->addRef();
    if (const char* text = page->getText()) {
        const std::size_t bound = UICUtil::CUIBitmapStreamFactory::kMaxHelpPageBytes + name.size() + 64;
        if (::strnlen(text, bound + 1) > bound) {
            kvdfuzz::reportFinding("a help page beyond the bound", name);
        }
    }
    page->release();
}

// The members of the archive, at most kUaMaxMembers.
std::vector<std::string> uaMembers(const char* archiveName)
{
    std::vector<std::string> members;
    SERI::IFileContainer::ContainerPtr archive = SERI::IFileContainer::CFactory::instance().openContainer(archiveName);
    if (archive.get() != nullptr) {
        archive->getMembers(members);
    }
    if (members.size() > kUaMaxMembers) {
        members.resize(kUaMaxMembers);
    }
    return members;
}

// Every entry's text and picture (the pressed one too), then the list goes.
void uaWalkList(UIF::CUIFValueModel* list)
{
    list->addRef();
    const float maximum = list->getMaximum();
    list->getValue();
    for (float i = 0.0f; i <= maximum && i < static_cast<float>(kUaMaxMembers); i += 1.0f) {
        UIF::CUIFPresentationModel* entry = list->entryForValue(i);
        if (entry == nullptr) {
            continue;
        }
        entry->getTextProvider();
        if (UIF::IUIFBitmapProvider* picture = entry->getBitmapProvider()) {
            picture->getBitmap();
        }
        entry->setSelected(true);
        if (UIF::IUIFBitmapProvider* picture = entry->getBitmapProvider()) {
            picture->getBitmap();
        }
    }
    list->release();
}

void uaLookUp()
{
    std::vector<std::string> names = uaMembers(kUaLanguageArchive);
    for (const std::string& member : uaMembers(kUaSkinArchive)) {
        names.push_back(member);
    }
    names.insert(names.end(), {"", "language::", "languagenormal", "a.png", "ab"});
    for (const std::string& name : names) {
        const std::string::size_type dot = name.rfind('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        uaReadStream(g_uaFactory->openBitmapStream(stem));
        uaReadStream(g_uaFactory->openBitmapStream("language::" + stem));
        uaReadPage(name);
        uaReadPage(stem + ".htm");
        UIF::CUIFLoadableBitmapProvider* picture = UIF::CUIFLoadableBitmapProvider::getProvider(stem.c_str());
        picture->addRef();
        picture->getBitmap();
        picture->release();
    }
    const char* kept = nullptr;
    for (const std::string& name : names) {
        const char* translated = g_uaFactory->translate(name.c_str());
        if (translated == nullptr ||
            std::strlen(translated) > static_cast<std::size_t>(UICUtil::CUIBitmapStreamFactory::kMaxHelpPageBytes)) {
            std::abort();
        }
        kept = translated;
    }
    g_uaFactory->setLanguage("English");
    g_uaFactory->setLanguage("Fuzz");
    const auto bound = static_cast<std::size_t>(UICUtil::CUIBitmapStreamFactory::kMaxHelpPageBytes);
    if (kept != nullptr && std::strlen(kept) > bound) {
        std::abort();
    }
    uaWalkList(g_uaFactory->createLanguageModel());
    uaWalkList(g_uaFactory->createThemeModel());
    uaWalkList(g_uaFactory->createTextureModel());
    if (UIF::IUIFBitmapProvider* wallpaper = g_uaFactory->getBackgroundImageModel()->getBitmapProvider()) {
        wallpaper->getBitmap();
    }
    UIF::CUIFLoadableBitmapProvider::unloadAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_uaRoot = kvdfuzz::installMachineRoot();
    kvdfuzz::startFramework();
    static PLA::CZIPFileHandler zips;
    g_uaThread = kvdfuzz::makeWorkingThread("UI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t languageSize = size;
    const std::uint8_t* language = data;
    if (size >= 4) {
        const std::uint32_t length = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                                     (static_cast<std::uint32_t>(data[2]) << 16) |
                                     (static_cast<std::uint32_t>(data[3]) << 24);
        language = data + 4;
        languageSize = std::min<std::size_t>(length, size - 4);
    }
    kvdfuzz::writeInputFile(g_uaRoot + "/work/" + kUaLanguageArchive, language, languageSize);
    kvdfuzz::writeInputFile(g_uaRoot + "/work/" + kUaSkinArchive, language + languageSize,
                            static_cast<std::size_t>(data + size - (language + languageSize)));
    // The archives are read afresh for each input.
    SERI::IFileContainer::CFactory::instance().release("");

    kvdfuzz::runOn(g_uaThread, [] {
        g_uaFactory = new UICUtil::CUIBitmapStreamFactory();
        g_uaFactory->initialize(UICI::CUIConfirmationTokenHandle());
        g_uaFactory->setLanguage("Fuzz");
        PARI::ParameterPtr style(new PARI::CParameter(UICUtil::CUIBitmapStreamFactory::kGuiStyle));
        style->setTempValue(PARI::VariantPtr(new PARI::CVariant(kUaStyle)));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(style));
    });
    kvdfuzz::drain(g_uaThread);
    kvdfuzz::runOn(g_uaThread, [] {
        uaLookUp();
        g_uaFactory->terminate();
        delete g_uaFactory;
        g_uaFactory = nullptr;
    });
    return 0;
}
