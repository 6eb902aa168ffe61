// The companions of the stitch snapshot: its drawer, the extent text, the pattern-type icons and
// the action that registers an icon.
#include "ui/UICSew/CUICSewStitchSnapshot.h"

#include "framework/statecharts/FWK.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdio>

namespace UICSew {

CUICSewStitchSnapshot::CDrawer::CDrawer(CUICSewStitchSnapshot* snapshot) : m_snapshot(snapshot)
{
    TCSI_ASSERT(snapshot != nullptr);
}

void CUICSewStitchSnapshot::CDrawer::drawWithoutBitmap(GkThing* thing)
{
    // Only framework widgets carry the style bits and the base name the preview reads.
    if (m_snapshot == nullptr || thing == nullptr || thing->Type() != UIF::CUIFWidget::kWidgetType) {
        return;
    }
    auto* widget = static_cast<UIF::CUIFWidget*>(thing);
    // The widget's base name selects the view. A match draws with that view's own settings,
    // otherwise the style bits of the widget decide.
    if (CUICSewStitchView* view = CUICSewStitchView::find(widget->getBitmapBaseName())) {
        m_snapshot->drawViewed(widget, view);
    } else {
        m_snapshot->draw(widget);
    }
}

CUICSewStitchSnapshot::CTextProviderExtent::CTextProviderExtent(CUICSewStitchSnapshot* snapshot) : m_snapshot(snapshot)
{
    TCSI_ASSERT(snapshot != nullptr);
}

const char* CUICSewStitchSnapshot::CTextProviderExtent::getText()
{
    if (m_snapshot == nullptr) {
        m_text[0] = '\0';
        return m_text;
    }
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    m_snapshot->getExtent(minX, maxX, minY, maxY, 0, true);
    // Adding 500 before the division rounds micrometres to the nearest millimetre: a width of 8600
    // gives 9100 / 1000 = 9, one of 8499 gives 8. A pattern without points leaves the zeros above
    // untouched, so the text is 0x0. The next call overwrites the returned buffer.
    std::snprintf(m_text, sizeof(m_text), "%dx%d", (maxX - minX + 500) / 1000, (maxY - minY + 500) / 1000);
    return m_text;
}

CUICSewStitchSnapshot::CPatternTypeIcons::CIcon::CIcon(std::int32_t patternType, UIF::IUIFBitmapProvider* provider)
    : m_patternType(patternType), m_provider(provider)
{
    // There is no null check here, so the provider must exist; setIcon() turns null away before it
    // makes an icon.
    m_provider->addRef();
}

CUICSewStitchSnapshot::CPatternTypeIcons::CIcon::~CIcon()
{
    m_provider->release();
}

CUICSewStitchSnapshot::CPatternTypeIcons::~CPatternTypeIcons()
{
    clear();
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshot::CPatternTypeIcons::find(std::int32_t patternType) const
{
    for (const CIcon* icon : m_icons) {
        if (icon->getPatternType() == patternType) {
            // The caller gets the pointer without a reference of its own and must add one to keep
            // it beyond clear().
            return icon->getProvider();
        }
    }
    return nullptr;
}

void CUICSewStitchSnapshot::CPatternTypeIcons::setIcon(std::int32_t patternType, UIF::IUIFBitmapProvider* provider)
{
    // The first icon registered for a type stays; a later one for the same type is ignored until
    // clear() has run.
    if (provider == nullptr || find(patternType) != nullptr) {
        return;
    }
    // The list owns the icon, and clear() deletes it. Each icon added registers the end action
    // again, which does no harm because clearing an empty list does nothing.
    m_icons.push_back(new CIcon(patternType, provider));
    // The icons hold pictures of the widget framework's pool: they go back at the framework's end.
    FWK::addEndAction([] { CUICSewStitchSnapshot::s_patternTypeIcons.clear(); });
}

void CUICSewStitchSnapshot::CPatternTypeIcons::clear()
{
    for (CIcon* icon : m_icons) {
        delete icon;
    }
    m_icons.clear();
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon::CActionSetPatternTypeIcon(CPatternTypeIcons* icons,
                                                                            std::int32_t patternType,
                                                                            UIF::IUIFBitmapProvider* provider)
    : m_icons(icons), m_patternType(patternType), m_provider(provider)
{
    TCSI_ASSERT(icons != nullptr);
    // The action holds its own reference, so the picture lives until execute() runs. The icon made
    // there takes another one, so the action may be destroyed straight afterwards.
    if (m_provider != nullptr) {
        m_provider->addRef();
    }
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon::~CActionSetPatternTypeIcon()
{
    if (m_provider != nullptr) {
        m_provider->release();
    }
}

void CUICSewStitchSnapshot::CActionSetPatternTypeIcon::execute(float /*argument*/)
{
    m_icons->setIcon(m_patternType, m_provider);
}

} // namespace UICSew
