/*
 * Implements the base widget: it places itself inside its parent, draws from a visual aspect
 * chosen by its model's state, and passes kit messages on to lists of callbacks. Model changes
 * come in through modelChanged, which expands, collapses or redraws the widget; most redraws are
 * gathered into one deferred rectangle shared by the widgets, which flushDeferredRedraw draws.
 * Aspects may be shared between widgets, so code that alters a listed one goes through
 * ownAspectAt, which makes a private copy where needed. Callbacks, aspects and the timed action
 * are reference counted, and the destructor gives the widget's references back.
 */
#include "ui/UIF/widgets/CUIFWidget.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/actions/CUIFActionPosToActionCB.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/widgets/CUIFGesture.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFVisualStyleSet.h"
#include "ui/UIF/actions/IUIFActionGestureCB.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFNumericValueProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/UIFTrace.h"
#include "ui/UIF/widgets/UIFWrapText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace UIF {

namespace {

// The class-wide state: one set for the process, used on the UI thread only.
std::vector<IUIFActionCB*> s_uifWidgetGlobalActions;
// Edges are inclusive, so right = left - 1 means a width of 0. The content counts only while the
// pending flag below is set.
GkRectangle s_uifWidgetDeferredRect(0, 0, -1, -1);
bool s_uifWidgetDeferredPending = false;
// A plain pointer: no reference is taken, so whoever sets the hook must clear it before the object
// goes away.
CUIFVisualStyleSet* s_uifWidgetStyleHook = nullptr;

// Puts cb in the list with one reference, unless it is null or already there. A second add
// therefore takes no second reference, and one remove undoes it.
template <typename List, typename T>
void uifWidgetAddOnce(List& list, T* cb)
{
    if (cb == nullptr || std::find(list.begin(), list.end(), cb) != list.end()) {
        return;
    }
    cb->addRef();
    list.push_back(cb);
}

// Takes every entry equal to cb out, releasing the reference each entry held.
template <typename List, typename T>
void uifWidgetRemoveAll(List& list, T* cb)
{
    if (cb == nullptr) {
        return;
    }
    const auto kept = std::remove(list.begin(), list.end(), cb);
    // Counted before erase, which makes `kept` invalid.
    auto removed = static_cast<std::size_t>(list.end() - kept);
    list.erase(kept, list.end());
    // The releases come after the erase, so a destructor they set off finds the list already
    // without cb.
    for (; removed > 0; --removed) {
        cb->release();
    }
}

template <typename T>
void uifWidgetReleaseAll(std::vector<T*>& list)
{
    // The entries move to a local list first: code run by a release then sees an empty list, not
    // one that still names released objects.
    std::vector<T*> held;
    held.swap(list);
    for (T* entry : held) {
        entry->release();
    }
}

// The same for the small pointer list, whose content is handed over by moveTo instead of swap.
template <typename T, std::size_t N>
void uifWidgetReleaseAll(CUIFPtrList<T, N>& list)
{
    CUIFPtrList<T, N> held;
    list.moveTo(held);
    for (T* entry : held) {
        entry->release();
    }
}

// A counted object the widget takes from its model for the length of one call.
template <typename T>
class UifWidgetHold {
public:
    // Null is allowed and makes both the constructor and the destructor do nothing, so callers can
    // pass a provider the model may not have.
    explicit UifWidgetHold(T* object) : m_object(object)
    {
        if (m_object != nullptr) {
            m_object->addRef();
        }
    }
    ~UifWidgetHold()
    {
        if (m_object != nullptr) {
            m_object->release();
        }
    }
    // A copy would release the same reference a second time.
    UifWidgetHold(const UifWidgetHold&) = delete;
    UifWidgetHold& operator=(const UifWidgetHold&) = delete;
    T* get() const { return m_object; }

private:
    T* m_object;
};

// The states that getVisualAspect can derive from an enabled twin. In the state numbering a
// disabled state is its enabled one plus 1, a rule getVisualState relies on too.
bool uifWidgetIsDisabledState(int state)
{
    return state == CUIFVisualAspect::kDisabled || state == CUIFVisualAspect::kSelectedDisabled ||
           state == CUIFVisualAspect::kActiveDisabled;
}

// The empty rectangle at a rectangle's top-left corner.
GkRectangle uifWidgetEmptyAt(const GkRectangle& rect)
{
    // For a rectangle starting at 10, 20 this gives 10, 20, 9, 19: no width and no height. The
    // corner is kept because modelChanged expands the widget from it again.
    return GkRectangle(rect.left, rect.top, static_cast<std::int16_t>(rect.left - 1),
                       static_cast<std::int16_t>(rect.top - 1));
}

// A numeric value as the widget shows it: whole numbers as they are, others rounded half away
// from zero. Values beyond the 32-bit range stop at its ends (see NOTE 3).
std::int32_t uifWidgetRoundedValue(float value)
{
    // Written as a negated comparison so that NaN, for which each ordered comparison is false,
    // enters this branch too; it then gives 0.
    if (!(value > -2147483648.0F)) {
        return value != value ? 0 : INT32_MIN;
    }
    // The limit is 2 to the power 31, because INT32_MAX itself has no exact float and would be
    // rounded up to this number.
    if (value >= 2147483648.0F) {
        return INT32_MAX;
    }
    // Whole numbers leave before a half is added. Large floats lack the precision for it: 8388609
    // + 0.5 would come out as 8388610.
    if (value == std::trunc(value)) {
        return static_cast<std::int32_t>(value);
    }
    // 2.5 becomes 3 and -2.5 becomes -3; adding 0.5 to a negative value as well would give -2.
    const float rounded = std::trunc(value >= 0.0F ? value + 0.5F : value - 0.5F);
    if (rounded >= 2147483648.0F) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(rounded);
}

// Text uses one colour for both the line and the fill part of the kit's colour, without draw
// flags.
GkDrawColor uifWidgetTextColour(const CUIFColor& colour)
{
    return GkDrawColor(colour.getValue(), colour.getValue(), 0);
}

} // namespace

// During construction the layout call reaches this class's version even when a derived class
// overrides it. The kit type set at the end is what lets freeResources recognise a child as a
// widget and cast it.
CUIFWidget::CUIFWidget(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                       std::uint16_t style)
    : GkThing(id, style), m_height(height), m_x(x), m_y(y), m_width(width)
{
    m_rect = m_client = m_clip = GkRectangle(0, 0, -1, -1);
    layout();
    SetType(kWidgetType);
}

CUIFWidget::~CUIFWidget()
{
    uifWidgetReleaseAll(m_actions);
    uifWidgetReleaseAll(m_penDownCBs);
    uifWidgetReleaseAll(m_penUpCBs);
    uifWidgetReleaseAll(m_penMoveCBs);
    uifWidgetReleaseAll(m_gestureCBs);
    uifWidgetReleaseAll(m_showActions);
    uifWidgetReleaseAll(m_hideActions);
    uifWidgetReleaseAll(m_aspects);
    if (m_timedAction != nullptr) {
        // The field is cleared before the release, so code run by the release cannot reach the
        // action through the widget.
        CActionTimed* timed = m_timedAction;
        m_timedAction = nullptr;
        timed->release();
    }
    // The bitmap subscriptions end in the subscriber base's destructor.
}

