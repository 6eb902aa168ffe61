#pragma once
// Skins and wallpapers. A skin is an archive "ui_skin_<n>.zip" in the working folder holding the
// screens' pictures, a preview and wallpaper textures ("wallpapertexture<tt>.png", thumbnails
// "wallpapertexturesmall<tt>.png"). The choice is KVD_GUI_STYLE = skin x 100 + texture, read from
// the last delivered value of the parameter. The list models let a settings screen choose a skin
// or a texture (the choice is a change request of the style); the background model shows the
// current wallpaper behind the widgets bound to it.
// Thread: the UI thread only; the receivers are bound to the thread that made the models.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFStreamedBitmapProvider;
class IUIFTextProvider;
} // namespace UIF

namespace UICUtil {

class CUISkins {
public:
    class CSkinChoiceModel;
    class CModelThemes;
    class CModelTextures;
    class CBackgroundImagePresentationModel;

    // KVD_GUI_STYLE.
    static constexpr std::uint16_t kGuiStyle = 335;

    // style / 100 and style % 100; a result of 0 or less becomes 1.
    static std::int32_t skinOfStyle(std::int32_t style);
    static std::int32_t textureOfStyle(std::int32_t style);
    // The current style with the skin (texture) replaced; 1 while the style has no value.
    static std::int32_t styleWithSkin(std::int32_t skin);
    static std::int32_t styleWithTexture(std::int32_t texture);
    // The current style; false while the parameter has no delivered value.
    static bool currentStyle(std::int32_t& style);
    // "ui_skin_<skin>.zip".
    static std::string skinArchiveName(std::int32_t skin);

    // The one background model, made (and held) on the first call.
    static CBackgroundImagePresentationModel* getBackgroundImageModel();
    static bool hasBackgroundImageModel();
    // Lets the held background model go (when the UI ends); widgets that hold it keep it.
    static void releaseBackgroundImageModel();

    // A bitmap provider (one reference for the caller) over the PNG member "archive|member", white
    // transparent; null when the member does not open or does not decode.
    static UIF::CUIFStreamedBitmapProvider* loadMemberPicture(const std::string& path);
};

// What the skin list and the texture list share: entries with a number, a text of the number and a
// picture, sorted by number; the value is the position of the entry whose number the current style
// names (without one listed, the number itself; -1 without a style value). Selecting a position asks
// for the style with that entry's number.
class CUISkins::CSkinChoiceModel : public UIF::CUIFValueModel,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                   public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    class CEntry;

    ~CSkinChoiceModel() override;

    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    float getValue() override;
    void setValue(float value) override;

    std::size_t getEntryCount() const { return m_entries.size(); }

protected:
    CSkinChoiceModel();

    // Fills the entries while they are empty.
    virtual void scanEntries() = 0;
    // The entry number (skin or texture) that the style names.
    virtual std::int32_t numberOfStyle(std::int32_t style) const = 0;
    // The current style with the entry number in place of its own.
    virtual std::int32_t styleWithNumber(std::int32_t number) const = 0;

    bool hasEntries() const { return !m_entries.empty(); }
    // Takes a reference to the entry.
    void addEntry(CEntry* entry);
    // Sorts by number, keeping the order of equal numbers; assertionLine marks the check that no
    // entry is null.
    void sortEntries(int assertionLine);
    void clearEntries();

private:
    std::vector<CEntry*> m_entries;
};

// One entry of a skin choice list: its number, its number as text and its picture (one reference
// each, held from the first call).
class CUISkins::CSkinChoiceModel::CEntry : public UIF::CUIFDefaultPresentationModel {
public:
    ~CEntry() override;

    UIF::IUIFTextProvider* getTextProvider() override;

    std::int32_t getNumber() const { return m_number; }

protected:
    explicit CEntry(std::int32_t number) : m_number(number) {}

    UIF::CUIFStreamedBitmapProvider* m_bitmap = nullptr;

private:
    std::int32_t m_number;
    UIF::IUIFTextProvider* m_text = nullptr;
};

// The installed skins, sorted by number; the value is the position of the current style's skin.
// Selecting a position asks for the style with that skin. Filled once, when first asked.
class CUISkins::CModelThemes : public CSkinChoiceModel {
public:
    class CThemePresentationModel;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Lists the working folder's skin archives while the list is empty.
    void scanThemes();

private:
    void scanEntries() override { scanThemes(); }
    std::int32_t numberOfStyle(std::int32_t style) const override { return skinOfStyle(style); }
    std::int32_t styleWithNumber(std::int32_t number) const override { return styleWithSkin(number); }
};

// One skin: its number as text and its preview ("wallpapertexturesmall01.png", else
// "skin_preview.png").
class CUISkins::CModelThemes::CThemePresentationModel : public CSkinChoiceModel::CEntry {
public:
    CThemePresentationModel(const std::string& fileName, std::int32_t number);

    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

// The wallpaper textures of the current skin, sorted by number; rebuilt at every style change.
class CUISkins::CModelTextures : public CSkinChoiceModel {
public:
    class CTexturePresentationModel;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Lists the current skin's textures while the list is empty and the style has a value.
    void scanTextures();

private:
    void scanEntries() override { scanTextures(); }
    std::int32_t numberOfStyle(std::int32_t style) const override { return textureOfStyle(style); }
    std::int32_t styleWithNumber(std::int32_t number) const override { return styleWithTexture(number); }
};

// One texture: its number as text and its thumbnail.
class CUISkins::CModelTextures::CTexturePresentationModel : public CSkinChoiceModel::CEntry {
public:
    CTexturePresentationModel(const std::string& archiveName, std::int32_t number);

    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    const std::string& getArchiveName() const { return m_archiveName; }

private:
    std::string m_archiveName;
};

// The current wallpaper: made on demand, dropped at every style change. A widget bound to it
// shows the wallpaper as its first picture while its look carries a second one.
class CUISkins::CBackgroundImagePresentationModel
    : public UIF::CUIFDefaultPresentationModel,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    CBackgroundImagePresentationModel();
    ~CBackgroundImagePresentationModel() override;

    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    void prepareWidget(UIF::CUIFWidget* widget) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    UIF::CUIFStreamedBitmapProvider* m_bitmap = nullptr;
};

} // namespace UICUtil
