#pragma once
// The common base of the two stitch previews of the sewing screens (the selected pattern and the
// whole combination). The derived previews hold the stitch points and draw them; the base decides
// where and how large they appear in a widget (computeMapping), paints what lies around them
// (forbidden needle ranges, the 10 mm grid, glow or emboss effects), renders the preview off
// screen into thumbnail and combination-image parameters, and gives the screens an owner-drawn
// bitmap provider (CDrawer), the extent as a text (CTextProviderExtent) and a table of
// pattern-type icons (CPatternTypeIcons, filled through CActionSetPatternTypeIcon).
// Thread: UI thread only. The snapshot holds one reference on its drawer and on its text
// provider; widgets that show them hold their own.
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <cstdint>
#include <string>
#include <vector>

struct GkBitmap;
class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICSew {

class CUICSewStitchMapping;
class CUICSewStitchView;

class CUICSewStitchSnapshot {
public:
    class CDrawer;
    class CTextProviderExtent;
    class CPatternTypeIcons;
    class CActionSetPatternTypeIcon;

    // Bits of the style word of the widget a preview draws into. The low five are at the same time
    // the GUI kit's frame style of the widget.
    static constexpr std::uint16_t STYLE_FLAT = 0x0001;
    static constexpr std::uint16_t STYLE_SHOW_RANGES = 0x0002;
    static constexpr std::uint16_t STYLE_STRIP = 0x0004;
    static constexpr std::uint16_t STYLE_MARK_SEGMENT = 0x0010;
    static constexpr std::uint16_t STYLE_EDIT_MARKS = 0x0020;
    static constexpr std::uint16_t STYLE_AUTO_FIT = 0x0040;
    static constexpr std::uint16_t STYLE_GRID = 0x0080;
    static constexpr std::uint16_t STYLE_SELECTION_BAR = 0x0100;
    static constexpr std::uint16_t STYLE_ANCHOR_TOP = 0x0200;
    static constexpr std::uint16_t STYLE_WIDE_MARGIN = 0x0400;
    static constexpr std::uint16_t STYLE_BALANCED = 0x0800;
    static constexpr std::uint16_t STYLE_ROTATE_STRETCH = 0x1000;
    static constexpr std::uint16_t STYLE_SINGLE_REPETITION = 0x2000;
    static constexpr std::uint16_t STYLE_RANGES_ONLY = 0x4000;
    static constexpr std::uint16_t STYLE_ROTATE = 0x8000;

    // Parameters the base reads or makes.
    static constexpr std::uint16_t kThumbnailParameter = 44;       // KVD_THUMBNAIL
    static constexpr std::uint16_t kManualIsActive = 61;           // SEW_MANUAL_IS_ACTIVE
    static constexpr std::uint16_t kElementSegmentIndex = 70;      // SEW_ELEMENT_SEGMENT_INDEX
    static constexpr std::uint16_t kLengthControlMode = 82;        // SEW_LENGTH_CONTROL_MODE
    static constexpr std::uint16_t kCuttingSpaceLength = 167;      // SEW_PATTERN_CUTTING_SPACE_LENGTH
    static constexpr std::uint16_t kPermanentReverseY = 226;       // SEW_PERMANENT_REVERSE_Y
    static constexpr std::uint16_t kTaperingIsActive = 301;        // SEW_TAPERING_IS_ACTIVE
    static constexpr std::uint16_t kPatternOverallLength = 327;    // SEW_PATTERN_OVERALL_LENGTH
    static constexpr std::uint16_t kAllowedPenetrationRange = 360; // KVD_ALLOWED_NEEDLE_PENETRATION_RANGE
    static constexpr std::uint16_t kAllowedNeedleBarRange = 373;   // KVD_ALLOWED_NEEDLE_BAR_RANGE
    static constexpr std::uint16_t kShowLengthType = 555;          // SEW_SHOW_LENGTH_TYPE

    // The narrowest needle range, micrometres.
    static constexpr std::int32_t kStandardStitchWidthRange = 5500;
    // The largest serialised image a parameter carries (its length travels as 16 bits).
    static constexpr std::uint32_t kMaxImageBytes = 65535;

