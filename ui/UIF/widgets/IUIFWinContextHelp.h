#pragma once
// The context-help window: a screen whose help panel shows the page of the widget the user
// touches. It carries the two models that connect it to its dialog: the help model names the page
// for the help panel bound to it, and the value model selects the view that shows the panel.
// The concrete window gives its root thing through getWindow.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"

#include <string>

class GkThing;

namespace UIF {

class CUIFDefaultValueModel;
class CUIFLoadableBitmapProvider;
class IUIFBitmapProvider;
class IUIFTextProvider;

class IUIFWinContextHelp {
public:
    // The help page of a help panel bound to it: the panel loads that page whenever it is shown.
    class CModelHelp : public CUIFDefaultPresentationModel {
    public:
        CModelHelp() = default;
        ~CModelHelp() override;

        void setPageName(const char* name);
        const std::string& getPageName() const { return m_pageName; }
        // A new provider with a copy of the page name (the caller takes the reference), or null
        // while no page is named.
        IUIFTextProvider* getTextProvider() override;
        // A loadable picture of the page name of the first call, kept from then on.
        IUIFBitmapProvider* getBitmapProvider() override;

    private:
        std::string m_pageName;
        bool m_named = false;
        CUIFLoadableBitmapProvider* m_bitmapProvider = nullptr;
    };

    IUIFWinContextHelp();
    virtual ~IUIFWinContextHelp();
    IUIFWinContextHelp(const IUIFWinContextHelp&) = delete;
    IUIFWinContextHelp& operator=(const IUIFWinContextHelp&) = delete;

    // The window's root, which the dialog shows.
    virtual GkThing* getWindow() = 0;

    // Names the page for the help panel and selects the view that shows it (value 1).
    void showPage(const char* name);
    CModelHelp* getHelpModel() const { return m_helpModel; }
    CUIFDefaultValueModel* getValueModel() const { return m_valueModel; }

private:
    CModelHelp* m_helpModel;
    CUIFDefaultValueModel* m_valueModel;
};

} // namespace UIF
