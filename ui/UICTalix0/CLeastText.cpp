#include "ui/UICTalix0/CLeastText.h"

#include "ui/UIF/models/CUIFSimpleTextProvider.h"

namespace UICTalix0 {

CLeastText::CLeastText(const std::string& text) : m_text(text)
{
    m_provider = new UIF::CUIFSimpleTextProvider(m_text.c_str(), true);
    m_provider->addRef();
}

CLeastText::~CLeastText()
{
    m_provider->release();
}

UIF::IUIFTextProvider* CLeastText::getTextProvider()
{
    return m_provider;
}

void CLeastText::setText(const std::string& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    // A widget drawing holds the old provider for the length of its pass.
    m_provider->release();
    m_provider = new UIF::CUIFSimpleTextProvider(m_text.c_str(), true);
    m_provider->addRef();
    notifyObservers();
}

} // namespace UICTalix0
