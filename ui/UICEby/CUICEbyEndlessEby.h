#pragma once
// Endless embroidery: a design repeated to fill the hoop, for borders longer than the hoop. Holds
// the settings of the endless screens as value models (gap, repeat count, scale-to-fit, the
// reference link position and the marker positions), computes the area the repeats may fill,
// draws the preview of the fill and edits the combined design: adds the repeats, the arrow marker
// designs that show where to re-hoop, and the border reference points.
// Design units throughout (0.1 mm, y upward), rectangles in the hoop's frame.
// Life: one object, made by the embroidery sub-application on the combined design and the hoop
// model (one reference held on each); its value models live from create to destruction.
// Thread: the UI thread only; nothing is locked.
#include "machine/UEPI/CDesignRect.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICEby/IUIEbyHoopCB.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <vector>

class GkThing;

namespace UIF {
class CUIFSimpleTextProvider;
class IUIFTextProvider;
} // namespace UIF

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyModelHoop;
class CViewTransform;

class CUICEbyEndlessEby : public IUIEbyDesignCB, public IUIEbyHoopCB, public UICI::IUIThing, public UIF::CUIFModelCB {
public:
    class CValue;
    class CModelFillHoop;
    class CActionInitFillHoop;
    class CActionApplyFillHoop;
    class CActionSelectReferenceLinkPoint;

    // Positions 0..8 of the link and marker models (0: automatic link, no marker).
    static constexpr std::int32_t kPositions = 9;
    static constexpr const char* kClonedDesignName = "$endless_cloned_design";
    static constexpr const char* kMarkerDesignName = "$endless_marker";
    // The brand of a marker's thread, and of markers of older combinations.
    static constexpr const char* kMarkerBrand = "EndlessMarker";
    // The colour of the marker arrows in the preview (0xRRGGBB).
    static constexpr std::uint32_t kMarkerPreviewColor = 0xBF0000;

    // A point of design units.
    struct SPoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const SPoint&) const = default;
    };

    // Registers with both and holds a reference on each (either may be null).
    CUICEbyEndlessEby(CUICEbyCombinedDesign* combinedDesign, CUICEbyModelHoop* hoopModel);
    // Unregisters and lets go of both, of every value model and of the preview model.
    ~CUICEbyEndlessEby() override;

    // Makes the value models and observes them.
    bool create() override;

    // New actions; the caller holds the reference.
    CActionInitFillHoop* createActionInitFillHoop();
    CActionApplyFillHoop* createActionApplyFillHoop();
    CActionSelectReferenceLinkPoint* createActionSelectReferenceLinkPoint(std::int32_t position);
    // The models (no reference for the caller); null before create. The preview model is made on
    // the first request.
    CValue* getModelGap() const { return m_gap; }
    CValue* getModelRepeatCount() const { return m_repeatCount; }
    CValue* getModelScaleToFit() const { return m_scaleToFit; }
    CModelFillHoop* getModelFillHoop();
    // Positions 0..8; another index is a programming error (assertion).
    CValue* getModelLinkPoint(std::int32_t index) const;
    CValue* getModelMarker(std::int32_t index) const;

    // Removes the markers, clears gap and scale-to-fit, and proposes as many repeats as fit.
    void initFillHoop();
    // Scales (when asked), places the combination at the top of the fill and adds the repeats.
    void applyFillHoop();
    // Adds a marker design at every marker position that is on, then chooses the link point of
    // the highest of them.
    void addEndlessMarkers();
    // Sets the border reference points for the position (0: the automatic ones).
    void selectReferenceLinkPoint(std::int32_t position);
    // The preview: the hoop, the repeats and the marker arrows, fitted into the widget.
    void drawFillHoopPreview(GkThing* widget);

    // The rectangle of the hoop that the repeats may fill.
    UEPI::CDesignRect computeFillArea();
    // The scale at which the repeats fill the fill area's height (or its width); never 0 or below.
    float computeFitScale();
    static SPoint getEdgePoint(std::int32_t position, const UEPI::CDesignRect& rect);
    SPoint getMarkerPoint(std::int32_t position, const UEPI::CDesignRect& rect, bool useGap);
    // The stitches of the arrow of the position beside the rectangle; empty for position 0.
    std::vector<SPoint> createMarkerStitches(std::int32_t position, const UEPI::CDesignRect& rect);
    // The hoop less a border of 5 fitted into the widget's client rectangle.
    void fitHoopView(GkThing* widget, CViewTransform& transform);

    void onDesignChanged(bool contentChanged, std::int32_t reason) override;
    void onHoopChanged() override;
    // One of the value models changed.
    void modelChanged() override;

