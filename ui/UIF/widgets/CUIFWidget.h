#pragma once
// The base of every widget of the framework: a GUI-kit thing placed relative to its parent, that
// observes a presentation model (visible, enabled, selected, active), draws itself from one
// visual aspect per visual state, runs lists of callbacks when it is shown, hidden, touched,
// moved over, clicked or given a gesture, subscribes to the animated pictures it draws, shows a
// timed highlight after its model changed and can carry a repeating timed action.
// Redraws after model changes are collected class-wide and drawn once before the UI thread waits.
// Thread: the UI thread only; nothing is locked. From the heap (derived widgets may bring their
// own pools); owned by the kit's tree once added. Every callback and aspect it keeps is held with
// one reference; texts (help page, bitmap base name) and the fixed bitmap are borrowed.
#include "gui_kit/core/GkThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/looks/IUIFBitmapCB.h"
#include "ui/UIF/CUIFPtrList.h"

#include <cstdint>
#include <vector>

namespace UIF {

class CUIFBitmapDescriptor;
class CUIFColor;
class CUIFGesture;
class CUIFPenPosition;
class CUIFPlacement;
class CUIFPresentationModel;
class CUIFPropertyValue;
class CUIFTextDescriptor;
class CUIFVisualAspect;
class CUIFVisualStyleSet;
class IUIFActionGestureCB;
class IUIFActionPosCB;
class IUIFBitmapProvider;
class IUIFNumericValueProvider;
class IUIFTextProvider;

class CUIFWidget : public GkThing, public CUIFModelCB, public IUIFBitmapCB {
public:
    class CActionTimed;
    class CActionStopTimed;
    class CActionFreeResources;

    // The kit object type of every widget ('P'); styles walk up parents of this type.
    static constexpr std::uint8_t kWidgetType = 80;
    // The kit timer of the change highlight.
    static constexpr std::uint16_t kHighlightTimer = 140;
    // The message a widget posts to itself to be destroyed later.
    static constexpr std::uint16_t kDestroyLaterMessage = 0x4000;

    // Kind codes of getWidgetKind: what a visual style is keyed by.
    enum WidgetKind : int {
        kKindPanel = 0, // the help panel too
        kKindCardDeck = 1,
        kKindBarGraph = 2,
        kKindValueButton = 3,
        kKindActionButton = 4,
        kKindList = 5,
    };

    // Coordinates relative to the parent's client rectangle; lays itself out (relative, as there
    // is no parent yet) and sets the kit object type. The screens pass id and style 0.
    CUIFWidget(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
               std::uint16_t style);
    // Releases every callback list and the aspects, the timed action, then ends all bitmap
    // subscriptions.
    ~CUIFWidget() override;

    CUIFWidget(const CUIFWidget&) = delete;
    CUIFWidget& operator=(const CUIFWidget&) = delete;

    // GkThing: show, hide, pointer, timer, gesture and destroy-later handling (gestures answer 0
    // and go no further); then the kit's handling.
    std::int16_t Message(const GkMessage& message) override;
    // The fixed bitmap alone when set; otherwise style, model preparation, background, content
    // and children.
    void Draw() override;