    // The drawer from the small-object pool, referenced for the snapshot's life.
    CUICSewStitchSnapshot();
    // Releases the drawer and the text provider.
    virtual ~CUICSewStitchSnapshot();
    CUICSewStitchSnapshot(const CUICSewStitchSnapshot&) = delete;
    CUICSewStitchSnapshot& operator=(const CUICSewStitchSnapshot&) = delete;

    // Where the stitches go in the widget, from its style bits and the extent of the stitches.
    virtual void computeMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping);
    // Draws the stitch points through the mapping; nothing in the base.
    virtual void drawStitches(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, bool singleRepetition);
    // The whole preview into the widget: ranges, grid, stitches and effects as its style asks.
    virtual void draw(UIF::CUIFWidget* widget);
    // The bounding box (micrometres) of the points built for a point mode (0 all points, 1 the
    // current segments against the kept ones), for one repetition or all.
    virtual void getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY,
                           std::int32_t pointMode, bool singleRepetition) = 0;
    // The position of one stitch point (micrometres).
    virtual void getPointPosition(std::int32_t patternIndex, std::int32_t elementIndex, std::int32_t pointIndex,
                                  std::int32_t& x, std::int32_t& y) = 0;
    // True suppresses the forbidden-range display.
    virtual bool hasSidewayMotion() = 0;
    // True in the base; a pattern that moves sideways answers false.
    virtual bool mayRotate();
    // Tells the preview's observers that it changed.
    virtual void notify() = 0;
    // Draws through the view's mapping; nothing in the base.
    virtual void drawInView(UIF::CUIFWidget* widget, CUICSewStitchView* view);

    // The drawer (the caller takes its own reference).
    UIF::IUIFBitmapProvider* getDrawer();
    // The extent text ("8x35", millimetres, width first), made on first use.
    UIF::IUIFTextProvider* getExtentTextProvider();
    // The thumbnail parameter (KVD_THUMBNAIL, a byte array "bmp" + a Windows bitmap): the stitches
    // in the left third, stitch width and length texts and the length-control label beside them.
    // Empty when the image cannot be made or would exceed kMaxImageBytes (Warning).
    PARI::ParameterPtr createThumbnail(std::int32_t width, std::int32_t height);
    // The combination image parameter, the same kind; drawn through the view "SaveCombiView" when
    // it is registered.
    PARI::ParameterPtr createCombinationImage(std::int32_t width, std::int32_t height, bool rotated, bool keepAspect);
    // The effects pass over the widget's client rectangle: glow under STYLE_FLAT (a darker shadow
    // when strong), emboss otherwise.
    void drawFrame(UIF::CUIFWidget* widget, bool strong);
    // The preview drawn through a stitch view.
    void drawViewed(UIF::CUIFWidget* widget, CUICSewStitchView* view);

    // s_stitchWidthRange, but never less than the standard 5500.
    static std::int32_t getStitchWidthRange();
    // A range below 1 is a programming error (assertion).
    static void setStitchWidthRange(std::int32_t range);
    // Once only: the combination image becomes 3/4 of the root window's width and 1/9 of its
    // height.
    static void initImageSizes();
    // A new action (uncounted) that registers the icon of a pattern type in s_patternTypeIcons.
    static CActionSetPatternTypeIcon* createSetPatternTypeIconAction(std::int32_t patternType,
                                                                     UIF::IUIFBitmapProvider* provider);

    // Set at start-up by the sewing sub-applications.
    static UIF::CUIFColor s_stitchColour;
    static UIF::CUIFColor s_rangeColour;
    static std::int32_t s_stitchWidthRange;
    static std::int32_t s_combinationImageWidth;
    static std::int32_t s_combinationImageHeight;
    static bool s_imageSizesInitialised;
    static bool s_enhancedPreview;
    static std::int32_t s_thumbnailWidth;
    static std::int32_t s_thumbnailHeight;
    static CPatternTypeIcons s_patternTypeIcons;

protected:
    // The texts beside the stitches of a thumbnail, from the stitch models and the parameters.
    struct ThumbnailTexts {
        std::string width;  // empty: none
        std::string length; // empty: none
        const char* label = nullptr;
        int labelFont = 1;
    };
    static ThumbnailTexts thumbnailTexts();
    // The 10 mm grid through the mapping over the widget's client rectangle.
    static void drawGrid(UIF::CUIFWidget* widget, const CUICSewStitchMapping& mapping, const UIF::CUIFColor& colour);
    // The image of an off-screen render while one runs (drawFrame works on it), else null.
    GkBitmap* getOffscreenBitmap() const { return m_offscreen; }