private:
    void notifyFillHoop();
    // repeatCount value and default := the repeats that fit (at least 1; 1 for an empty
    // combination), then the whole combination selected.
    void proposeRepeatCount(bool emptyCountsOne);
    void hoopSize(std::int32_t& width, std::int32_t& height);

    CValue* m_linkPoint[kPositions] = {};
    CValue* m_marker[kPositions] = {};
    CModelFillHoop* m_fillHoopModel = nullptr;
    CUICEbyCombinedDesign* m_combinedDesign;
    CUICEbyModelHoop* m_hoopModel;
    CValue* m_gap = nullptr;
    CValue* m_repeatCount = nullptr;
    CValue* m_scaleToFit = nullptr;
};

// An integer value model: value, default, maximum and minimum as int32; selected while the value
// differs from the default; its text is the value as a whole number (the repeat count's field
// shows it). Counted.
class CUICEbyEndlessEby::CValue : public UIF::CUIFValueModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CValue(std::int32_t value, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum);
    // Lets go of the text provider, if one was made.
    ~CValue() override;
    CValue(const CValue&) = delete;
    CValue& operator=(const CValue&) = delete;

    // The value written "%d", made again at each call (the provider is made once).
    UIF::IUIFTextProvider* getTextProvider() override;

    float getValue() override { return static_cast<float>(m_value); }
    float getDefaultValue() override { return static_cast<float>(m_default); }
    float getMaximum() override { return static_cast<float>(m_maximum); }
    float getMinimum() override { return static_cast<float>(m_minimum); }
    bool isSelected() override { return m_value != m_default; }
    // Truncates toward zero; tells the observers only when the integer changes.
    void setValue(float value) override;
    // Each truncates, stores and tells the observers.
    void setDefaultValue(float value) override;
    void setMaximum(float value) override;
    void setMinimum(float value) override;
    // Stores and tells the observers.
    void setIntValue(std::int32_t value);
    std::int32_t getIntValue() const { return m_value; }

private:
    std::int32_t m_value;
    std::int32_t m_default;
    std::int32_t m_maximum;
    std::int32_t m_minimum;
    char m_text[12] = {};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

// The preview of the fill: its picture provider paints drawFillHoopPreview into the widget.
class CUICEbyEndlessEby::CModelFillHoop : public UIF::CUIFDefaultPresentationModel {
public:
    class CDrawer;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // The owner must be given (assertion).
    explicit CModelFillHoop(CUICEbyEndlessEby* owner);
    ~CModelFillHoop() override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

private:
    CUICEbyEndlessEby* m_owner;
    CDrawer* m_drawer = nullptr;
};

class CUICEbyEndlessEby::CModelFillHoop::CDrawer : public UIF::IUIFBitmapProvider {
public:
    // The owner must be given (assertion).
    explicit CDrawer(CUICEbyEndlessEby* owner);
    const GkBitmap* getBitmap() override { return nullptr; }
    void drawWithoutBitmap(GkThing* widget) override;

private:
    CUICEbyEndlessEby* m_owner;
};

class CUICEbyEndlessEby::CActionInitFillHoop : public UICI::IUIAction {
public:
    explicit CActionInitFillHoop(CUICEbyEndlessEby* owner);
    void execute(float argument) override;

private:
    CUICEbyEndlessEby* m_owner;
};

class CUICEbyEndlessEby::CActionApplyFillHoop : public UICI::IUIAction {
public:
    explicit CActionApplyFillHoop(CUICEbyEndlessEby* owner);
    void execute(float argument) override;

private:
    CUICEbyEndlessEby* m_owner;
};

class CUICEbyEndlessEby::CActionSelectReferenceLinkPoint : public UICI::IUIAction {
public:
    CActionSelectReferenceLinkPoint(CUICEbyEndlessEby* owner, std::int32_t position);
    void execute(float argument) override;

private:
    CUICEbyEndlessEby* m_owner;
    std::int32_t m_position;
};

} // namespace UICEby