// Handles the kit's messages and then passes them on to the base. Gestures are the exception: they
// end here with 0. A widget whose model says invisible stays in the tree as a collapsed, empty
// rectangle; m_collapsed remembers that, so show and hide actions stay paired.
std::int16_t CUIFWidget::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kHide:
        if (m_collapsed != 0) {
            // Its hide actions ran when it collapsed.
            m_collapsed = 0;
        } else {
            runHideActions();
        }
        if (m_highlightTime != 0) {
            KillTimer(kHighlightTimer);
        }
        // Drawing subscribes again through drawBitmap, so a hidden widget need not hear of picture
        // changes.
        unsubscribe(nullptr);
        break;
    case GkMessage::kShow:
        layout();
        // A negative interval means a highlight is running. It is made positive again so that the
        // widget does not appear still active when shown.
        if (m_highlightTime < 0) {
            m_highlightTime = -m_highlightTime;
        }
        if (isVisible()) {
            runShowActions();
        } else {
            // The kit shows the widget although its model hides it: it takes no room and runs no
            // show actions until modelChanged expands it.
            m_collapsed = 1;
            m_rect = m_client = m_clip = uifWidgetEmptyAt(m_rect);
        }
        break;
    case GkMessage::kPointerMove: {
        const bool pressed = message.data == 1;
        // Moves without a press reach the callbacks only while this widget holds the pointer.
        if (pressed || HasStatus(kCaptured)) {
            runPenMoveCBs(CUIFPenPosition(message));
        }
        // Only horizontal movement scrubs, so a purely vertical move is passed over.
        if (pressed && message.dx != 0) {
            scrub(nullptr, true, message.dx);
        }
        break;
    }
    case GkMessage::kPointerDown:
        if (allowsPlayPause(nullptr)) {
            togglePlay(nullptr);
        }
        break;
    case GkMessage::kTimer:
        if (message.data == static_cast<std::int16_t>(kHighlightTimer)) {
            // startHighlight sets the timer with a period, so it would go on firing if it were not
            // stopped here.
            KillTimer(kHighlightTimer);
            if (m_highlightTime < 0) {
                // Turning the sign back ends the highlight: isActive no longer sees a negative
                // number, and the redraw shows the normal look.
                m_highlightTime = -m_highlightTime;
                addDeferredRedraw(m_clip);
            }
        }
        break;
    case kDestroyLaterMessage:
        if (m_highlightTime != 0) {
            KillTimer(kHighlightTimer);
        }
        Destroy(this);
        break;
    default: {
        const std::int32_t kind = CUIFGesture::kindOf(message.type);
        if (kind == CUIFGesture::kNone) {
            break;
        }
        // Captured at the start so that the widget keeps getting the pointer when the fingers
        // leave its area; the matching end kinds give it back.
        if (kind == CUIFGesture::kZoomBegin || kind == CUIFGesture::kRotateBegin || kind == CUIFGesture::kPanBegin) {
            CapturePointer();
        } else if (kind == CUIFGesture::kZoomEnd || kind == CUIFGesture::kRotateEnd || kind == CUIFGesture::kPanEnd) {
            // One capture may nest in another: release what this widget holds.
            for (int guard = 0; HasStatus(kCaptured) && guard < GkPresentationManager::kMaxCaptures; ++guard) {
                ReleasePointer();
            }
        }
        runGestureCBs(CUIFGesture(message));
        return 0;
    }
    }
    return GkThing::Message(message);
}

// Draws in a fixed order: background, own content, then children on top. BeginDraw and EndDraw
// must stay paired on every way out, including the early return.
void CUIFWidget::Draw()
{
    BeginDraw();
    if (HasStatus(kVisible) && isVisible()) {
        // A bitmap set on the widget replaces everything: style hook, model preparation,
        // background, content and children are skipped.
        if (m_bitmap != nullptr) {
            DrawBitmap(GkPosition(m_client.left, m_client.top), m_bitmap, false);
            EndDraw();
            return;
        }
        // The hook and the model may change the widget's look, so both run before the first aspect
        // is read for drawing.
        if (s_uifWidgetStyleHook != nullptr) {
            s_uifWidgetStyleHook->apply(this);
        }
        if (CUIFPresentationModel* model = getPresentationModel()) {
            model->prepareWidget(this);
        }
        drawBackground();
        drawContent();
        DrawChildren();
    }
    EndDraw();
}

// Keeps at most one aspect for each state. The widget takes a reference, so a newly made aspect
// belongs to it from here on; a replaced one is released, and its successor goes to the end of the
// list.
void CUIFWidget::setVisualAspect(CUIFVisualAspect* aspect)
{
    if (aspect == nullptr) {
        return;
    }
    const auto same = std::find_if(m_aspects.begin(), m_aspects.end(), [aspect](const CUIFVisualAspect* listed) {
        return listed->getState() == aspect->getState();
    });
    if (same != m_aspects.end()) {
        // Returning early leaves the count as it is; releasing and adding the same object again
        // could destroy it in between.
        if (*same == aspect) {
            return;
        }
        CUIFVisualAspect* old = *same;
        m_aspects.erase(same);
        old->release();
    }
    aspect->addRef();
    m_aspects.push_back(aspect);
}

// Posts a message to the widget itself, so that the destruction happens when the queue delivers it
// and not inside the calling callback. Without a message queue nothing is posted.
void CUIFWidget::destroyLater()
{
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Push(GkMessage(this, kDestroyLaterMessage));
    }
}

// Destroys before returning, so the caller must not touch the widget afterwards. A parent has to
// do it for its child; a widget without one is deleted outside the tree.
void CUIFWidget::destroyAtOnce()
{
    if (GkThing* parent = Parent(); parent != nullptr) {
        parent->Destroy(this);
    } else {
        DeleteOutOfTree(this, 0);
    }
}

void CUIFWidget::drawBitmap(CUIFWidget* widget, CUIFBitmapDescriptor* descriptor, IUIFBitmapProvider* provider,
                            const GkRectangle& area, GkRectangle* remaining)
{
    if (descriptor == nullptr) {
        return;
    }
    // The descriptor's own picture wins; the provider passed in is the fallback.
    IUIFBitmapProvider* drawn = descriptor->getProvider() != nullptr ? descriptor->getProvider() : provider;
    if (drawn == nullptr) {
        return;
    }
    drawn->draw(widget, descriptor->getPlacement(), descriptor->getDrawMode(), area, remaining);
    // Subscribed on drawing, so onBitmapChanged asks for a redraw when this picture changes later.
    subscribe(drawn);
}

