#pragma once
// The presentation model behind every widget of the embroidery screens that shows the embroidery:
// the hoop, the combined design, the grid, the design frame, the needle and the border reference
// marks. A widget takes the drawer's bitmap provider; the widget's style word chooses what is drawn
// and the view mode (or the widget's card value) which section fills the widget. The drawer also
// turns touches into edits of the combined design, keeps the grid mode as the machine parameter
// EBY_GRID_MODE and hosts the named zoom views (CUICEbyDrawerView.h).
// One drawer exists; the embroidery sub-application makes it and attaches the combined design
// and the hoop model, each held with one reference.
// Thread: the UI thread; its receivers deliver on the thread that made it.
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "machine/UEPI/CDesignRect.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICEby/IUIEbyHoopCB.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstdint>
#include <map>
#include <string>

class GkThing;

namespace UIF {
class IUIFActionCB;
class IUIFActionGestureCB;
} // namespace UIF

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyModelHoop;
class CViewTransform;

class CUICEbyDrawer : public UICI::IUIThing,
                      public UIF::CUIFDefaultPresentationModel,
                      public IUIEbyDesignCB,
                      public IUIEbyHoopCB,
                      public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CDrawer;
    class CModelZoom;
    class CModelGrid;
    class CModelPan;
    class CActionMoveDesign;
    class CActionSelectStitch;
    class CActionSelectBorderRefStartPoint;
    class CActionSelectBorderRefEndPoint;
    // A zoom view bound to one widget (CUICEbyDrawerView.h).
    class CView;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // EBY_GRID_MODE: 0 off, 1 cross-hair, 2 grid and cross-hair.
    static constexpr std::uint16_t kGridModeParameter = 591;

    // View modes: which section of the embroidery fills a widget.
    static constexpr std::int32_t kViewHoop = 0;
    static constexpr std::int32_t kViewSelectedDesign = 1;
    static constexpr std::int32_t kViewStopLayer = 2;
    static constexpr std::int32_t kViewNeedle = 3;
    static constexpr std::int32_t kViewReferencePoint = 4;
    static constexpr std::int32_t kViewCombination = 5;
    static constexpr std::int32_t kViewZoom = 6;
    static constexpr std::int32_t kViewHoopRotated = 7;
    static constexpr std::int32_t kViewHoopStitching = 8;

    // Bits of a widget's style word: what the drawer draws into it.
    static constexpr std::uint16_t kStyleVisibleArea = 0x20;
    static constexpr std::uint16_t kStyleDesignFrame = 0x100;
    static constexpr std::uint16_t kStyleHoop = 0x200;
    static constexpr std::uint16_t kStyleNeedle = 0x400;
    static constexpr std::uint16_t kStyleNoGrid = 0x800;
    static constexpr std::uint16_t kStyleCached = 0x1000;
    static constexpr std::uint16_t kStyleRefStart = 0x2000;
    static constexpr std::uint16_t kStyleRefEnd = 0x4000;
    static constexpr std::uint16_t kStyleRepeat = 0x8000;

    // Pan offsets of the zoom view are kept within this many pixels either way.
    static constexpr std::int32_t kPanLimit = 30000;
    // At most this many design units around the hoop are shown when a design sticks out.
    static constexpr std::int32_t kHoopOverhang = 200;

    // Clears all fields and subscribes EBY_GRID_MODE.
    CUICEbyDrawer();
    // Deletes every view.
    ~CUICEbyDrawer() override;
    CUICEbyDrawer(const CUICEbyDrawer&) = delete;
    CUICEbyDrawer& operator=(const CUICEbyDrawer&) = delete;

    // ---- life cycle ----
    // Holds a reference on itself and makes the bitmap provider, the three models and the two
    // border-reference actions, one reference each.
    bool create() override;
    // Detaches the design and the hoop model and lets every member go, then its own reference.
    void terminate() override;

    // ---- attachment (one reference held on each; null detaches) ----
    void setCombinedDesign(CUICEbyCombinedDesign* design);
    void setModelHoop(CUICEbyModelHoop* hoop);
    CUICEbyCombinedDesign* getCombinedDesign() const { return m_combinedDesign; }
    CUICEbyModelHoop* getModelHoop() const { return m_hoopModel; }
    CModelGrid* getModelGrid() const { return m_modelGrid; }
    CModelPan* getModelPan() const { return m_modelPan; }
    CModelZoom* getModelZoom() const { return m_modelZoom; }
    CActionSelectBorderRefStartPoint* getActionSelectBorderRefStartPoint() const { return m_actionRefStart; }
    CActionSelectBorderRefEndPoint* getActionSelectBorderRefEndPoint() const { return m_actionRefEnd; }
    // The drawer's CDrawer.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    // ---- modes ----
    // A new mode resets the pan offset; mode 6 centres the needle position.
    void setViewMode(std::int32_t mode);
    // setViewMode in two steps: the mode taken without telling anyone (true when it changed), and
    // the notification, so that a card about to be shown is drawn in its view from the start.
    bool chooseViewMode(std::int32_t mode);
    void announceViewMode();
    std::int32_t getViewMode() const { return m_viewMode; }
    void setPanMode(bool on);
    // Pan mode counts in view mode 6 only.
    bool isPanMode() const { return m_panMode && m_viewMode == kViewZoom; }
    // The last delivered EBY_GRID_MODE, 0 while none was delivered.
    std::int32_t getGridMode() const;
    // Asks for the parameter change; the drawer learns the mode when the change comes back.
    void setGridMode(std::int32_t mode);
    std::int16_t getPanOffsetX() const { return m_panOffsetX; }
    std::int16_t getPanOffsetY() const { return m_panOffsetY; }
    bool isMoving() const { return m_moving; }

    // ---- factories for the screens ----
    // A new action at each call; the taker holds it.
    UIF::IUIFActionPosCB* createActionMoveDesign();
    UIF::IUIFActionPosCB* createActionSelectStitch();
    // The view of the name, made on the first request; actions are new at each call, the models
    // belong to the view (no reference taken for the caller).
    UIF::IUIFActionCB* getActionExitView(const char* name);
    UIF::IUIFActionGestureCB* getActionGesture(const char* name);
    UIF::IUIFActionCB* getActionInitView(const char* name);
    UIF::IUIFActionPosCB* getActionMove(const char* name);
    UIF::IUIFActionPosCB* getActionMoveOrPan(const char* name);
    UIF::IUIFActionPosCB* getActionPan(const char* name);
    UIF::IUIFActionPosCB* getActionZoomAtPoint(const char* name, float step);
    UIF::CUIFValueModel* getModelIsPanning(const char* name);
    UIF::CUIFValueModel* getModelZoomIn(const char* name);
    // The view of the name, made on the first request.
    CView* getView(const char* name);

    // ---- touches ----
    void moveDesign(GkThing* widget, const UIF::CUIFPenPosition& position);
    void selectStitch(GkThing* widget, std::int32_t x, std::int32_t y);
    void selectBorderRefStartPoint(GkThing* widget, std::int32_t x, std::int32_t y);
    void selectBorderRefEndPoint(GkThing* widget, std::int32_t x, std::int32_t y);

    // ---- drawing ----
    // The transform of the widget (a bound zoom view's, else by style and mode); false when
    // nothing can be shown. Widget and combined design must be given.
    bool computeViewTransform(GkThing* widget, CViewTransform& transform);
    // Draws all the widget's style word asks for.
    void draw(GkThing* widget);
    // One border reference mark centred on a pixel.
    void drawReferenceMark(std::int32_t x, std::int32_t y, GkThing* widget);
    // Limits a design rectangle to 200 units around the selected hoop.
    void clampExtentToHoop(UEPI::CDesignRect& rect);

    // The area a zoom view shows, framed in the overview widgets (style 0x20); empty when none.
    // One for the whole program; an end action of the framework empties it.
    static UEPI::CDesignRect& visibleArea();

    // ---- callbacks and messages ----
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;
    void onHoopGeometryChanged() override;
    void onHoopPosChanged() override;
    void onHoopChanged() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged* message) override;

