#pragma once
// A named, shared viewport onto a stitch preview: its own mapping, a zoom with a value model for a
// zoom control, colours, a grid colour, an effect and a mapping mode. While sewing it can follow the
// needle, sliding smoothly to the next pattern of a combination. Views live in a registry by name
// for the life of the process; a preview widget whose bitmap base name is a view's name is drawn
// through that view.
// Thread: UI thread. The view is a parameter receiver bound to the thread that makes it.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <cstdint>
#include <map>
#include <string>

namespace UIF {
class CUIFFader;
class CUIFPenPosition;
class CUIFWidget;
}

namespace UICSew {

class CUICSewStitchSnapshot;

class CUICSewStitchView : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    class CModelZoom;
    class CActionCaptureFocus;
    class CActionReleaseFocus;
    class CActionMappingTransition;

    // SEW_ELEMENT_POINTER_INDEX: pattern, element and point of the needle.
    static constexpr std::uint16_t kElementPointerIndex = 575;
    // Within this distance (micrometres) of the centre the view stays centred sideways.
    static constexpr std::int32_t kCentredRange = 4600;

    // How updateMapping places the stitches.
    enum MappingMode : std::int32_t {
        kFitAspect = 0,      // fit keeping the aspect
        kFitOnFocus = 1,     // fitted once, when the focus widget is set
        kRotatedAspect = 2,  // fitted rotated keeping the aspect
        kRotatedStretch = 3, // fitted rotated, aspect not kept
        kTopCentre = 4,      // stitch origin at the top centre, scale and zoom kept
        kFollowNeedle = 5,   // as 4, the source origin at the needle
    };
    enum Effect : std::int32_t {
        kEffectNone = 0,
        kEffectPrimaryGlow = 1,
        kEffectSecondaryGlow = 2,
    };

    CUICSewStitchView();
    // Releases the zoom model and the transition action; the receiver base unsubscribes.
    ~CUICSewStitchView() override;
    CUICSewStitchView(const CUICSewStitchView&) = delete;
    CUICSewStitchView& operator=(const CUICSewStitchView&) = delete;

    // The view registered under the name, made and registered on first use; null for no name.
    static CUICSewStitchView* getInstance(const char* name);
    // The registered view, or null (also for no name).
    static CUICSewStitchView* find(const char* name);
    // The zoom model of the registered view, or null.
    static CModelZoom* getZoomModelOf(const char* name);
    // Forgets every view (for tests: the registry otherwise keeps them for the process).
    static void clearRegistry();

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    virtual void onParameterChanged();

    // Made on first use; the view holds one reference.
    CModelZoom* getZoomModel();
    // New focus actions (uncounted) on this view.
    CActionCaptureFocus* createCaptureFocusAction();
    CActionReleaseFocus* createReleaseFocusAction();
    void setSnapshot(CUICSewStitchSnapshot* snapshot) { m_snapshot = snapshot; }
    CUICSewStitchSnapshot* getSnapshot() const { return m_snapshot; }
    // Stores the widget (null clears it); in mode 1 with a snapshot the mapping is fitted once.
    void setFocus(UIF::CUIFWidget* widget);
    UIF::CUIFWidget* getFocus() const { return m_focus; }
    // The mapping for one drawing of the snapshot into the widget, by the mapping mode.
    void updateMapping(UIF::CUIFWidget* widget, CUICSewStitchSnapshot* snapshot);
    // Moves the source origin and refreshes the focus widget.
    void setSourceOrigin(std::int32_t x, std::int32_t y);
    float getZoom() const { return m_mapping.getZoom(); }
    // Acts only on a new value: stores it, tells the zoom model's observers, refreshes the focus.
    void setZoom(float zoom);
    // Centres the view on the needle's point; a new pattern index slides there.
    void followNeedle(CUICSewStitchSnapshot* snapshot);
    bool isTransitionRunning() const;

    CUICSewStitchMapping& getMapping() { return m_mapping; }
    const CUICSewStitchMapping& getMapping() const { return m_mapping; }
    std::int32_t getEffect() const { return m_effect; }
    void setEffect(std::int32_t effect) { m_effect = effect; }
    const UIF::CUIFColor& getGridColour() const { return m_gridColour; }
    void setGridColour(const UIF::CUIFColor& colour) { m_gridColour = colour; }
    std::int32_t getSegmentIndex() const { return m_segmentIndex; }
    void setSegmentIndex(std::int32_t index) { m_segmentIndex = index; }
    std::int32_t getMappingMode() const { return m_mappingMode; }
    void setMappingMode(std::int32_t mode) { m_mappingMode = mode; }
    const UIF::CUIFColor& getPrimaryColour() const { return m_primaryColour; }
    void setPrimaryColour(const UIF::CUIFColor& colour) { m_primaryColour = colour; }
    const UIF::CUIFColor& getSecondaryColour() const { return m_secondaryColour; }
    void setSecondaryColour(const UIF::CUIFColor& colour) { m_secondaryColour = colour; }
    std::int32_t getOffsetY() const { return m_offsetY; }
    void setOffsetY(std::int32_t offsetY) { m_offsetY = offsetY; }