// Level 0 frees what this widget's own aspects hold, level 1 does so for the whole subtree, and
// level 2 unloads the loadable pictures of the whole process. Other levels do nothing.
void CUIFWidget::freeResources(int level)
{
    switch (level) {
    case 0:
        for (CUIFVisualAspect* aspect : m_aspects) {
            aspect->freeResources();
        }
        break;
    case 1:
        for (GkThing* child = FirstChild(); child != nullptr; child = child->NextSibling()) {
            // Children can be other kit things; the type set in the constructor is what makes the
            // cast valid.
            if (child->Type() == kWidgetType) {
                static_cast<CUIFWidget*>(child)->freeResources(1);
            }
        }
        freeResources(0);
        break;
    case 2:
        CUIFLoadableBitmapProvider::unloadAll();
        break;
    default:
        break;
    }
}

// Active wins over selected, selected over normal. Adding 1 gives the disabled form, so a selected
// widget that is not enabled gets kSelectedDisabled. Without a model the state is normal, although
// isEnabled answers false then.
int CUIFWidget::getVisualState()
{
    if (getPresentationModel() == nullptr) {
        return CUIFVisualAspect::kNormal;
    }
    const int disabled = isEnabled() ? 0 : 1;
    if (isActive()) {
        return CUIFVisualAspect::kActive + disabled;
    }
    if (isSelected()) {
        return CUIFVisualAspect::kSelected + disabled;
    }
    return CUIFVisualAspect::kNormal + disabled;
}

// The widget's own page wins; the model is asked only when none is set.
const char* CUIFWidget::getHelpPage()
{
    if (m_helpPage != nullptr) {
        return m_helpPage;
    }
    CUIFPresentationModel* model = getPresentationModel();
    return model != nullptr ? model->getHelpPage() : nullptr;
}

bool CUIFWidget::isActive()
{
    CUIFPresentationModel* model = getPresentationModel();
    // The highlight counts as active on its own, so the look changes for its duration even when
    // the model is not active.
    return (model != nullptr && model->isActive()) || m_highlightTime < 0;
}

bool CUIFWidget::isEnabled()
{
    CUIFPresentationModel* model = getPresentationModel();
    return model != nullptr && model->isEnabled();
}

bool CUIFWidget::isEmpty()
{
    const CUIFVisualAspect* aspect = getCurrentVisualAspect();
    // A widget without a usable aspect counts as empty even if it has children; otherwise a single
    // child makes it non-empty.
    return aspect == nullptr || (FirstChild() == nullptr && aspect->isEmpty());
}

bool CUIFWidget::isTransparent()
{
    const CUIFVisualAspect* aspect = getCurrentVisualAspect();
    return aspect != nullptr && aspect->isTransparent();
}

bool CUIFWidget::isSelected()
{
    CUIFPresentationModel* model = getPresentationModel();
    return model != nullptr && model->isSelected();
}

bool CUIFWidget::isVisible()
{
    CUIFPresentationModel* model = getPresentationModel();
    // Without a model the widget is invisible, so Draw paints nothing and a show message collapses
    // it.
    return model != nullptr && model->isVisible();
}

// Stores the place relative to the parent only. The screen rectangle keeps its old value until
// layout runs.
void CUIFWidget::setPosition(GkPosition position)
{
    m_x = position.x;
    m_y = position.y;
}

// Compares pointers and gives back the reference taken on adding. Removing a callback that is not
// listed does nothing, and the same holds for the other remove operations below.
void CUIFWidget::removeActionCB(IUIFActionCB* cb)
{
    uifWidgetRemoveAll(m_actions, cb);
}

void CUIFWidget::removeGestureCB(IUIFActionGestureCB* cb)
{
    uifWidgetRemoveAll(m_gestureCBs, cb);
}

void CUIFWidget::removeHideActionCB(IUIFActionCB* cb)
{
    uifWidgetRemoveAll(m_hideActions, cb);
}

void CUIFWidget::removePenDownCB(IUIFActionPosCB* cb)
{
    uifWidgetRemoveAll(m_penDownCBs, cb);
}

void CUIFWidget::removePenUpCB(IUIFActionPosCB* cb)
{
    uifWidgetRemoveAll(m_penUpCBs, cb);
}

void CUIFWidget::removePenMoveCB(IUIFActionPosCB* cb)
{
    uifWidgetRemoveAll(m_penMoveCBs, cb);
}

void CUIFWidget::removeShowActionCB(IUIFActionCB* cb)
{
    uifWidgetRemoveAll(m_showActions, cb);
}

// Asks for the widget's visible part to be drawn again. An immediate redraw is done only while no
// deferred one is waiting; otherwise this part joins the waiting rectangle, so that one flush
// draws both.
void CUIFWidget::redraw(bool now)
{
    if (!HasStatus(kVisible) || !isVisible()) {
        return;
    }
    GkPresentationManager* manager = GetPresentationManager();
    if (now && !s_uifWidgetDeferredPending && manager != nullptr) {
        manager->Invalidate(m_clip);
        manager->Draw();
        return;
    }
    addDeferredRedraw(m_clip);
}

// Called by drawContent after the first picture and before the second, so a derived widget can
// paint between them.
void CUIFWidget::drawBody() {}

void CUIFWidget::drawContent()
{
    const CUIFVisualAspect* aspect = getCurrentVisualAspect();
    if (aspect == nullptr) {
        return;
    }
    CUIFPresentationModel* model = getPresentationModel();
    // One rectangle is both the area and the remaining room of every item: see NOTE 1.
    GkRectangle rect = m_client;
    // Each item below reads its area from rect and writes the room left back into it, so the order
    // of these calls decides the layout.
    drawBitmap(this, aspect->existingBitmap(), nullptr, rect, &rect);
    drawBody();

    CUIFBitmapDescriptor* second = aspect->existingBitmap2();
    IUIFBitmapProvider* modelPicture = nullptr;
    // The model's picture is wanted only when the aspect's second slot is missing or names no
    // picture of its own.
    if (model != nullptr && (second == nullptr || second->getProvider() == nullptr)) {
        modelPicture = model->getBitmapProvider();
        if (modelPicture != nullptr && second == nullptr) {
            // The model's picture takes a second picture slot of the widget's own aspect.
            CUIFVisualAspect* own = getOwnCurrentVisualAspect();
            // The slot is added to the widget's own copy, so other widgets sharing the aspect do
            // not gain a picture. The rest of the method then reads that copy.
            second = own->bitmap2();
            aspect = own;
        }
    }
    {
        // The scope ends the hold right after drawing, before the texts are fetched.
        UifWidgetHold<IUIFBitmapProvider> hold(modelPicture);
        drawBitmap(this, second, modelPicture, rect, &rect);
    }

    CUIFTextDescriptor* text = aspect->existingText();
    // A text without a colour is not drawn, so its provider is not even asked for.
    if (text != nullptr && text->getColor().isSet()) {
        UifWidgetHold<IUIFTextProvider> caption(model != nullptr ? model->getCaptionProvider() : nullptr);
        drawTextDescriptor(text, caption.get(), nullptr, rect, &rect);
    }
    CUIFTextDescriptor* text2 = aspect->existingText2();
    if (text2 != nullptr && text2->getColor().isSet()) {
        UifWidgetHold<IUIFTextProvider> textProvider(model != nullptr ? model->getTextProvider() : nullptr);
        // A number is fetched only when the model has no text provider: text wins over number.
        UifWidgetHold<IUIFNumericValueProvider> numberProvider(
            model != nullptr && textProvider.get() == nullptr ? model->getNumericValueProvider() : nullptr);
        drawTextDescriptor(text2, textProvider.get(), numberProvider.get(), rect, &rect);
    }
}

