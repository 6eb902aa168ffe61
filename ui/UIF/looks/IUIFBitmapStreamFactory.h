#pragma once
// The source of the named pictures of the skin and of help pages: the loadable bitmap providers
// read their pictures through it. One instance is installed for the process; it is not counted.
// Thread: UI thread. The installer owns the instance; setInstance does not take it.
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <string>

namespace UIF {

class CUIFValueModel;
class CUIFPresentationModel;
class IUIFTextProvider;

class IUIFBitmapStreamFactory {
public:
    virtual ~IUIFBitmapStreamFactory();

    // New models; the caller owns them.
    virtual CUIFValueModel* createLanguageModel() = 0;
    virtual CUIFValueModel* createThemeModel() = 0;
    virtual CUIFValueModel* createTextureModel() = 0;
    virtual CUIFPresentationModel* getBackgroundImageModel();
    // The caller owns the result; null when there is no such page.
    virtual IUIFTextProvider* createHelpPage(const std::string& name);
    virtual CUIFValueModel* getParameterModel(const std::string& parameterName);
    // A tagged placeholder image for a picture that cannot be read, and its size; the factory
    // keeps the bytes alive.
    virtual const char* getMissingBitmap(const std::string& name, int& size) = 0;
    // A new reader of the picture (the caller deletes it), or null when there is none.
    virtual CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) = 0;
    virtual bool bitmapExists(const std::string& name) = 0;
    virtual void runScript(const std::string& path);
    virtual void setLanguage(const std::string& displayName) = 0;

    // The installed factory, or null.
    static IUIFBitmapStreamFactory* getInstance();
    static void setInstance(IUIFBitmapStreamFactory* factory);

protected:
    IUIFBitmapStreamFactory() = default;
    IUIFBitmapStreamFactory(const IUIFBitmapStreamFactory&) = default;
    IUIFBitmapStreamFactory& operator=(const IUIFBitmapStreamFactory&) = default;
};

} // namespace UIF
