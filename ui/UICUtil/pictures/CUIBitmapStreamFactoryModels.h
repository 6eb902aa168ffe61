#pragma once
// The models of the bitmap stream factory: the list of installed languages, which selects the
// current language, and a model that shows the picture named after a parameter's value.
// Thread: the UI thread only.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFLoadableBitmapProvider;
class CUIFStreamedBitmapProvider;
class IUIFTextProvider;
} // namespace UIF

namespace UICUtil {

// The installed languages, one entry per "ui_language_<name>.zip" in the working folder (in the
// folder's order), as a value model whose value is the index of the current language. Setting a
// value within the list sets the factory's language. The caller of createLanguageModel owns it.
class CUIBitmapStreamFactory::CModelLanguages : public UIF::CUIFValueModel {
public:
    class CLanguagePresentationModel;

    // The factory must outlive the model.
    explicit CModelLanguages(CUIBitmapStreamFactory* factory);
    ~CModelLanguages() override;

    // Both fill the list when it is empty.
    float getMaximum() override;
    float getValue() override;
    float getMinimum() override { return 0.0f; }
    // The entry at the index (truncated); null outside the list. Does not fill the list.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Stores the index and notifies; within the list, the entry's language becomes current.
    void setValue(float value) override;

    // Fills the list from the working folder while it is empty.
    void loadLanguages();
    std::size_t getEntryCount() const { return m_entries.size(); }

private:
    CUIBitmapStreamFactory* m_factory;
    std::int32_t m_selected = -1;
    std::vector<CLanguagePresentationModel*> m_entries;
};

// One installed language: its display name (English, as the language setting stores it), the
// name it shows (the language's own) and its pictures "languagenormal.png" and
// "languagepressed.png" (shown while selected) from its archive.
class CUIBitmapStreamFactory::CModelLanguages::CLanguagePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    CLanguagePresentationModel(const std::string& displayName, const std::string& shownName,
                               const std::string& archiveName);
    ~CLanguagePresentationModel() override;

    // A copy of the shown name, made once.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The pressed picture while selected, else the normal one; null while the member is missing
    // (asked again at the next call).
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    const std::string& getDisplayName() const { return m_displayName; }
    const std::string& getArchiveName() const { return m_archiveName; }

private:
    UIF::CUIFStreamedBitmapProvider* loadPicture(const char* member);

    std::string m_displayName;
    std::string m_shownName;
    std::string m_archiveName;
    UIF::IUIFTextProvider* m_text = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_normal = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_pressed = nullptr;
};

// Shows the picture <bitmap base name><value> of a parameter's value (or of a value model's
// text), active while no such picture exists, visible while there is a value; its help page is
// <help base name><value>. Every change of the value drops what it has made and notifies.
class CUIBitmapStreamFactory::CModelParamToBitmap
    : public UIF::CUIFPresentationModel,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public UIF::CUIFModelCB {
public:
    // Follows the parameter; the help base name is the bitmap base name when null.
    CModelParamToBitmap(std::int32_t parameterId, const std::string& bitmapBaseName, const char* helpBaseName);
    // Follows the value model (one reference held, observed).
    CModelParamToBitmap(UIF::CUIFValueModel* valueModel, const std::string& bitmapBaseName, const char* helpBaseName);
    ~CModelParamToBitmap() override;

    UIF::IUIFTextProvider* getTextProvider() override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    const char* getHelpPage() override;
    bool isActive() override;
    bool isVisible() override;
    bool isSelected() override;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void modelChanged() override;

private:
    void forget();

    std::string m_bitmapBaseName;
    std::string m_helpPage;
    std::string m_helpBaseName;
    std::int32_t m_parameterId = -1;
    UIF::CUIFLoadableBitmapProvider* m_bitmap = nullptr;
    UIF::CUIFValueModel* m_valueModel = nullptr;
    UIF::IUIFTextProvider* m_text = nullptr;
};

} // namespace UICUtil
