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

IUIFWinContextHelp::IUIFWinContextHelp() : m_helpModel(new CModelHelp), m_valueModel(new CUIFDefaultValueModel)
{
    m_valueModel->addRef();
    m_helpModel->addRef();
}

IUIFWinContextHelp::~IUIFWinContextHelp()
{
    m_valueModel->release();
    m_helpModel->release();
}

void IUIFWinContextHelp::showPage(const char* name)
{
    m_helpModel->setPageName(name);
    m_valueModel->setValue(1.0f);
}

} // namespace UIF
