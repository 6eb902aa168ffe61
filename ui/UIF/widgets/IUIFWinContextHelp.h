#pragma once
// The context-help window: a screen whose help panel shows the page of the widget the user
// touches. It carries the two models that connect it to its dialog: the help model names the page
// for the help panel bound to it, and the mode model selects the view (0 while the user picks a
// widget, 1 while a page is shown). The concrete window gives its root thing through getRoot.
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
    virtual GkThing* getRoot() = 0;

    // Names the page for the help panel and selects the view that shows it (mode 1). When a page
    // is shown already, the mode passes through 0 first, so that the page view is shown afresh
    // and loads the newly named page (see NOTE 1 in the source).
    void showPage(const char* name);
    CModelHelp* getModelHelp() const { return m_helpModel; }
    CUIFDefaultValueModel* getModelMode() const { return m_modeModel; }

private:
    CModelHelp* m_helpModel;
    CUIFDefaultValueModel* m_modeModel;
};

} // namespace UIF
