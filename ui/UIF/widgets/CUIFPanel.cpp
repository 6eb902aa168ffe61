/*
 * Keeps three observed models for a container widget and turns their values into geometry and
 * drawing. Models are taken with holdModel and given back with dropModel, with the panel as
 * observer, so their changes arrive in modelChanged. layout puts the panel at its unscrolled place
 * and resets the scroll range; modelChanged then moves it by the scroll value. The bitmap scroll
 * model works separately: its value is read while the picture is drawn.
 */
#include "ui/UIF/widgets/CUIFPanel.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <algorithm>

namespace UIF {

MMU_DEFINE_PAGED_POOLED_CLASS(CUIFPanel, 49)

namespace {

// Swaps the held, observed model in `field` for `model`; false when they are the same.
template <typename Model>
bool panelSwapModel(Model*& field, Model* model, CUIFModelCB* observer)
{
    // Also true when both are null, so clearing an absent model causes no redraw.
    if (field == model) {
        return false;
    }
    Model* old = field;
    field = model;
    // The new model is held before the old one is dropped, so a model kept alive only by the old
    // one survives the swap. Either may be null: a first model has no old one, a removed one no
    // successor.
    holdModel(model, observer);
    dropModel(old, observer);
    return true;
}

} // namespace

CUIFPanel::CUIFPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                     std::uint16_t style)
    : CUIFPanel(x, y, width, height, nullptr, id, style)
{
}

CUIFPanel::CUIFPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                     CUIFPresentationModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFWidget(x, y, width, height, id, style)
{
    m_model = model != nullptr ? model : new CUIFDefaultPresentationModel;
    holdModel(m_model, this);
}

CUIFPanel::~CUIFPanel()
{
    dropModel(m_model, this);
    dropModel(m_bitmapScrollModel, this);
    dropModel(m_scrollModel, this);
}

CUIFWidget* CUIFPanel::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model)
{
    return new CUIFPanel(x, y, width, height, model, 0, 0);
}

void CUIFPanel::drawBitmap(CUIFWidget* widget, CUIFBitmapDescriptor* descriptor, IUIFBitmapProvider* provider,
                           const GkRectangle& area, GkRectangle* remaining)
{
    if (m_bitmapScrollModel == nullptr) {
        CUIFWidget::drawBitmap(widget, descriptor, provider, area, remaining);
        return;
    }
    if (descriptor == nullptr) {
        return;
    }
    if (descriptor->getProvider() != nullptr) {
        provider = descriptor->getProvider();
    }
    if (provider == nullptr) {
        return;
    }
    const GkBitmap* bitmap = provider->getBitmap();
    if (bitmap == nullptr) {
        provider->drawWithoutBitmap(widget);
        return;
    }
    m_bitmapScrollModel->setMinimum(0.0F);
    // A picture 300 high in an area 100 high gives the range 0 to 200. The height is read before
    // place() runs, because `remaining` may be the same object as `area`.
    m_bitmapScrollModel->setMaximum(static_cast<float>(bitmap->height - area.Height()));
    const GkRectangle placed = descriptor->getPlacement().place(area, static_cast<std::int16_t>(bitmap->width),
                                                                static_cast<std::int16_t>(bitmap->height), remaining);
    // Fractions are cut off: a value of 12.7 moves the picture up by 12 pixels.
    const auto scrolled = static_cast<std::int16_t>(m_bitmapScrollModel->getValue());
    widget->DrawBitmap(GkPosition{placed.left, static_cast<std::int16_t>(placed.top - scrolled)}, bitmap, false);
}

CUIFPresentationModel* CUIFPanel::getPresentationModel()
{
    return m_model;
}

int CUIFPanel::getWidgetKind()
{
    return kKindPanel;
}

void CUIFPanel::layout()
{
    CUIFWidget::layout();
    // The base has just put the panel at its unscrolled place, which agrees with the value 0 set
    // here.
    if (m_scrollModel != nullptr && overhangsParent()) {
        setOverhangRange();
    }
}