// Paints the fill and frame of the current aspect over the whole widget rectangle. With neither
// colour set nothing is drawn, and the parent's pixels stay.
void CUIFWidget::drawBackground()
{
    const CUIFVisualAspect* aspect = getCurrentVisualAspect();
    if (aspect == nullptr) {
        return;
    }
    const CUIFColor& fill = aspect->fillColor();
    const CUIFColor& frame = aspect->frameColor();
    const int style = aspect->frameStyle();
    std::int16_t frameWidth = 0;
    if (frame.isSet()) {
        // With a frame colour, style 1 gives width 0, style 3 gives 2 and the others 1. Without
        // one the width stays 0, whatever the style.
        frameWidth = style == 1 ? 0 : style == 3 ? 2 : 1;
    }
    const auto flags = static_cast<std::uint8_t>(fill.isSet() ? fill.drawFlags() : 0);
    if (!fill.isSet() && !frame.isSet()) {
        return;
    }
    const GkDrawColor colour(frame.getValue(), fill.getValue(), flags);
    if (style == 8) {
        DrawEllipse(m_rect, colour, frameWidth);
        return;
    }
    if (style == 7) {
        drawRoundedFrame(fill, frame, flags);
        return;
    }
    DrawRectangle(m_rect, colour, frameWidth);
    // Both bits of 0x21 must be set: flags 0x20 give 0x20 here and skip the second pass. That pass
    // draws the same rectangle again with flags 0.
    if (frameWidth != 0 && (flags & 0x21) == 0x21) {
        DrawRectangle(m_rect, GkDrawColor(frame.getValue(), fill.getValue(), 0), frameWidth);
    }
}

// Builds the rounded look from a filled rectangle and eight lines. drawBackground has already made
// sure that at least one of the two colours is set.
void CUIFWidget::drawRoundedFrame(const CUIFColor& fill, const CUIFColor& frame, std::uint8_t flags)
{
    const std::int16_t l = m_rect.left;
    const std::int16_t t = m_rect.top;
    const std::int16_t r = m_rect.right;
    const std::int16_t b = m_rect.bottom;
    if (fill.isSet()) {
        GkRectangle inner = m_rect;
        // The fill is 1 pixel smaller on each side, so it does not stick out at the cut corners.
        inner.Deflate(1);
        DrawRectangle(inner, GkDrawColor(fill.getValue(), fill.getValue(), flags), 0);
    }
    // Without a frame colour the outline takes the fill's, so the shape still reaches its full
    // size.
    const GkDrawColor line(frame.isSet() ? frame.getValue() : fill.getValue(), 0, 0);
    // The arithmetic yields int, and brace initialisation of 16-bit values refuses to narrow
    // without a cast.
    const auto at = [](int v) { return static_cast<std::int16_t>(v); };
    // Each row is a start and an end point. Four rows are the sides; the other four are diagonals
    // that cut 2 pixels off a corner, such as from l + 2, t to l, t + 2.
    const std::int16_t lines[8][4] = {
        {at(r - 3), t, at(l + 2), t}, {at(l + 2), t, l, at(t + 2)}, {l, at(t + 2), l, at(b - 3)},
        {at(r - 2), t, r, at(t + 2)}, {r, at(t + 2), r, at(b - 2)}, {r, at(b - 2), at(r - 2), b},
        {at(r - 2), b, at(l + 2), b}, {at(l + 2), b, l, at(b - 2)},
    };
    for (const auto& segment : lines) {
        DrawLine(segment[0], segment[1], segment[2], segment[3], line, 1);
    }
}

// Derives the screen rectangles from the stored place and size. With m_x 10, width 100 and a
// parent client area starting at 5, the widget covers columns 15 to 114, both included.
void CUIFWidget::layout()
{
    GkRectangle rect(m_x, m_y, static_cast<std::int16_t>(m_x + m_width - 1),
                     static_cast<std::int16_t>(m_y + m_height - 1));
    if (GkThing* parent = Parent()) {
        rect.Shift(parent->ClientRect().left, parent->ClientRect().top);
    }
    m_rect = m_client = m_clip = rect;
    if (GkThing* parent = Parent()) {
        // Cut to the parent's clip, so a redraw of this widget does not ask for pixels outside its
        // parent.
        m_clip &= parent->ClipRect();
    }
}

// Brings the shown widget in line with its model: it expands a collapsed widget, collapses one
// that became invisible, or just redraws. An unshown widget ignores the change, since a later show
// message lays it out afresh.
void CUIFWidget::modelChanged()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    if (isVisible()) {
        // With an interval set, each change of a visible widget starts the highlight again.
        if (m_highlightTime != 0) {
            startHighlight();
        }
        if (m_collapsed != 0) {
            m_collapsed = 0;
            // The collapsed rectangle kept its top-left corner, so the full size is built from
            // there.
            Resize(GkRectangle(m_rect.left, m_rect.top, static_cast<std::int16_t>(m_rect.left + m_width - 1),
                               static_cast<std::int16_t>(m_rect.top + m_height - 1)));
            // Asked again because Resize has run in between; the actions are not meant for a
            // widget that is no longer shown.
            if (HasStatus(kVisible)) {
                runShowActions();
                addDeferredRedraw(m_clip);
            }
            return;
        }
        redraw(false);
        return;
    }
    if (m_collapsed == 0) {
        m_collapsed = 1;
        // Saved before the resize: afterwards the clip is empty, and addDeferredRedraw ignores
        // empty rectangles, so the old pixels would stay on the screen.
        const GkRectangle vacated = m_clip;
        Resize(uifWidgetEmptyAt(m_rect));
        if (HasStatus(kVisible)) {
            runHideActions();
            addDeferredRedraw(vacated);
        }
        return;
    }
    // A collapsed widget must still have the empty rectangle made by uifWidgetEmptyAt, whose left
    // edge is one more than its right.
    TCSI_ASSERT_AT(m_rect.left > m_rect.right, 1670);
    redraw(false);
}