    // Replaces the aspect of the same state (the old one is released); null or the listed
    // aspect itself change nothing.
    virtual void setVisualAspect(CUIFVisualAspect* aspect);
    // Posts the destroy-later message to the widget itself.
    virtual void destroyLater();
    // Takes the widget out of the tree and deletes it with its children: its parent takes it out,
    // and it is deleted before this returns unless a kit message is being dispatched; then the
    // deletion waits until the outermost dispatch has returned, so that the handlers on the way
    // back (the press that closed the window, the code waiting in a modal box opened from it)
    // find their objects, and what the widgets count (models, actions) lives as long.
    void destroyAtOnce();
    // Draws one picture descriptor with its own provider, else `provider`; then subscribes to
    // the provider (which counts only for animated ones). `remaining` may be `area`.
    virtual void drawBitmap(CUIFWidget* widget, CUIFBitmapDescriptor* descriptor, IUIFBitmapProvider* provider,
                            const GkRectangle& area, GkRectangle* remaining);
    // 0: the aspects drop their decoded pictures; 1: child widgets first, then level 0; 2: every
    // loadable picture of the process; other levels nothing.
    virtual void freeResources(int level);
    // 0 normal, 1 disabled, 2 selected, 3 selected and disabled, 4 active, 5 active and disabled.
    virtual int getVisualState();
    virtual const char* getHelpPage();
    // The presentation model the widget observes, or null.
    virtual CUIFPresentationModel* getPresentationModel() = 0;
    // The kind code (WidgetKind) under which visual styles look the widget up.
    virtual int getWidgetKind() = 0;
    // The model's flag (false without a model); active also while the change highlight runs.
    virtual bool isActive();
    virtual bool isEnabled();
    // No current aspect, or no child and an aspect that draws nothing.
    virtual bool isEmpty();
    // The current aspect's fill has no value; false without a current aspect.
    virtual bool isTransparent();
    virtual bool isSelected();
    virtual bool isVisible();
    // Sets x, y only: no layout, no redraw.
    virtual void setPosition(GkPosition position);
    // Remove every entry equal to cb and release the list's reference on it; null does nothing.
    virtual void removeActionCB(IUIFActionCB* cb);
    virtual void removeGestureCB(IUIFActionGestureCB* cb);
    virtual void removeHideActionCB(IUIFActionCB* cb);
    virtual void removePenDownCB(IUIFActionPosCB* cb);
    virtual void removePenUpCB(IUIFActionPosCB* cb);
    virtual void removePenMoveCB(IUIFActionPosCB* cb);
    virtual void removeShowActionCB(IUIFActionCB* cb);
    // now: draw at once unless a deferred redraw is pending; otherwise (or then) the clip
    // rectangle joins the deferred redraw. Only while shown and visible.
    virtual void redraw(bool now);
    // Drawn between the first and the second picture; nothing in the base.
    virtual void drawBody();
    // Pictures, body and texts of the current aspect.
    virtual void drawContent();
    // Fill and frame of the current aspect.
    virtual void drawBackground();
    // Rectangle, client and clip rectangles from x, y, width, height and the parent.
    virtual void layout();

    // CUIFModelCB: redraw later, start the highlight, collapse or expand.
    void modelChanged() override;
    // IUIFBitmapCB: an animated picture changed: redraw later.
    void onBitmapChanged(IUIFBitmapProvider* provider) override;
    // False for the base names "_background" and "_noPlayPauseDecoration".
    bool allowsPlayPause(IUIFBitmapProvider* provider) override;

    // Setters and getters: no layout, no redraw.
    void setWidth(std::uint16_t width) { m_width = width; }
    std::uint16_t getWidth() const { return m_width; }
    void setHeight(std::uint16_t height) { m_height = height; }
    std::uint16_t getHeight() const { return m_height; }
    GkPosition getPosition() const;
    // The text is borrowed: it must outlive the widget.
    void setHelpPage(const char* helpPage) { m_helpPage = helpPage; }
    // The text is borrowed: it must outlive the widget.
    void setBitmapBaseName(const char* name) { m_bitmapBaseName = name; }
    const char* getBitmapBaseName() const { return m_bitmapBaseName; }
    // A fixed picture (borrowed): while set the widget draws only it.
    void setBitmap(const GkBitmap* bitmap) { m_bitmap = bitmap; }
    const GkBitmap* getBitmap() const { return m_bitmap; }
    void setCardValue(float value) { m_cardValue = value; }
    void setCardValue(int value) { m_cardValue = static_cast<float>(value); }
    float getCardValue() const { return m_cardValue; }
    bool isCollapsed() const { return m_collapsed != 0; }
    // The duration of the change highlight in ms (0 = none); negative while one runs.
    std::int32_t getHighlightTime() const { return m_highlightTime; }

