#include "ui/UIF/widgets/IUIFWinContextHelp.h"

#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

namespace UIF {

IUIFWinContextHelp::CModelHelp::~CModelHelp()
{
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
    }
}

void IUIFWinContextHelp::CModelHelp::setPageName(const char* name)
{
    m_named = name != nullptr;
    m_pageName = name != nullptr ? name : "";
}

IUIFTextProvider* IUIFWinContextHelp::CModelHelp::getTextProvider()
{
    if (!m_named) {
        return nullptr;
    }
    return new CUIFSimpleTextProvider(m_pageName.c_str(), true);
}

IUIFBitmapProvider* IUIFWinContextHelp::CModelHelp::getBitmapProvider()
{
    if (m_bitmapProvider == nullptr) {
        m_bitmapProvider = new CUIFLoadableBitmapProvider(m_named ? m_pageName.c_str() : nullptr);
        m_bitmapProvider->addRef();
    }
    return m_bitmapProvider;
}

IUIFWinContextHelp::IUIFWinContextHelp() : m_helpModel(new CModelHelp), m_modeModel(new CUIFDefaultValueModel)
{
    m_modeModel->addRef();
    m_helpModel->addRef();
}

IUIFWinContextHelp::~IUIFWinContextHelp()
{
    m_modeModel->release();
    m_helpModel->release();
}

void IUIFWinContextHelp::showPage(const char* name)
{
    m_helpModel->setPageName(name);
    if (m_modeModel->getValue() == 1.0f) {
        // see NOTE 1
        m_modeModel->setValue(0.0f);
    }
    m_modeModel->setValue(1.0f);
}

// NOTE 1: a help panel loads the page its model names when it is shown, and the mode model
// notifies only on a change. A touch that picks a new page while a page is shown (on a place of
// the page view that handles no touch, such as the knob picture) would otherwise only rename the
// page while the panel goes on showing the old one. Passing through 0 hides the page view (the
// panel gives its knobs back) and shows it again with the new page and a fresh history.

} // namespace UIF