void CUIFWidget::startHighlight()
{
    // Stopped first, so a highlight that is already running begins its full time again.
    KillTimer(kHighlightTimer);
    const std::int32_t ms = m_highlightTime < 0 ? -m_highlightTime : m_highlightTime;
    // A highlight shorter than a tick still gets one: a zero count would never fire.
    const std::int32_t ticks = std::max<std::int32_t>(ms / CActionTimed::kMsPerTick, 1);
    SetTimer(kHighlightTimer, ticks, ticks);
    // The sign is the running flag: an interval of 500 is stored as -500 until the timer message
    // turns it back. Taking the magnitude above makes a restart work from either sign.
    m_highlightTime = -ms;
}

void CUIFWidget::onBitmapChanged(IUIFBitmapProvider* /*provider*/)
{
    redraw(false);
}

bool CUIFWidget::allowsPlayPause(IUIFBitmapProvider* /*provider*/)
{
    // A widget without a base name allows play and pause; only the two exact names below forbid
    // it.
    if (m_bitmapBaseName == nullptr) {
        return true;
    }
    return std::strcmp(m_bitmapBaseName, "_background") != 0 &&
           std::strcmp(m_bitmapBaseName, "_noPlayPauseDecoration") != 0;
}

GkPosition CUIFWidget::getPosition() const
{
    return GkPosition(m_x, m_y);
}

// Sets the highlight time without starting it; the next model change does that. 0 switches the
// highlight off.
void CUIFWidget::setTimerInterval(std::int32_t ms)
{
    if (ms == m_highlightTime) {
        return;
    }
    // Any timer started with the old interval is stopped, whether that interval is stored positive
    // or negative.
    if (m_highlightTime != 0) {
        KillTimer(kHighlightTimer);
    }
    m_highlightTime = ms;
}

// Centres this widget over another thing's client area and moves it at once. In a client area 200
// wide, a widget 100 wide gets an offset of 50; a wider widget gets a negative one and sticks out
// on both sides.
void CUIFWidget::centerOn(GkThing* other)
{
    if (other == nullptr) {
        return;
    }
    const GkRectangle& client = other->ClientRect();
    const auto dx = static_cast<std::int16_t>((client.Width() - m_rect.Width()) / 2);
    const auto dy = static_cast<std::int16_t>((client.Height() - m_rect.Height()) / 2);
    // The offset inside the client area is stored as the widget's place, while Resize below needs
    // screen coordinates, so the client's corner is added there.
    m_x = dx;
    m_y = dy;
    const auto left = static_cast<std::int16_t>(client.left + dx);
    const auto top = static_cast<std::int16_t>(client.top + dy);
    Resize(GkRectangle(left, top, static_cast<std::int16_t>(left + m_rect.Width() - 1),
                       static_cast<std::int16_t>(top + m_rect.Height() - 1)));
}

// Returns an aspect the caller may change, making it if the state has none. A missing disabled
// aspect is copied from its enabled twin and toned down, so designers need not supply one; other
// states begin with a fresh aspect.
CUIFVisualAspect* CUIFWidget::getVisualAspect(int state)
{
    const std::size_t listed = aspectIndex(state);
    if (listed != m_aspects.size()) {
        return ownAspectAt(listed);
    }
    CUIFVisualAspect* aspect = nullptr;
    // The lookup does not create the twin; without one, the disabled state gets a fresh aspect
    // too.
    const CUIFVisualAspect* twin = uifWidgetIsDisabledState(state) ? findVisualAspect(state - 1) : nullptr;
    if (twin != nullptr) {
        aspect = new CUIFVisualAspect(*twin);
        aspect->setState(state);
        if (aspect->frameStyle() == 4) {
            aspect->frameStyle() = 5;
        }
        // Only the plain disabled state changes the fill; the selected and active disabled ones
        // keep their twin's.
        if (state == CUIFVisualAspect::kDisabled) {
            aspect->fillColor() = CUIFColor(false);
        }
        for (CUIFBitmapDescriptor* picture : {aspect->existingBitmap(), aspect->existingBitmap2()}) {
            if (picture != nullptr) {
                picture->setDrawMode(CUIFBitmapDescriptor::kDimmed);
            }
        }
    } else {
        aspect = new CUIFVisualAspect(state);
    }
    // The list takes the reference, so the returned pointer is held by the widget and not by the
    // caller.
    setVisualAspect(aspect);
    return aspect;
}

std::size_t CUIFWidget::aspectIndex(int state) const
{
    for (std::size_t i = 0; i < m_aspects.size(); ++i) {
        if (m_aspects[i]->getState() == state) {
            return i;
        }
    }
    // The list's size stands for "not found"; callers must test for it before indexing.
    return m_aspects.size();
}

// Copy on write: returns the aspect at the index, replaced by a private copy if others hold it
// too. The index must be valid.
CUIFVisualAspect* CUIFWidget::ownAspectAt(std::size_t index)
{
    CUIFVisualAspect* listed = m_aspects[index];
    // Held by this widget alone (the others let theirs go): it is its own already.
    if (!listed->isShared() || listed->getCount() == 1) {
        return listed;
    }
    auto* own = new CUIFVisualAspect(*listed);
    own->addRef();
    // The copy takes the same place in the list, so callers that walk it by index can go on.
    m_aspects[index] = own;
    listed->release();
    return own;
}

// For reading only: the aspect may be shared, so changes belong in findOwnVisualAspect.
const CUIFVisualAspect* CUIFWidget::findVisualAspect(int state) const
{
    const std::size_t listed = aspectIndex(state);
    return listed != m_aspects.size() ? m_aspects[listed] : nullptr;
}

CUIFVisualAspect* CUIFWidget::findOwnVisualAspect(int state)
{
    const std::size_t listed = aspectIndex(state);
    return listed != m_aspects.size() ? ownAspectAt(listed) : nullptr;
}

// Finds the aspect for the present state, with fallbacks. A disabled state gets its aspect made on
// the spot; an active, selected widget without an active aspect uses the selected one; after that
// comes the normal one. With no match at all the list's size is returned.
std::size_t CUIFWidget::currentAspectIndex()
{
    const int state = getVisualState();
    std::size_t listed = aspectIndex(state);
    if (listed == m_aspects.size() && uifWidgetIsDisabledState(state)) {
        getVisualAspect(state);
        // Looked up again because the new aspect has just been added to the list.
        listed = aspectIndex(state);
    }
    if (listed == m_aspects.size() && isSelected()) {
        listed = aspectIndex(CUIFVisualAspect::kSelected);
    }
    if (listed == m_aspects.size()) {
        listed = aspectIndex(CUIFVisualAspect::kNormal);
    }
    return listed;
}

const CUIFVisualAspect* CUIFWidget::getCurrentVisualAspect()
{
    const std::size_t listed = currentAspectIndex();
    return listed != m_aspects.size() ? m_aspects[listed] : nullptr;
}

// Use this before changing the current aspect; the read-only lookup makes no private copy.
CUIFVisualAspect* CUIFWidget::getOwnCurrentVisualAspect()
{
    const std::size_t listed = currentAspectIndex();
    return listed != m_aspects.size() ? ownAspectAt(listed) : nullptr;
}