private:
    std::int32_t m_designCenterX = 0;
    std::int32_t m_designCenterY = 0;
    bool m_moving = false;
    bool m_panMode = false;
    std::int32_t m_viewMode = kViewHoop;
    std::int16_t m_panOffsetX = 0;
    std::int16_t m_panOffsetY = 0;
    CActionSelectBorderRefEndPoint* m_actionRefEnd = nullptr;
    CActionSelectBorderRefStartPoint* m_actionRefStart = nullptr;
    CDrawer* m_bitmapProvider = nullptr;
    CModelGrid* m_modelGrid = nullptr;
    CModelPan* m_modelPan = nullptr;
    CModelZoom* m_modelZoom = nullptr;
    CUICEbyCombinedDesign* m_combinedDesign = nullptr;
    CUICEbyModelHoop* m_hoopModel = nullptr;
    std::map<std::string, CView*> m_views;
};

// Offers no bitmap: every widget calls its paint step, which is the drawer's draw.
class CUICEbyDrawer::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CUICEbyDrawer* drawer);
    const GkBitmap* getBitmap() override { return nullptr; }
    void drawWithoutBitmap(GkThing* widget) override;

private:
    CUICEbyDrawer* m_drawer;
};

// 1 in view mode 6, else 0; setting 0 goes to view mode 0, anything else to 6.
class CUICEbyDrawer::CModelZoom : public UIF::CUIFValueModel {
public:
    explicit CModelZoom(CUICEbyDrawer* drawer);
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 1.0F; }
    bool isSelected() override;
    void setValue(float value) override;

