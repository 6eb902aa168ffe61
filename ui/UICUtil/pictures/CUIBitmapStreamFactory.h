#pragma once
// The one source of the UI's pictures and help pages: named images are sought in the skin,
// graphics and language archives and as loose files on the memory stick; help pages in the
// language archives, the service script archive and on the memory stick. It follows the current
// language (KVD_CURRENT_LANGUAGE), which selects the language archive, and the GUI style
// (KVD_GUI_STYLE), which selects the skin archive. It also makes the list models of the installed
// languages, skins and wallpaper textures, and hands out the parameter models of the help pages.
//
// Archives (names relative to the working folder): "ui_graphics.zip", opened at the first picture
// request and kept; "ui_language_<language>.zip" and "ui_language_english.zip", opened when a
// request needs them and kept until the language changes; "ui_skin_<n>.zip", replaced at every
// style notification. An archive that does not open is tried again at the next request.
//
// Life: one factory for the process (a second is a fatal error); it installs itself as the
// bitmap stream factory and uninstalls itself when it goes. The main application makes it and
// hangs it into its thing tree.
// Thread: the UI thread only; its parameter receiver is bound to the thread that made it.
#include "framework/MMU/CGenericRcPtr.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace UICUtil {

class CUIBitmapStreamFactory : public UIF::IUIFBitmapStreamFactory,
                               public UICI::IUIBehavior,
                               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CModelLanguages;
    class CModelParamToBitmap;

    // The byte stream of one image: an archive member or a file. The size is measured once, at
    // construction; a reader that is missing or not in order gives size 0 and reads nothing.
    // Made with new and owned by whoever receives it (a bitmap provider deletes it after decoding).
    class CStreamReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        using ReaderPtr = MMU::CGenericRcPtr<FSAI::IReader>;

        // type: "png", "bmp" or "gif".
        CStreamReader(const ReaderPtr& reader, const std::string& type);

        std::uint32_t getSize() override;
        const char* getType() override;
        bool read(void* buffer, std::uint32_t count) override;

    private:
        ReaderPtr m_reader;
        std::int32_t m_size = 0;
        std::string m_type;
    };

    // KVD_CURRENT_LANGUAGE (a string) and KVD_GUI_STYLE (skin x 100 + texture).
    static constexpr std::uint16_t kCurrentLanguage = 138;
    static constexpr std::uint16_t kGuiStyle = 335;
    // The placeholder image's bytes: the tag "png" and the PNG file.
    static constexpr int kMissingImageSize = 416;
    // A help page is read whole; a larger one is refused (the "not found" page).
    static constexpr std::int32_t kMaxHelpPageBytes = 1 << 20;
    // The folder of the loose pictures and pages on the memory stick.
    static constexpr const char* kLooseFolder = "PC_CARD\\AppData\\";
    static constexpr const char* kLanguagePrefix = "ui_language_";
    static constexpr const char* kGraphicsArchive = "ui_graphics.zip";
    static constexpr const char* kServiceScriptArchive = "servicescriptsstandard.zip";

    // A second factory stops the program.
    CUIBitmapStreamFactory();
    // Lets the archives and the parameter service go and uninstalls the factory.
    ~CUIBitmapStreamFactory() override;

    // UIF::IUIFBitmapStreamFactory.
    UIF::CUIFValueModel* createLanguageModel() override;
    UIF::CUIFValueModel* createThemeModel() override;
    UIF::CUIFValueModel* createTextureModel() override;
    // The shared wallpaper model (CUISkins), made on the first call.
    UIF::CUIFPresentationModel* getBackgroundImageModel() override;
    // A page for the help panel (the caller takes the first reference); the "not found" page when
    // the page is nowhere; null for an empty name.
    UIF::IUIFTextProvider* createHelpPage(const std::string& name) override;
    // The value model of the parameter of that dictionary name, or null.
    UIF::CUIFValueModel* getParameterModel(const std::string& parameterName) override;
    // Traces a warning and answers the built-in placeholder (constant data, size 416).
    const char* getMissingBitmap(const std::string& name, int& size) override;
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) override;
    bool bitmapExists(const std::string& name) override;
    // Runs the command script file on this thread; nothing is reported back.
    void runScript(const std::string& path) override;
    // A new name (compared exactly) empties the language archives, unloads every loadable picture
    // when the pictures' language changes with it ("Undefined" reads the English pictures) and asks
    // for the change of KVD_CURRENT_LANGUAGE.
    void setLanguage(const std::string& displayName) override;

    // UICI::IUIBehavior: the steps go to the children; initialize first subscribes to the
    // language and the style, deInitialize first leaves the language.
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool startOnThread(FwThread* thread) override;
    void start() override;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // The text as the current language writes it: the translation that the language archive's text
    // table (the member kTextTable, lines "<English>\t<translation>") gives, else the text itself
    // (English, no language chosen yet, or a text that the table lacks). A language's table is
    // read at the first text asked for in it and kept for the factory's life, so an answer stays
    // valid after the language changes again. Null stays null.
    const char* translate(const char* text);
    // The installed factory's translation, or the text itself while no factory is installed.
    static const char* languageText(const char* text);
    // The language's name as the language itself writes it (its own table's text of the English
    // name, "German" -> "Deutsch"), whatever language is current; the name itself for English or a
    // language whose table lacks it.
    std::string ownName(const std::string& displayName);
    static constexpr const char* kTextTable = "texts.txt";

    const std::string& getCurrentLanguage() const { return m_currentLanguage; }
    // Whether a skin archive is open (a style notification named an existing one).
    bool hasSkinArchive() const { return m_skinArchive.get() != nullptr; }

private:
    using ContainerPtr = SERI::IFileContainer::ContainerPtr;
    using ReaderPtr = SERI::IFileContainer::ReaderPtr;

    // The names of the language archive and the English one for the language (lower-cased).
    static std::string languageArchiveName(const std::string& language);
    // Opens the archive into the slot unless it is open; whether it is open now.
    static bool openArchive(ContainerPtr& archive, const std::string& name);
    // The first of name + ".png", ".bmp", ".gif" that the archive has, as a stream; or null.
    static CStreamReader* searchArchive(const ContainerPtr& archive, const std::string& name);
    // The image page of the first of stem + ".png", ".gif", ".bmp" that the archive has; or null.
    static UIF::IUIFTextProvider* findStemImage(const ContainerPtr& archive, const std::string& stem);
    // The reader's whole content as a page; null (traced) when it exceeds the bound or cannot be
    // measured.
    static UIF::IUIFTextProvider* readPage(FSAI::IReader& reader, const std::string& name);
    void takeStyle(std::int32_t style);
    using TextTable = std::unordered_map<std::string, std::string>;
    // The text table of the language (lower-cased), read from its archive the first time.
    const TextTable& textTable(const std::string& language);

    std::string m_currentLanguage = "English";
    ContainerPtr m_graphicsArchive;
    ContainerPtr m_englishArchive;
    ContainerPtr m_languageArchive;
    ContainerPtr m_skinArchive;
    // One factory per process, so this is the process's first-style flag.
    bool m_firstStyleNotification = true;
    // The text tables read so far, by lower-cased language.
    std::map<std::string, TextTable> m_textTables;
};

} // namespace UICUtil
