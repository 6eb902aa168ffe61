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
#include "ui/UIF/CUIFDefaultPresentationModel.h"
#include "ui/UIF/CUIFValueModel.h"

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

// The installed skins, sorted by number; the value is the position of the current style's skin.
// Selecting a position asks for the style with that skin. Filled once, when first asked.
class CUISkins::CModelThemes : public UIF::CUIFValueModel,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    class CThemePresentationModel;

    CModelThemes();
    ~CModelThemes() override;

    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // The position of the current skin; without one listed, the skin number itself (-1 without a
    // style value).
    float getValue() override;
    void setValue(float value) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Lists the working folder's skin archives while the list is empty.
    void scanThemes();
    std::size_t getEntryCount() const { return m_themes.size(); }

private:
    std::vector<CThemePresentationModel*> m_themes;
};

// One skin: its number as text and its preview ("wallpapertexturesmall01.png", else
// "skin_preview.png").
class CUISkins::CModelThemes::CThemePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    CThemePresentationModel(const std::string& fileName, std::int32_t number);
    ~CThemePresentationModel() override;

    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;

    const std::string& getFileName() const { return m_fileName; }
    std::int32_t getNumber() const { return m_number; }

private:
    std::string m_fileName;
    std::int32_t m_number;
    UIF::IUIFTextProvider* m_text = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_bitmap = nullptr;
};

// The wallpaper textures of the current skin, sorted by number; rebuilt at every style change.
class CUISkins::CModelTextures : public UIF::CUIFValueModel,
                                 public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    class CTexturePresentationModel;

    CModelTextures();
    ~CModelTextures() override;

    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    float getValue() override;
    void setValue(float value) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Lists the current skin's textures while the list is empty and the style has a value.
    void scanTextures();
    std::size_t getEntryCount() const { return m_textures.size(); }

private:
    void clearTextures();

    std::vector<CTexturePresentationModel*> m_textures;
};

// One texture: its number as text and its thumbnail.
class CUISkins::CModelTextures::CTexturePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    CTexturePresentationModel(const std::string& archiveName, std::int32_t number);
    ~CTexturePresentationModel() override;

    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;

    const std::string& getArchiveName() const { return m_archiveName; }
    std::int32_t getNumber() const { return m_number; }

private:
    std::string m_archiveName;
    std::int32_t m_number;
    UIF::IUIFTextProvider* m_text = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_bitmap = nullptr;
};

// The current wallpaper: made on demand, dropped at every style change. A widget bound to it
// shows the wallpaper as its first picture while its look carries a second one.
class CUISkins::CBackgroundImagePresentationModel : public UIF::CUIFDefaultPresentationModel,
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