void CUIFPanel::modelChanged()
{
    // overhangsParent also proves that there is a parent, which the next line needs.
    if (m_scrollModel != nullptr && HasStatus(kVisible) && overhangsParent()) {
        const GkRectangle& origin = Parent()->ClientRect();
        const auto scrolled = static_cast<std::int16_t>(m_scrollModel->getValue());
        const auto left = static_cast<std::int16_t>(origin.left + m_x);
        // With the parent's client top at 20, m_y 0 and a value of 30, the panel's top becomes
        // -10.
        const auto top = static_cast<std::int16_t>(origin.top + m_y - scrolled);
        const GkRectangle moved(left, top, static_cast<std::int16_t>(left + m_width - 1),
                                static_cast<std::int16_t>(top + m_height - 1));
        // Changes of the other two models arrive here too; an unmoved panel is not resized for
        // them.
        if (!(moved == RealRect())) {
            Resize(moved);
        }
    }
    CUIFWidget::modelChanged();
}

CUIFValueModel* CUIFPanel::getBitmapScrollModel()
{
    if (m_bitmapScrollModel == nullptr) {
        m_bitmapScrollModel = new CUIFDefaultValueModel;
        holdModel(m_bitmapScrollModel, this);
    }
    return m_bitmapScrollModel;
}

CUIFValueModel* CUIFPanel::getScrollModel()
{
    // A help panel as first child scrolls itself: its model is the panel's.
    if (auto* help = dynamic_cast<CUIFHTMLPanel*>(FirstChild())) {
        return help->getScrollModel();
    }
    if (m_scrollModel == nullptr) {
        m_scrollModel = new CUIFDefaultValueModel;
        // The range is set before the panel becomes an observer, so these first settings do not
        // come back to it as model changes.
        m_scrollModel->addRef();
        if (overhangsParent()) {
            setOverhangRange();
        }
        m_scrollModel->addObserver(this);
    }
    return m_scrollModel;
}

void CUIFPanel::setModel(CUIFPresentationModel* model)
{
    // The swap comes before the visibility test, so a hidden panel takes the new model too.
    if (model != nullptr && panelSwapModel(m_model, model, this) && HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFPanel::setBitmapScrollModel(CUIFValueModel* model)
{
    if (panelSwapModel(m_bitmapScrollModel, model, this) && HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFPanel::setScrollModel(CUIFValueModel* model)
{
    if (panelSwapModel(m_scrollModel, model, this) && HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFPanel::showHelpPage(const char* name)
{
    AddStatus(kFrontLayer);
    const CUIFVisualAspect* aspect = getCurrentVisualAspect();
    const int style = aspect != nullptr ? aspect->frameStyle() : 0;
    const int margin = style == 0 || style == 1 ? 0 : 3;
    // max keeps a small panel from going negative: a width of 4 with margin 3 would give -2, which
    // is 65534 as a 16-bit unsigned number.
    auto* help = new CUIFHTMLPanel(static_cast<std::int16_t>(margin), static_cast<std::int16_t>(margin),
                                   static_cast<std::uint16_t>(std::max(0, m_width - 2 * margin)),
                                   static_cast<std::uint16_t>(std::max(0, m_height - 2 * margin)), 0, 0);
    Add(help, false);
    help->loadPage(name != nullptr ? name : "", true);
}

bool CUIFPanel::overhangsParent() const
{
    // Strictly lower: a panel exactly as high as the client area does not scroll.
    return Parent() != nullptr && Parent()->ClientRect().Height() < static_cast<int>(m_height);
}

void CUIFPanel::setOverhangRange()
{
    // Needs a scroll model and a parent; both callers make sure of them first. A panel 300 high in
    // a client area 200 high gets the range 0 to 100.
    m_scrollModel->setMinimum(0.0F);
    m_scrollModel->setMaximum(static_cast<float>(m_height - Parent()->ClientRect().Height()));
    m_scrollModel->setValue(0.0F);
}

} // namespace UIF