private:
    CUICEbyDrawer* m_drawer;
};

// The grid mode 0..2; setting asks for the parameter change.
class CUICEbyDrawer::CModelGrid : public UIF::CUIFValueModel {
public:
    explicit CModelGrid(CUICEbyDrawer* drawer);
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 2.0F; }
    bool isSelected() override;
    void setValue(float value) override;

private:
    CUICEbyDrawer* m_drawer;
};

// 1 while pan mode is effective; shown in view mode 6 only.
class CUICEbyDrawer::CModelPan : public UIF::CUIFValueModel {
public:
    explicit CModelPan(CUICEbyDrawer* drawer);
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 1.0F; }
    bool isSelected() override;
    bool isVisible() override;
    void setValue(float value) override;

private:
    CUICEbyDrawer* m_drawer;
};

// While the pointer drags: the drawer's moveDesign.
class CUICEbyDrawer::CActionMoveDesign : public UIF::IUIFActionPosCB {
public:
    explicit CActionMoveDesign(CUICEbyDrawer* drawer);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;

private:
    CUICEbyDrawer* m_drawer;
};

class CUICEbyDrawer::CActionSelectStitch : public UIF::IUIFActionPosCB {
public:
    explicit CActionSelectStitch(CUICEbyDrawer* drawer);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    CUICEbyDrawer* m_drawer;
};

class CUICEbyDrawer::CActionSelectBorderRefStartPoint : public UIF::IUIFActionPosCB {
public:
    explicit CActionSelectBorderRefStartPoint(CUICEbyDrawer* drawer);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    CUICEbyDrawer* m_drawer;
};

class CUICEbyDrawer::CActionSelectBorderRefEndPoint : public UIF::IUIFActionPosCB {
public:
    explicit CActionSelectBorderRefEndPoint(CUICEbyDrawer* drawer);
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    CUICEbyDrawer* m_drawer;
};

} // namespace UICEby
