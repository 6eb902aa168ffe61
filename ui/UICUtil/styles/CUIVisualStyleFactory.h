#pragma once
// Gives every screen one of two looks without the screens knowing which: it builds the style sets
// "0" (plain) and "1" (with a wallpaper) and, on each change of KVD_GUI_STYLE, loads the selected
// wallpaper from "ui_wallpapers.zip", installs the matching set as the widgets' style hook and has
// the whole screen repaint. Until the first change no set is installed.
// Thread: UI thread (made, notified and deleted there). Owns its style sets and holds one
// reference on its wallpaper provider; the main application owns the factory.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace SERI {
class IFileContainer;
}

namespace UIF {
class CUIFStreamedBitmapProvider;
class CUIFVisualStyleSet;
} // namespace UIF

namespace UICUtil {

class CUIVisualStyleFactory : public UICI::IUIWinAdapter,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    class CModelStyles;

    // KVD_GUI_STYLE: skin x 100 + texture; the texture part numbers the wallpaper.
    static constexpr std::uint16_t kGuiStyle = 335;
    static constexpr std::int32_t kSkinFactor = 100;
    static constexpr const char* kWallpaperArchive = "ui_wallpapers.zip";
    // The wallpapers' thumbnails; the wallpaper of "<base>_.png" is "<base>.gif" or "<base>.png".
    static constexpr const char* kThumbnailPattern = "*_.png";
    static constexpr const char* kPlainSet = "0";
    static constexpr const char* kWallpaperSet = "1";

    // Makes the wallpaper provider and both style sets and follows KVD_GUI_STYLE.
    CUIVisualStyleFactory();
    // Removes the style hook before the sets go.
    ~CUIVisualStyleFactory() override;

    // The factory has no window: closing it is a programming error (assertion).
    void close() override;
    // Runs the style change.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    UIF::CUIFStreamedBitmapProvider* getWallpaper() const { return m_wallpaper; }

    // The wallpaper number of a KVD_GUI_STYLE value (its texture part; negative for a negative value).
    static std::int32_t wallpaperIndex(std::int32_t guiStyle) { return guiStyle % kSkinFactor; }

private:
    void buildStyleSets();
    void changeStyle();
    // Loads the wallpaper of the thumbnail from the archive; false when none was loaded.
    bool loadWallpaper(SERI::IFileContainer& archive, const std::string& thumbnail);
    void install(const std::string& key);

    std::map<std::string, std::unique_ptr<UIF::CUIFVisualStyleSet>> m_styleSets;
    UIF::CUIFStreamedBitmapProvider* m_wallpaper;
};

// The list of wallpapers: the thumbnails of "ui_wallpapers.zip" as the file-container model lists
// them. Its value is the wallpaper number of KVD_GUI_STYLE; setting it asks for a change of the
// texture part and keeps the skin part. Every KVD_GUI_STYLE notification notifies the observers.
// Thread: UI thread. Counted (small-object pool).
class CUIVisualStyleFactory::CModelStyles : public CUIModelFileContainer,
                                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CModelStyles();
    ~CModelStyles() override;

    // The wallpaper number of the last delivered KVD_GUI_STYLE, or -1 when there is none.
    float getValue() override;
    // Sends skin x 100 + (int)value for KVD_GUI_STYLE, the skin part taken from the last delivered
    // value; a value outside 0 to 99 would change the skin and is refused (Warning trace).
    void setValue(float value) override;
    // The thumbnail at the value's index; empty when there is none.
    std::string getSelectedEntryName();

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    // Brings the file-container selection to the parameter's value and notifies the observers.
    void followParameter();
};

} // namespace UICUtil