    // How the previews draw through the view (none of the view's own operations changes them):
    // passes of the combination, the kept balance, the emphasis of patterns that move together,
    // the needle mark, the emphasis (1 selected pattern, 2 band behind it, 3 the segment), the
    // dashed mark of the selection (none while unset) and its distance from the edge, one
    // repetition only (1), icons (0 none, 1 all, 2 the selected pattern's), line widths.
    std::int32_t getRepetitions() const { return m_repetitions; }
    void setRepetitions(std::int32_t repetitions) { m_repetitions = repetitions; }
    bool isBalanced() const { return m_balanced; }
    void setBalanced(bool balanced) { m_balanced = balanced; }
    bool getShowMultiMove() const { return m_showMultiMove; }
    void setShowMultiMove(bool show) { m_showMultiMove = show; }
    bool getShowNeedle() const { return m_showNeedle; }
    void setShowNeedle(bool show) { m_showNeedle = show; }
    std::int32_t getHighlightMode() const { return m_highlightMode; }
    void setHighlightMode(std::int32_t mode) { m_highlightMode = mode; }
    const UIF::CUIFColor& getSelectionColour() const { return m_selectionColour; }
    void setSelectionColour(const UIF::CUIFColor& colour) { m_selectionColour = colour; }
    std::int32_t getSelectionOffset() const { return m_selectionOffset; }
    void setSelectionOffset(std::int32_t offset) { m_selectionOffset = offset; }
    std::int32_t getRepetitionMode() const { return m_repetitionMode; }
    void setRepetitionMode(std::int32_t mode) { m_repetitionMode = mode; }
    std::int32_t getIconMode() const { return m_iconMode; }
    void setIconMode(std::int32_t mode) { m_iconMode = mode; }
    std::int32_t getHighlightWidth() const { return m_highlightWidth; }
    void setHighlightWidth(std::int32_t width) { m_highlightWidth = width; }
    std::int32_t getLineWidth() const { return m_lineWidth; }
    void setLineWidth(std::int32_t width) { m_lineWidth = width; }
    const std::string& getName() const { return m_name; }

    // The pattern index the last slide went to.
    static std::int32_t s_lastPatternIndex;

private:
    void startTransition(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    void refreshFocus();

    std::int32_t m_effect = kEffectNone;
    UIF::CUIFColor m_gridColour;
    std::int32_t m_segmentIndex = -1;
    CUICSewStitchMapping m_mapping;
    std::int32_t m_mappingMode = kFitAspect;
    UIF::CUIFColor m_primaryColour;
    UIF::CUIFColor m_secondaryColour;
    std::int32_t m_offsetY = 0;
    std::int32_t m_repetitions = 1;
    bool m_balanced = false;
    bool m_showMultiMove = false;
    bool m_showNeedle = false;
    std::int32_t m_highlightMode = 0;
    UIF::CUIFColor m_selectionColour;
    std::int32_t m_selectionOffset = 0;
    std::int32_t m_repetitionMode = 1;
    std::int32_t m_iconMode = 0;
    std::int32_t m_highlightWidth = 1;
    std::int32_t m_lineWidth = 1;
    std::string m_name;
    CActionMappingTransition* m_transition;
    CModelZoom* m_zoomModel = nullptr;
    CUICSewStitchSnapshot* m_snapshot = nullptr;
    UIF::CUIFWidget* m_focus = nullptr;

    static std::map<std::string, CUICSewStitchView*> s_views;
};

// The zoom of a view as a value model: 0.1 to 1.0, default 1.0.
class CUICSewStitchView::CModelZoom : public UIF::CUIFValueModel {
public:
    explicit CModelZoom(CUICSewStitchView* view);
    float getDefaultValue() override { return 1.0F; }
    float getMaximum() override { return 1.0F; }
    float getMinimum() override { return 0.1F; }
    float getValue() override;
    void setValue(float value) override;

private:
    CUICSewStitchView* m_view;
};

// Makes the widget it runs for the view's focus widget.
class CUICSewStitchView::CActionCaptureFocus : public UIF::IUIFActionCB {
public:
    explicit CActionCaptureFocus(CUICSewStitchView* view);
    void run(UIF::CUIFWidget* sender) override;

private:
    CUICSewStitchView* m_view;
};

// Clears the view's focus widget.
class CUICSewStitchView::CActionReleaseFocus : public UIF::IUIFActionCB {
public:
    explicit CActionReleaseFocus(CUICSewStitchView* view);
    void run(UIF::CUIFWidget* sender) override;

private:
    CUICSewStitchView* m_view;
};

// The step action of the view's slide: each point the fader reports becomes the source origin.
// Holds the running fader (one reference).
class CUICSewStitchView::CActionMappingTransition : public UIF::IUIFActionPosCB {
public:
    explicit CActionMappingTransition(CUICSewStitchView* view);
    ~CActionMappingTransition() override;
    using UIF::IUIFActionPosCB::run;
    // The position's full 32-bit x and y (micrometres) become the source origin.
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;
    // Releases a running fader, then makes, references and starts a new one.
    void start(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // From the start until the fader has applied its last point.
    bool isRunning() const;
    UIF::CUIFFader* getFader() const { return m_fader; }
    void releaseFader();

private:
    CUICSewStitchView* m_view;
    UIF::CUIFFader* m_fader = nullptr;
};

} // namespace UICSew
