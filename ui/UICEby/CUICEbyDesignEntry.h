#pragma once
// Placement and transformations of the designs of the combined design.
// CDesignEntry: the placement record of one design (or of the whole combination): offset from the
// hoop centre, rotation, scales, mirrors, stitch parameters, the arc and spacing of a lettering;
// it carries out each change through the design services' transformations, keeping the design's
// centre where it was. The combined design owns the entries.
// CModelDesignTransformation: the value model of one transformation kind (0..22) of the selected
// design; it sets values at once or, deferred, keeps them pending until CActionApply commits or
// discards all pending values together. The live models form a process-wide list, the pending
// values a process-wide table of 25 (one per kind 0..24); an end action of the framework empties
// both, so that one process runs many tests.
// CActionResetTransformations undoes the placement changes of the selected design;
// CModelSelectedDesignChanged tells whether the selected design differs from its neutral placement.
// Thread: the UI thread.
#include "machine/UEPI/CRecalculationSettings.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UEPI {
class CTransformation;
} // namespace UEPI

namespace UIF {
class CUIFSimpleTextProvider;
} // namespace UIF

namespace UICEby {

class CUICEbyCombinedDesign::CDesignEntry {
public:
    // The kinds the entry carries out; 23 and 24 exist only for isTransformationAllowed.
    static constexpr std::int32_t kKindCount = 23;

    // Takes the design's current centre (refreshPosition).
    CDesignEntry(CUICEbyCombinedDesign* owner, UEPI::IDesign* design);
    ~CDesignEntry();
    CDesignEntry(const CDesignEntry&) = delete;
    CDesignEntry& operator=(const CDesignEntry&) = delete;

    // The value is truncated for kinds 0-4, compared with 0 for kinds 14-16, else taken as it is;
    // a kind of 23 or more is a fatal error.
    void applyTransformation(std::int32_t kind, float value, float secondValue);
    // Undoes every change and centres the design in the hoop.
    void reset();
    // The three scale percentages back to 100: the design's present size counts as its own.
    void resetScalePercentages();
    // Remembers the centre of the design's extent and its offset from the hoop centre.
    void refreshPosition();
    // The combination entry refreshes every other entry; a design's entry the combination's.
    void refreshOtherEntries();
    bool isCombinationEntry() const;

    UEPI::IDesign* getDesign() const { return m_design; }
    bool isMirrorX() const { return m_mirrorX; }
    bool isMirrorY() const { return m_mirrorY; }
    float getLetteringArc() const { return m_letteringArc; }
    std::int32_t getLetterSpacing() const { return m_letterSpacing; }
    std::int32_t getCenterX() const { return m_centerX; }
    std::int32_t getCenterY() const { return m_centerY; }
    std::int32_t getOffsetX() const { return m_offsetX; }
    std::int32_t getOffsetY() const { return m_offsetY; }
    float getRotation() const { return m_rotation; }
    float getScaleX() const { return m_scaleX; }
    float getScale() const { return m_scale; }
    float getScaleY() const { return m_scaleY; }
    const UEPI::CRecalculationSettings& getStitchParameters() const { return m_stitchParameters; }
    // The value that a transformation model of the kind shows (booleans as 0 or 1, the density as
    // its factor); 0 for the steps 4 and 7.
    float getValueOfKind(std::int32_t kind) const;
    // No mirror, offset, rotation, scale (whole percentages of 100), arc, spacing, density or
    // stitch-length limit: the placement a design has when it is loaded into the hoop's centre.
    bool isNeutral() const;

private:
    void moveX(std::int32_t d);
    void moveY(std::int32_t d);
    void moveBy(std::int32_t dx, std::int32_t dy);
    void rotateBy(float degrees);
    void rotateToNextQuarter();
    void scaleXBy(float d);
    void scaleYBy(float d);
    void scaleBy(float d);
    // Scales about the origin, then moves the design back to its remembered centre.
    void applyScale(float sx, float sy);
    void setMirrorX(bool on);
    void setMirrorY(bool on);
    void applyMirror(bool inX, bool inY);
    void setStitchLength(bool limit, float lengthMm);
    void setDensity(float factor);
    void setLetteringArc(float value);
    void setLetterSpacing(float value);
    void transformDesign(const UEPI::CTransformation& transformation);
    // Moves the design back so that its extent's centre is the remembered one.
    void recenter();
    // refreshOtherEntries, then the owner's notification (content changed) with the reason.
    void finish(std::int32_t reason);

    UEPI::IDesign* m_design;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    float m_letteringArc = 0.0F;
    std::int32_t m_letterSpacing = 0;
    std::int32_t m_centerX = 0;
    std::int32_t m_centerY = 0;
    std::int32_t m_offsetX = 0;
    std::int32_t m_offsetY = 0;
    float m_rotation = 0.0F;
    float m_scaleX = 100.0F;
    float m_scale = 100.0F;
    float m_scaleY = 100.0F;
    // maximum stitch length (mm), its limit switch, the density factor; handed with applied false.
    UEPI::CRecalculationSettings m_stitchParameters;
    CUICEbyCombinedDesign* m_owner;
};

class CUICEbyCombinedDesign::CModelDesignTransformation : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    class CActionApply;

    // The pending-value table's size: kinds 0..24.
    static constexpr std::int32_t kPendingCount = 25;

    // Joins the process-wide list, stores the current value as pending, takes a reference on the
    // combined design and follows it. A null combined design is a fatal error.
    CModelDesignTransformation(CUICEbyCombinedDesign* design, std::int32_t kind, bool immediate);
    ~CModelDesignTransformation() override;

    float getDefaultValue() override;
    float getMinimum() override;
    float getMaximum() override;
    float getValue() override;
    void setValue(float value) override;
    UIF::IUIFTextProvider* getTextProvider() override;
    bool isEnabled() override;
    bool isSelected() override;
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;

    std::int32_t getKind() const { return m_kind; }
    bool isImmediate() const { return m_immediate; }
    bool isPending() const { return m_pending; }

    // A new apply (true) or discard (false) action; the caller holds it.
    static CActionApply* createActionApply(bool apply);
    // Commits (true) or discards (false) the pending values of every live model.
    static void applyPendingValues(bool apply);

private:
    // The kind's value read from the selected design's entry (0 without one).
    float currentValue();
    void rebuildText();

    bool m_immediate;
    bool m_pending = false;
    std::int32_t m_kind;
    char m_text[20] = {};
    CUICEbyCombinedDesign* m_design;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

class CUICEbyCombinedDesign::CModelDesignTransformation::CActionApply : public UICI::IUIAction {
public:
    explicit CActionApply(bool apply) : m_apply(apply) {}
    void execute(float argument) override;

private:
    bool m_apply;
};

class CUICEbyCombinedDesign::CActionResetTransformations : public UICI::IUIAction {
public:
    // A null combined design is a fatal error.
    explicit CActionResetTransformations(CUICEbyCombinedDesign* design);
    void execute(float argument) override;

private:
    CUICEbyCombinedDesign* m_design;
};

class CUICEbyCombinedDesign::CModelSelectedDesignChanged : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
public:
    // Follows the combined design; a null one is a fatal error.
    explicit CModelSelectedDesignChanged(CUICEbyCombinedDesign* design);
    ~CModelSelectedDesignChanged() override;
    bool isSelected() override { return m_changed; }
    // Recomputes the flag; notifies when it changed.
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;

private:
    CUICEbyCombinedDesign* m_design;
    bool m_changed = false;
};

} // namespace UICEby