private:
    void drawRanges(UIF::CUIFWidget* widget, const CUICSewStitchMapping& mapping);
    // Glow around the key colour on the pixels of the widget's client rectangle.
    void glow(UIF::CUIFWidget* widget, std::uint32_t key, std::uint32_t ring, std::uint32_t shadow);
    // Serialises the image into a KVD_THUMBNAIL parameter; empty when it cannot.
    static PARI::ParameterPtr imageParameter(const GkBitmap* image, const char* what);

    CDrawer* m_drawer;
    CTextProviderExtent* m_extentTextProvider = nullptr;
    GkBitmap* m_offscreen = nullptr;
};

// The owner-drawn bitmap provider of a preview: it gives no bitmap, so the widget framework lets
// it draw the preview into the widget. From the small-object pool; the snapshot outlives it.
class CUICSewStitchSnapshot::CDrawer : public UIF::IUIFBitmapProvider {
public:
    // A null snapshot is a programming error (assertion).
    explicit CDrawer(CUICSewStitchSnapshot* snapshot);
    // Through the stitch view registered under the widget's bitmap base name, else plainly.
    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }
    // The snapshot ends before a widget lets its drawer go: the drawer then draws nothing.
    void detach() { m_snapshot = nullptr; }

private:
    CUICSewStitchSnapshot* m_snapshot;
};

// The extent of the preview's stitches as "<width>x<length>" in whole millimetres.
class CUICSewStitchSnapshot::CTextProviderExtent : public UIF::IUIFTextProvider {
public:
    // A null snapshot is a programming error (assertion).
    explicit CTextProviderExtent(CUICSewStitchSnapshot* snapshot);
    // Empty once the snapshot has ended.
    const char* getText() override;
    void detach() { m_snapshot = nullptr; }

private:
    char m_text[32] = {};
    CUICSewStitchSnapshot* m_snapshot;
};

// Icons by pattern type, shown by the pattern preview in place of the stitches; the first icon
// registered for a type stays. Each icon holds one reference on its bitmap provider.
class CUICSewStitchSnapshot::CPatternTypeIcons {
public:
    class CIcon {
    public:
        CIcon(std::int32_t patternType, UIF::IUIFBitmapProvider* provider);
        ~CIcon();
        CIcon(const CIcon&) = delete;
        CIcon& operator=(const CIcon&) = delete;
        std::int32_t getPatternType() const { return m_patternType; }
        UIF::IUIFBitmapProvider* getProvider() const { return m_provider; }

    private:
        std::int32_t m_patternType;
        UIF::IUIFBitmapProvider* m_provider;
    };

    CPatternTypeIcons() = default;
    ~CPatternTypeIcons();
    CPatternTypeIcons(const CPatternTypeIcons&) = delete;
    CPatternTypeIcons& operator=(const CPatternTypeIcons&) = delete;

    // The provider of the first icon of the type, or null.
    UIF::IUIFBitmapProvider* find(std::int32_t patternType) const;
    // Nothing for a null provider or a type that has an icon; else appends one.
    void setIcon(std::int32_t patternType, UIF::IUIFBitmapProvider* provider);
    // Deletes every icon.
    void clear();
    std::size_t size() const { return m_icons.size(); }

private:
    std::vector<CIcon*> m_icons;
};

// Registers one icon when a screen runs it (a show action of the sewing panels).
class CUICSewStitchSnapshot::CActionSetPatternTypeIcon : public UICI::IUIAction {
public:
    // A null table is a programming error (assertion); the provider is referenced.
    CActionSetPatternTypeIcon(CPatternTypeIcons* icons, std::int32_t patternType, UIF::IUIFBitmapProvider* provider);
    ~CActionSetPatternTypeIcon() override;
    void execute(float argument) override;

private:
    CPatternTypeIcons* m_icons;
    std::int32_t m_patternType;
    UIF::IUIFBitmapProvider* m_provider;
};

} // namespace UICSew
