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
    CUIFVisualAspect* target = widget->findVisualAspect(widget->getVisualState());
    if (target == nullptr) {
        return;
    }
    const auto found = m_aspects.find(target->getState());
    if (found == m_aspects.end()) {
        return;
    }
    const CUIFVisualAspect* source = found->second;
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