void CUIFWidget::setText(IUIFTextProvider* provider)
{
    for (std::size_t i = 0; i < m_aspects.size(); ++i) {
        CUIFTextDescriptor* text = m_aspects[i]->existingText();
        // Aspects that already have this provider are left alone, so they stay shared and no copy
        // is made. setText2 follows the same rule.
        if (text == nullptr || text->getProvider() != provider) {
            ownAspectAt(i)->text()->setProvider(provider);
        }
    }
}

void CUIFWidget::setText2(IUIFTextProvider* provider)
{
    for (std::size_t i = 0; i < m_aspects.size(); ++i) {
        CUIFTextDescriptor* text = m_aspects[i]->existingText2();
        if (text == nullptr || text->getProvider() != provider) {
            ownAspectAt(i)->text2()->setProvider(provider);
        }
    }
}

void CUIFWidget::drawText(GkPosition point, const char* text, const GkDrawColor& colour, const GkFont* font)
{
    DrawTextAtPoint(point, text, colour, font, -1);
}

void CUIFWidget::drawTextDescriptor(CUIFTextDescriptor* descriptor, IUIFTextProvider* textProvider,
                                    IUIFNumericValueProvider* numberProvider, const GkRectangle& area,
                                    GkRectangle* remaining)
{
    if (descriptor == nullptr || !descriptor->getColor().isSet()) {
        return;
    }
    // The provider passed in wins over the descriptor's; the number is used only when neither
    // gives a text source.
    IUIFTextProvider* texts = textProvider != nullptr ? textProvider : descriptor->getProvider();
    if (texts == nullptr && numberProvider == nullptr) {
        return;
    }
    // Room to spare: the longest value, -2147483648, needs 11 characters and the closing zero.
    char number[20];
    const char* text = nullptr;
    if (texts != nullptr) {
        text = texts->getText();
    } else {
        std::snprintf(number, sizeof number, "%d", static_cast<int>(uifWidgetRoundedValue(numberProvider->getValue())));
        text = number;
    }
    if (text == nullptr) {
        return;
    }
    const CUIFPlacement& placement = descriptor->getPlacement();
    const GkFont* font = descriptor->getFont();
    const GkDrawColor colour = uifWidgetTextColour(descriptor->getColor());
    const std::int16_t width = TextWidth(text, font, -1);
    const std::int16_t height = TextHeight(text, font);
    // Starts as the whole area because place() moves just the edge the text takes and leaves the
    // others as they are.
    GkRectangle left = area;
    const GkRectangle at = placement.place(area, width, height, &left);
    // One line is enough only if the placement left some columns, the text is no wider than the
    // area and it holds no line break. Anything else is wrapped.
    if (left.left <= left.right && width <= area.Width() && std::strchr(text, '\n') == nullptr) {
        DrawTextAtPoint(GkPosition(at.left, at.top), text, colour, font, -1);
    } else {
        drawWrappedText(text, placement, font, colour, area, left);
    }
    // Written last: drawContent passes one rectangle as both area and remaining, so an earlier
    // write would change the area the wrapping still reads.
    if (remaining != nullptr) {
        *remaining = left;
    }
}

// Draws the text as a block of lines, choosing the font as it goes. `left` ends as the room
// remaining after the last line drawn.
void CUIFWidget::drawWrappedText(const char* text, const CUIFPlacement& placement, const GkFont* font,
                                 const GkDrawColor& colour, const GkRectangle& area, GkRectangle& left)
{
    GkRectangle box = area;
    // A start or end offset shrinks the box on its own side: an area 100 wide with an offset of 10
    // leaves 90 for the lines. Centred placements keep the full width.
    if (placement.horizontalMode() == CUIFPlacement::kStart) {
        box.left = static_cast<std::int16_t>(box.left + placement.horizontalOffset());
    } else if (placement.horizontalMode() == CUIFPlacement::kEnd) {
        box.right = static_cast<std::int16_t>(box.right - placement.horizontalOffset());
    }
    if (placement.verticalMode() == CUIFPlacement::kStart) {
        box.top = static_cast<std::int16_t>(box.top + placement.verticalOffset());
    } else if (placement.verticalMode() == CUIFPlacement::kEnd) {
        box.bottom = static_cast<std::int16_t>(box.bottom - placement.verticalOffset());
    }
    // Smaller fonts are tried until the block fits or the font stays the same: see NOTE 2.
    std::vector<std::string> lines;
    std::int16_t blockWidth = box.Width();
    std::int16_t blockHeight = 0;
    const GkFont* previous = nullptr;
    for (;;) {
        lines.clear();
        wrapText(text, font, blockWidth, blockHeight, lines);
        // The second test ends the loop: once the previous font is the font itself, another
        // attempt would bring nothing new.
        if ((blockWidth <= box.Width() && blockHeight <= box.Height()) || font == previous) {
            break;
        }
        previous = font;
        font = IUIFFontProvider::getPreviousFont(font);
    }
    // If wrapping gives no lines, the whole text is drawn as one, so the loop below still sets
    // `left`.
    if (lines.empty()) {
        lines.emplace_back(text);
    }
    const std::int16_t lineHeight = TextHeight("A", font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int16_t lineWidth = TextWidth(lines[i].c_str(), font, -1);
        // Reset for each line; otherwise each line would take its room from what the line before
        // had left.
        left = area;
        // Placed by its own width, so each line is centred or right-aligned by itself, while the
        // block's height keeps the lines together.
        const GkRectangle at = placement.place(area, lineWidth, blockHeight, &left);
        // With a line height of 12, the third line (i = 2) is drawn 24 pixels below the block's
        // top.
        const auto y = static_cast<std::int16_t>(at.top + static_cast<int>(i) * lineHeight);
        DrawTextAtPoint(GkPosition(at.left, y), lines[i].c_str(), colour, font, -1);
    }
}

// Null and repeated callbacks are ignored, and the widget holds one reference for each listed one,
// as in the other add operations below.
void CUIFWidget::addActionCB(IUIFActionCB* cb)
{
    uifWidgetAddOnce(m_actions, cb);
}

void CUIFWidget::addGestureCB(IUIFActionGestureCB* cb)
{
    uifWidgetAddOnce(m_gestureCBs, cb);
}

void CUIFWidget::addHideActionCB(IUIFActionCB* cb)
{
    uifWidgetAddOnce(m_hideActions, cb);
}

void CUIFWidget::addPenDownCB(IUIFActionPosCB* cb)
{
    uifWidgetAddOnce(m_penDownCBs, cb);
}

void CUIFWidget::addPenUpCB(IUIFActionPosCB* cb)
{
    uifWidgetAddOnce(m_penUpCBs, cb);
}

void CUIFWidget::addPenMoveCB(IUIFActionPosCB* cb)
{
    uifWidgetAddOnce(m_penMoveCBs, cb);
}

void CUIFWidget::addShowActionCB(IUIFActionCB* cb)
{
    uifWidgetAddOnce(m_showActions, cb);
}

