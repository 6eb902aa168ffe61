#include "ui/UIF/looks/CUIFTextDescriptor.h"

#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

namespace UIF {

CUIFTextDescriptor::CUIFTextDescriptor() : m_font(IUIFFontProvider::getFont(IUIFFontProvider::kDefaultTextFont)) {}

CUIFTextDescriptor::~CUIFTextDescriptor()
{
    setProvider(nullptr);
}

void CUIFTextDescriptor::set(IUIFTextProvider* provider, const CUIFPlacement& placement, const CUIFColor& color,
                             const GkFont* font)
{
    setProvider(provider);
    m_placement = placement;
    m_color = color;
    m_font = font;
}

void CUIFTextDescriptor::setProvider(IUIFTextProvider* provider)
{
    if (provider == m_provider) {
        return;
    }
    if (provider != nullptr) {
        provider->addRef();
    }
    IUIFTextProvider* old = m_provider;
    m_provider = provider;
    if (old != nullptr) {
        old->release();
    }
}

} // namespace UIF