    // Duration of the change highlight in milliseconds; a running highlight timer is killed when
    // the duration changes.
    void setTimerInterval(std::int32_t ms);
    // Places the widget centred in the other thing's client rectangle.
    void centerOn(GkThing* other);
    // Aspects may be shared by the widgets of one look (a generated screen's buttons of one
    // style): the accessors that answer a changeable aspect give the widget its own copy of a
    // shared one first, those that answer a const one leave it shared.
    //
    // The aspect of a state, made on first use (a disabled state is derived from its enabled
    // twin); the widget's list holds it, the caller borrows it and may change it.
    CUIFVisualAspect* getVisualAspect(int state);
    // The listed aspect of a state, or null; to read.
    const CUIFVisualAspect* findVisualAspect(int state) const;
    // The same, the widget's own to change.
    CUIFVisualAspect* findOwnVisualAspect(int state);
    // The aspect to draw now: the state's, a derived disabled one, the selected or the normal
    // one; may be null; to read.
    const CUIFVisualAspect* getCurrentVisualAspect();
    // The same, the widget's own to change.
    CUIFVisualAspect* getOwnCurrentVisualAspect();
    // The listed aspects in their order, for a builder that gives them to widgets of the same
    // look (it marks them shared).
    std::size_t getVisualAspectCount() const { return m_aspects.size(); }
    CUIFVisualAspect* getVisualAspectAt(std::size_t index) const { return m_aspects[index]; }
    // Gives the first (second) text descriptor of every listed aspect the provider.
    void setText(IUIFTextProvider* provider);
    void setText2(IUIFTextProvider* provider);
    void drawText(GkPosition point, const char* text, const GkDrawColor& colour, const GkFont* font);
    // Draws one text descriptor (see the source's NOTE 2); `remaining`, when given, receives the
    // area left after it.
    void drawTextDescriptor(CUIFTextDescriptor* descriptor, IUIFTextProvider* textProvider,
                            IUIFNumericValueProvider* numberProvider, const GkRectangle& area, GkRectangle* remaining);

    // Null does nothing; a callback already listed is not added again; the list takes a reference.
    void addActionCB(IUIFActionCB* cb);
    void addGestureCB(IUIFActionGestureCB* cb);
    void addHideActionCB(IUIFActionCB* cb);
    void addPenDownCB(IUIFActionPosCB* cb);
    void addPenUpCB(IUIFActionPosCB* cb);
    void addPenMoveCB(IUIFActionPosCB* cb);
    void addShowActionCB(IUIFActionCB* cb);
    // Wraps a plain action to run on press (release); every call adds a new wrapper.
    void addPenDownActionCB(IUIFActionCB* action);
    void addPenUpActionCB(IUIFActionCB* action);

    // Run the lists in order with the widget as sender.
    void runActions();
    void runPenDownCBs(std::int16_t x, std::int16_t y);
    void runPenUpCBs(std::int16_t x, std::int16_t y);
    void runPenMoveCBs(const CUIFPenPosition& move);
    void runGestureCBs(const CUIFGesture& gesture);
    void runShowActions();
    void runHideActions();

    // While shown with a visible, enabled model: a press handed to Message at once and a release
    // posted to the queue, both at the client origin.
    void simulateClick();

    // Replaces the timed action (the old one is stopped and released) with a new one the widget
    // holds; returns it borrowed, for attaching as a show action.
    CActionTimed* createTimedAction(std::int32_t delayMs, std::int32_t periodMs, IUIFActionCB* action);
    void stopTimedAction();
    CActionTimed* getTimedAction() const { return m_timedAction; }
    // New actions bound to this widget (uncounted: the taker holds them).
    CActionStopTimed* createStopTimedAction();
    CActionFreeResources* createFreeResourcesAction(int level);

    // The screen builder's setter by name: "id", "style", "signals", "helpPage",
    // "bitmapBaseName", "cardValue", "timerInterval" here; derived widgets add theirs and pass
    // the rest on. False for an unknown name; a value of the wrong kind or out of range is
    // refused with an Error trace naming setting and value, and changes nothing. Texts are
    // borrowed.
    virtual bool setProperty(const char* name, const CUIFPropertyValue& value);