// Lets an action without a position listen to presses by wrapping it. Each call makes a new
// wrapper, so the same action added twice runs twice, and removePenDownCB matches the wrapper, not
// the action.
void CUIFWidget::addPenDownActionCB(IUIFActionCB* action)
{
    if (action == nullptr) {
        return;
    }
    IUIFActionPosCB* wrapper = new CUIFActionPosToActionCB(action);
    wrapper->addRef();
    m_penDownCBs.push_back(wrapper);
}

void CUIFWidget::addPenUpActionCB(IUIFActionCB* action)
{
    if (action == nullptr) {
        return;
    }
    IUIFActionPosCB* wrapper = new CUIFActionPosToActionCB(action);
    wrapper->addRef();
    m_penUpCBs.push_back(wrapper);
}

// The run operations walk a copy of their list that holds each entry, so that a callback may
// remove callbacks, itself included, or end the widget's hold on it: see NOTE 4. The copy of a
// short list stays on the stack, so that a touch takes no heap block.
template <typename List, typename Call>
static void uifWidgetRunList(const List& list, Call call)
{
    using T = std::remove_pointer_t<std::remove_cvref_t<decltype(*list.begin())>>;
    constexpr std::size_t kOnStack = 8;
    if (list.empty()) {
        return;
    }
    T* local[kOnStack];
    std::vector<T*> large;
    T** snapshot = local;
    if (list.size() > kOnStack) {
        large.assign(list.begin(), list.end());
        snapshot = large.data();
    } else {
        std::copy(list.begin(), list.end(), local);
    }
    // From here on the list is not read again, because a callback may change it.
    const std::size_t count = list.size();
    // All entries are held before the first call; holding them one at a time would let an early
    // callback free a later one.
    for (std::size_t i = 0; i < count; ++i) {
        snapshot[i]->addRef();
    }
    for (std::size_t i = 0; i < count; ++i) {
        call(snapshot[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        snapshot[i]->release();
    }
}

// The widget passes itself as the sender, so one callback object can serve several widgets. The
// other run operations do the same and differ in the list and the data they pass.
void CUIFWidget::runActions()
{
    uifWidgetRunList(m_actions, [this](IUIFActionCB* cb) { cb->run(this); });
}

void CUIFWidget::runPenDownCBs(std::int16_t x, std::int16_t y)
{
    uifWidgetRunList(m_penDownCBs, [this, x, y](IUIFActionPosCB* cb) { cb->run(this, x, y); });
}

void CUIFWidget::runPenUpCBs(std::int16_t x, std::int16_t y)
{
    uifWidgetRunList(m_penUpCBs, [this, x, y](IUIFActionPosCB* cb) { cb->run(this, x, y); });
}

void CUIFWidget::runPenMoveCBs(const CUIFPenPosition& move)
{
    uifWidgetRunList(m_penMoveCBs, [this, &move](IUIFActionPosCB* cb) { cb->run(this, move); });
}

void CUIFWidget::runGestureCBs(const CUIFGesture& gesture)
{
    uifWidgetRunList(m_gestureCBs, [this, &gesture](IUIFActionGestureCB* cb) { cb->onGesture(this, gesture); });
}

void CUIFWidget::runShowActions()
{
    uifWidgetRunList(m_showActions, [this](IUIFActionCB* cb) { cb->run(this); });
}

void CUIFWidget::runHideActions()
{
    uifWidgetRunList(m_hideActions, [this](IUIFActionCB* cb) { cb->run(this); });
}

// Plays a click at the client area's top-left corner. It is refused for a widget that is not
// shown, or whose model is missing, invisible or disabled.
void CUIFWidget::simulateClick()
{
    CUIFPresentationModel* model = getPresentationModel();
    if (!HasStatus(kVisible) || model == nullptr || !model->isVisible() || !model->isEnabled()) {
        return;
    }
    GkMessage press(this, GkMessage::kPointerDown);
    press.data = 0;
    press.x = m_client.left;
    press.y = m_client.top;
    // The press is handled at once, while the release goes through the queue and arrives after
    // this call has returned.
    Message(press);
    if (GkMessageQueue* queue = GetMessageQueue()) {
        GkMessage release(this, GkMessage::kPointerUp);
        release.x = m_client.left;
        release.y = m_client.top;
        queue->Push(release);
    }
}

// Makes the widget's single timed action, replacing an earlier one. The timer does not start here;
// running the returned action starts it.
CUIFWidget::CActionTimed* CUIFWidget::createTimedAction(std::int32_t delayMs, std::int32_t periodMs,
                                                        IUIFActionCB* action)
{
    if (m_timedAction != nullptr) {
        CActionTimed* old = m_timedAction;
        m_timedAction = nullptr;
        // Stopped as well as released: someone else may still hold the old action, and its timer
        // would go on firing.
        old->stop();
        old->release();
    }
    m_timedAction = new CActionTimed(delayMs, periodMs, action);
    m_timedAction->addRef();
    return m_timedAction;
}

// The action stays in place, so running it again starts the timer anew.
void CUIFWidget::stopTimedAction()
{
    if (m_timedAction != nullptr) {
        m_timedAction->stop();
    }
}

// The widget takes no reference to the returned action, so the receiver has to hold it.
CUIFWidget::CActionStopTimed* CUIFWidget::createStopTimedAction()
{
    return new CActionStopTimed(this);
}

CUIFWidget::CActionFreeResources* CUIFWidget::createFreeResourcesAction(int level)
{
    return new CActionFreeResources(level, this);
}

// Traces why a setting was not accepted and returns false, so setters can return its result
// directly.
bool CUIFWidget::refuseSetting(const char* setter, const char* name, const CUIFPropertyValue& value)
{
    char text[160];
    float number = 0.0F;
    // A value that reads as a number is shown as one; otherwise its text is shown, cut to 80
    // characters so the line fits the buffer.
    if (value.getFloat(number)) {
        std::snprintf(text, sizeof text, "%s: %s refuses the value %.9g", setter, name, static_cast<double>(number));
    } else {
        const char* given = value.getText();
        std::snprintf(text, sizeof text, "%s: %s refuses the text \"%.80s\"", setter, name,
                      given != nullptr ? given : "");
    }
    g_trace.line(TCSI::kTraceError, text);
    return false;
}

// Returns true for a setting that was taken. A refused value gives false with a trace; an unknown
// name gives false without one, so that derived classes can pass on names they do not know.
bool CUIFWidget::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    if (std::strcmp(name, "id") == 0 || std::strcmp(name, "style") == 0 || std::strcmp(name, "signals") == 0) {
        // The range is tested before narrowing: 65536 would otherwise turn into 0 without notice.
        if (!value.getInteger(number) || number < 0 || number > 0xFFFF) {
            return refuseSetting("CUIFWidget::setProperty", name, value);
        }
        const auto word = static_cast<std::uint16_t>(number);
        // The name is one of three by now, so single letters tell them apart: only "id" begins
        // with i, and only "style" has t as its second letter.
        if (name[0] == 'i') {
            SetId(word);
        } else if (name[1] == 't') {
            SetStyle(word);
        } else {
            SetSignals(word);
        }
        return true;
    }
    if (std::strcmp(name, "helpPage") == 0 || std::strcmp(name, "bitmapBaseName") == 0) {
        const char* text = value.getText();
        if (text == nullptr) {
            return refuseSetting("CUIFWidget::setProperty", name, value);
        }
        if (name[0] == 'h') {
            setHelpPage(text);
        } else {
            setBitmapBaseName(text);
        }
        return true;
    }
    if (std::strcmp(name, "cardValue") == 0) {
        float card = 0.0F;
        if (!value.getFloat(card)) {
            return refuseSetting("CUIFWidget::setProperty", name, value);
        }
        setCardValue(card);
        return true;
    }
    if (std::strcmp(name, "timerInterval") == 0) {
        // Negative intervals are refused because the sign marks a running highlight.
        if (!value.getInteger(number) || number < 0) {
            return refuseSetting("CUIFWidget::setProperty", name, value);
        }
        setTimerInterval(number);
        return true;
    }
    return false;
}

void CUIFWidget::addGlobalActionCB(IUIFActionCB* cb)
{
    uifWidgetAddOnce(s_uifWidgetGlobalActions, cb);
}

void CUIFWidget::removeGlobalActionCB(IUIFActionCB* cb)
{
    uifWidgetRemoveAll(s_uifWidgetGlobalActions, cb);
}

// The sender is whichever widget the caller names; it is handed to each callback unchanged.
void CUIFWidget::runGlobalActionCBs(CUIFWidget* sender)
{
    uifWidgetRunList(s_uifWidgetGlobalActions, [sender](IUIFActionCB* cb) { cb->run(sender); });
}

void CUIFWidget::addDeferredRedraw(const GkRectangle& rect)
{
    if (rect.IsEmpty()) {
        return;
    }
    // The first rectangle replaces the old content instead of joining it, so an area that was
    // already flushed is not drawn again.
    if (!s_uifWidgetDeferredPending) {
        s_uifWidgetDeferredRect = rect;
        s_uifWidgetDeferredPending = true;
        return;
    }
    s_uifWidgetDeferredRect |= rect;
}

void CUIFWidget::flushDeferredRedraw()
{
    if (!s_uifWidgetDeferredPending) {
        return;
    }
    // Cleared before drawing: a redraw requested while Draw runs then begins a new round instead
    // of being wiped out afterwards.
    s_uifWidgetDeferredPending = false;
    if (GkPresentationManager* manager = GetPresentationManager()) {
        manager->Invalidate(s_uifWidgetDeferredRect);
        manager->Draw();
    }
    CUIFLoadableBitmapProvider::dropUnredrawn();
}

bool CUIFWidget::isDeferredRedrawPending()
{
    return s_uifWidgetDeferredPending;
}

const GkRectangle& CUIFWidget::getDeferredRect()
{
    return s_uifWidgetDeferredRect;
}

void CUIFWidget::setStyleHook(CUIFVisualStyleSet* hook)
{
    s_uifWidgetStyleHook = hook;
}

CUIFVisualStyleSet* CUIFWidget::getStyleHook()
{
    return s_uifWidgetStyleHook;
}

// The nested actions.

CUIFWidget::CActionTimed::CActionTimed(std::int32_t delayMs, std::int32_t periodMs, IUIFActionCB* action)
    : GkThing(0, 1), m_delayTicks(std::max<std::int32_t>(delayMs / kMsPerTick, 1)),
      m_periodTicks(periodMs < kMsPerTick ? 0 : periodMs / kMsPerTick), m_action(action)
{
    // The next line uses the action without a test, so null is not allowed.
    TCSI_ASSERT_AT(action != nullptr, 2143);
    m_action->addRef();
}

CUIFWidget::CActionTimed::~CActionTimed()
{
    // The timer stops before the queue is purged, so no new firing can be queued after the purge.
    stop();
    // A firing already queued must not reach the freed action.
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Purge(this);
    }
    m_action->release();
}

