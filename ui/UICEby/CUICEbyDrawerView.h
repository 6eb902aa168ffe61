#pragma once
// A zoom view: one widget shows the drawer's picture at a zoom and pan of its own, steered by a
// zoom slider, plus and minus buttons, drags and two-finger gestures. The view is bound to a widget
// by its init action and unbound by its exit action; while bound, the drawer's transform for that
// widget is the view's. The view publishes the design area it shows (the drawer's visibleArea)
// so that an overview frames it.
// The drawer makes a view on the first request for its name and deletes it with itself; the view
// holds one reference on each of its two models.
// Thread: the UI thread.
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/actions/IUIFActionGestureCB.h"

#include <cstdint>
#include <string>

namespace UICEby {

class CUICEbyDrawer::CView {
public:
    class CModelZoomIn;
    class CModelIsPanning;
    class CActionInitView;
    class CActionExitView;
    class CActionZoomAtPoint;
    class CActionPan;
    class CActionMove;
    class CActionMoveOrPan;
    class CActionGesture;

    // Zoom positions at or below this count as 0.
    static constexpr float kZoomFloor = 0.0001F;
    // Above this zoom position the slider's curve is linear; below it a quarter as steep.
    static constexpr float kCurveKnee = 0.8F;
    // Pixels of the hoop that a pan keeps inside the widget.
    static constexpr std::int32_t kPanKeep = 150;

    // drawer must be given.
    CView(const char* name, CUICEbyDrawer* drawer);
    // Lets the two models go.
    ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // When the widget is the bound one: its current transform, true.
    bool getTransformFor(GkThing* widget, CViewTransform& transform) const;
    // Takes the drawer's normal framing of the widget as the base and binds the view to it.
    void initView(GkThing* widget);
    void exitView(GkThing* widget);
    // Zoom position 0..1 (limited here); re-centres on the needle when it would leave the widget.
    void setZoom(float zoom);
    // A positive step keeps the touched point under the finger.
    void zoomAtPoint(std::int32_t x, std::int32_t y, float step);
    // Moves the picture by pixels, keeping 150 pixels of the hoop inside the widget.
    void pan(std::int32_t dx, std::int32_t dy);
    // Moves the selected design by a pointer movement in pixels.
    void moveDesign(std::int32_t dx, std::int32_t dy);
    void setPanning(bool on);
    bool isPanning() const { return m_zoom > 0.0F && m_panning; }
    float getZoom() const { return m_zoom; }
    GkThing* getWidget() const { return m_widget; }
    void onGesture(const UIF::CUIFGesture& gesture);
    // The bound widget's outer rectangle in design units becomes the drawer's visibleArea.
    void updateVisibleArea();

    const std::string& getName() const { return m_name; }
    const CViewTransform& getBaseTransform() const { return m_baseTransform; }
    const CViewTransform& getCurrentTransform() const { return m_currentTransform; }
    float getBaseScale() const { return m_baseScale; }
    float getMaxScale() const { return m_maxScale; }
    float getMinScale() const { return m_minScale; }

    // New actions at each call; the taker holds them.
    UIF::IUIFActionCB* createActionExitView();
    UIF::IUIFActionGestureCB* createActionGesture();
    UIF::IUIFActionCB* createActionInitView();
    UIF::IUIFActionPosCB* createActionMove();
    UIF::IUIFActionPosCB* createActionMoveOrPan();
    UIF::IUIFActionPosCB* createActionPan();
    UIF::IUIFActionPosCB* createActionZoomAtPoint(float step);
    // Made on the first request; the view keeps the reference.
    UIF::CUIFValueModel* getModelIsPanning();
    UIF::CUIFValueModel* getModelZoomIn();

private:
    CViewTransform m_baseTransform;
    float m_baseScale = 1.0F;
    bool m_panning = true;
    CViewTransform m_currentTransform;
    float m_maxScale = 1.0F;
    float m_minScale = 1.0F;
    std::string m_name;
    GkThing* m_widget = nullptr;
    float m_zoom = 1.0F;
    CModelIsPanning* m_modelIsPanning = nullptr;
    CModelZoomIn* m_modelZoomIn = nullptr;
    CUICEbyDrawer* m_drawer;
};

// The zoom position times 5 (0..5); never selected.
class CUICEbyDrawer::CView::CModelZoomIn : public UIF::CUIFValueModel {
public:
    explicit CModelZoomIn(CView* view);
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 5.0F; }
    void setValue(float value) override;

private:
    CView* m_view;
};

// 1 while drags pan; shown while zoomed in at all.
class CUICEbyDrawer::CView::CModelIsPanning : public UIF::CUIFValueModel {
public:
    explicit CModelIsPanning(CView* view);
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 1.0F; }
    bool isSelected() override;
    bool isVisible() override;
    void setValue(float value) override;

private:
    CView* m_view;
};

class CUICEbyDrawer::CView::CActionInitView : public UIF::IUIFActionCB {
public:
    explicit CActionInitView(CView* view);
    void run(UIF::CUIFWidget* sender) override;

private:
    CView* m_view;
};

class CUICEbyDrawer::CView::CActionExitView : public UIF::IUIFActionCB {
public:
    explicit CActionExitView(CView* view);
    void run(UIF::CUIFWidget* sender) override;

private:
    CView* m_view;
};

// A touched point zooms by the step; runOn(widget) unbinds the view from the widget.
class CUICEbyDrawer::CView::CActionZoomAtPoint : public UIF::IUIFActionPosCB {
public:
    CActionZoomAtPoint(CView* view, float step);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;
    void runOn(UIF::CUIFWidget* sender);

private:
    CView* m_view;
    float m_step;
};

class CUICEbyDrawer::CView::CActionPan : public UIF::IUIFActionPosCB {
public:
    explicit CActionPan(CView* view);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;

private:
    CView* m_view;
};

class CUICEbyDrawer::CView::CActionMove : public UIF::IUIFActionPosCB {
public:
    explicit CActionMove(CView* view);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;

private:
    CView* m_view;
};

class CUICEbyDrawer::CView::CActionMoveOrPan : public UIF::IUIFActionPosCB {
public:
    explicit CActionMoveOrPan(CView* view);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;

private:
    CView* m_view;
};

class CUICEbyDrawer::CView::CActionGesture : public UIF::IUIFActionGestureCB {
public:
    explicit CActionGesture(CView* view);
    void onGesture(UIF::CUIFWidget* sender, const UIF::CUIFGesture& gesture) override;

private:
    CView* m_view;
};

} // namespace UICEby