    // Global click observers (held), run by clickables and help panels on every click.
    static void addGlobalActionCB(IUIFActionCB* cb);
    static void removeGlobalActionCB(IUIFActionCB* cb);
    static void runGlobalActionCBs(CUIFWidget* sender);
    // Collects an area to redraw once, before the UI thread waits; empty rectangles are ignored.
    static void addDeferredRedraw(const GkRectangle& rect);
    // Draws the collected area now, if any.
    static void flushDeferredRedraw();
    static bool isDeferredRedrawPending();
    static const GkRectangle& getDeferredRect();
    // The visual style applied before every widget draws (borrowed); null for none.
    static void setStyleHook(CUIFVisualStyleSet* hook);
    static CUIFVisualStyleSet* getStyleHook();

protected:
    // A screen's setting the widget cannot take: traced as an Error naming the setter
    // ("CUIFWidget::setProperty"), the setting and its value; answers false.
    static bool refuseSetting(const char* setter, const char* name, const CUIFPropertyValue& value);
    std::int32_t m_highlightTime = 0;
    std::uint16_t m_height;
    const char* m_helpPage = nullptr;
    std::uint8_t m_collapsed = 0;
    const GkBitmap* m_bitmap = nullptr;
    std::int16_t m_x;
    std::int16_t m_y;
    float m_cardValue = 0.0F;
    const char* m_bitmapBaseName = nullptr;
    std::uint16_t m_width;
    CUIFPtrList<IUIFActionCB, 1> m_actions;
    std::vector<IUIFActionGestureCB*> m_gestureCBs;
    std::vector<IUIFActionCB*> m_hideActions;
    std::vector<IUIFActionPosCB*> m_penDownCBs;
    std::vector<IUIFActionPosCB*> m_penUpCBs;
    std::vector<IUIFActionPosCB*> m_penMoveCBs;
    std::vector<IUIFActionCB*> m_showActions;
    CActionTimed* m_timedAction = nullptr;
    CUIFPtrList<CUIFVisualAspect, 2> m_aspects;

private:
    // The listed aspect at the index, copied first when it is shared with other widgets.
    CUIFVisualAspect* ownAspectAt(std::size_t index);
    // The index of the listed aspect of a state, or the list's size.
    std::size_t aspectIndex(int state) const;
    // The aspect to draw now, as getCurrentVisualAspect, by its index (the list's size for none).
    std::size_t currentAspectIndex();
    // Arms the highlight timer and marks the highlight as running (negative time).
    void startHighlight();
    void drawRoundedFrame(const CUIFColor& fill, const CUIFColor& frame, std::uint8_t flags);
    // `left` receives the room left after the last line.
    void drawWrappedText(const char* text, const CUIFPlacement& placement, const GkFont* font,
                         const GkDrawColor& colour, const GkRectangle& area, GkRectangle& left);
};

// A timed action: running it arms the kit timer 141 of its own thing, and each firing runs the
// wrapped action with a null sender. Ticks are the kit's 50 ms.
// From the small-object pool; holds one reference on the wrapped action.
class CUIFWidget::CActionTimed : public GkThing, public IUIFActionCB {
public:
    static constexpr std::uint16_t kTimer = 141;
    static constexpr std::int32_t kMsPerTick = 50;

    // delay: at least one tick; period under one tick: once. action must be given.
    CActionTimed(std::int32_t delayMs, std::int32_t periodMs, IUIFActionCB* action);
    // Stops the timer and releases the action.
    ~CActionTimed() override;

    // Answers every message with 0 and passes none on; the timer runs the wrapped action.
    std::int16_t Message(const GkMessage& message) override;
    void run(CUIFWidget* sender) override;
    void stop();

    std::int32_t getDelayTicks() const { return m_delayTicks; }
    std::int32_t getPeriodTicks() const { return m_periodTicks; }

private:
    std::int32_t m_delayTicks;
    std::int32_t m_periodTicks;
    IUIFActionCB* m_action;
};

// Stops its widget's timed action. The widget is borrowed: the action must not outlive it.
class CUIFWidget::CActionStopTimed : public IUIFActionCB {
public:
    explicit CActionStopTimed(CUIFWidget* widget);
    void run(CUIFWidget* sender) override;

private:
    CUIFWidget* m_widget;
};

// Frees its widget's decoded pictures at a level (freeResources). The widget is borrowed.
class CUIFWidget::CActionFreeResources : public IUIFActionCB {
public:
    CActionFreeResources(int level, CUIFWidget* widget);
    void run(CUIFWidget* sender) override;

private:
    int m_level;
    CUIFWidget* m_widget;
};

} // namespace UIF
