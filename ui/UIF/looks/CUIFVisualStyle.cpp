#include "ui/UIF/looks/CUIFVisualStyle.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UIF {

namespace {

void uifStyleCopyPicture(const CUIFBitmapDescriptor* source, CUIFBitmapDescriptor* target)
{
    if (source == nullptr || target == nullptr) {
        return;
    }
    target->setDrawMode(source->getDrawMode());
    if (source->getProvider() != nullptr) {
        target->setProvider(source->getProvider());
    }
}

bool uifSameColour(const CUIFColor& one, const CUIFColor& other)
{
    return one.getValue() == other.getValue() && one.isSet() == other.isSet() &&
           one.isSpecified() == other.isSpecified() && one.getMode() == other.getMode();
}

bool uifStylePictureChanges(const CUIFBitmapDescriptor* source, const CUIFBitmapDescriptor* target)
{
    if (source == nullptr || target == nullptr) {
        return false;
    }
    return target->getDrawMode() != source->getDrawMode() ||
           (source->getProvider() != nullptr && target->getProvider() != source->getProvider());
}

// Whether applying the style's aspect to the target would change it.
bool uifStyleChanges(const CUIFVisualAspect& source, const CUIFVisualAspect& target)
{
    return (source.fillColor().isSpecified() && !uifSameColour(source.fillColor(), target.fillColor())) ||
           (source.frameColor().isSpecified() && !uifSameColour(source.frameColor(), target.frameColor())) ||
           (source.frameStyle() != 0 && source.frameStyle() != target.frameStyle()) ||
           uifStylePictureChanges(source.existingBitmap(), target.existingBitmap()) ||
           uifStylePictureChanges(source.existingBitmap2(), target.existingBitmap2());
}

} // namespace

CUIFVisualStyle::CUIFVisualStyle(const char* name) : m_name(name != nullptr ? name : "") {}

CUIFVisualStyle::~CUIFVisualStyle()
{
    for (const auto& entry : m_aspects) {
        entry.second->release();
    }
}

bool CUIFVisualStyle::add(CUIFVisualAspect* aspect)
{
    if (aspect == nullptr || m_aspects.count(aspect->getState()) != 0) {
        return false;
    }
    aspect->addRef();
    m_aspects.emplace(aspect->getState(), aspect);
    return true;
}

void CUIFVisualStyle::apply(CUIFWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    const int state = widget->getVisualState();
    const CUIFVisualAspect* shown = widget->findVisualAspect(state);
    if (shown == nullptr) {
        return;
    }
    const auto found = m_aspects.find(shown->getState());
    if (found == m_aspects.end()) {
        return;
    }
    const CUIFVisualAspect* source = found->second;
    // Applied before every draw: a widget whose aspect shows the style already keeps it (shared
    // with the other widgets of its look); one that changes takes its own.
    if (!uifStyleChanges(*source, *shown)) {
        return;
    }
    CUIFVisualAspect* target = widget->findOwnVisualAspect(state);
    if (source->fillColor().isSpecified()) {
        target->fillColor() = source->fillColor();
    }
    if (source->frameColor().isSpecified()) {
        target->frameColor() = source->frameColor();
    }
    if (source->frameStyle() != 0) {
        target->frameStyle() = source->frameStyle();
    }
    uifStyleCopyPicture(source->existingBitmap(), target->existingBitmap());
    uifStyleCopyPicture(source->existingBitmap2(), target->existingBitmap2());
}

} // namespace UIF