std::int16_t CUIFWidget::CActionTimed::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kTimer && message.data == static_cast<std::int16_t>(kTimer)) {
        // The wrapped action may end the widget that holds this action: see NOTE 5.
        addRef();
        // The wrapped action gets no sender, so it must cope with null.
        m_action->run(nullptr);
        release();
    }
    return 0;
}

void CUIFWidget::CActionTimed::run(CUIFWidget* /*sender*/)
{
    // The delay is at least one tick, and a period shorter than one tick was turned into 0 by the
    // constructor.
    SetTimer(kTimer, m_delayTicks, m_periodTicks);
}

void CUIFWidget::CActionTimed::stop()
{
    KillTimer(kTimer);
}

// Keeps a plain pointer to the widget without a reference, so the action must not be run after the
// widget is gone. The free-resources action below has the same rule.
CUIFWidget::CActionStopTimed::CActionStopTimed(CUIFWidget* widget) : m_widget(widget) {}

void CUIFWidget::CActionStopTimed::run(CUIFWidget* /*sender*/)
{
    if (m_widget != nullptr) {
        m_widget->stopTimedAction();
    }
}

CUIFWidget::CActionFreeResources::CActionFreeResources(int level, CUIFWidget* widget) : m_level(level), m_widget(widget)
{
}

void CUIFWidget::CActionFreeResources::run(CUIFWidget* /*sender*/)
{
    if (m_widget != nullptr) {
        // The level has the meaning given in CUIFWidget::freeResources: 0 for this widget, 1 for
        // its subtree, 2 for all loadable pictures.
        m_widget->freeResources(m_level);
    }
}

} // namespace UIF

// NOTE 1: the content's items share one rectangle as their area and as the room left after
// them, so an item whose placement consumes space narrows the area of the items drawn after it
// (a picture on the left pushes the caption to its right).
//
// NOTE 2: a text that does not fit on one line is broken into lines for the room left inside the
// placement's offsets. When the block is still too wide or too high, the font before the current
// one in the font table is tried, starting from the width the last attempt reached, until the
// block fits or the table's first font is reached (its previous font is itself). Every line is
// placed as if it were as high as the whole block, then moved down by its line's offset.
//
// NOTE 3: a shown number is a 32-bit integer: a value beyond that range (which no value model
// of the screens holds) stops at the range's end instead of overflowing the conversion.
//
// NOTE 4: a click action commonly closes the screen that holds the widget or replaces the
// widget's own callbacks; holding each entry for the length of the pass keeps every callback
// alive until it has returned, and the pass runs exactly the callbacks listed when it began.
//
// NOTE 5: the timed action is held by its widget alone; a wrapped action that destroys the widget
// (a one-shot that closes its screen) would release it in the middle of its own firing. Holding
// it for the firing keeps it whole until the firing returns.
