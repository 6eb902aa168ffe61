#pragma once
// A stitch point, level 4 of the element tree: the X and Y step and the fabric feed X of one
// stitch. Thread: the processor's. Allocated from the class's paged pool; shared through
// ElementPtr.
// Stored as "X", "Y" (both mandatory), "Property" and "FFX" (0 when absent); the values the
// segment derives from the neighbouring points are not stored.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/elements/AElement.h"

#include <string>

namespace USP {

class CAction : public AElement {
public:
    explicit CAction(float x = 0.0f, float y = 0.0f, bool generated = false);

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Action"; }
    void serialize(SERI::ISerContext& context) override;
    // Appends itself.
    void collectActions(CElementVector& actions) override;
    // Its own X and Y.
    void getEndPoint(CFloatPoint& point) const override;
    void getStartPoint(CFloatPoint& point) const override;
    std::int32_t getRepeatCount() override { return 0; }
    std::int32_t getRepeatCountRemainder() override { return 0; }
    // A constant text, whatever the title member holds.
    const char* getTitle() const override { return "action (const title)"; }
    void getTitle(const char*) const override {}
    void getTitle(std::string& title) const override { title = m_title; }
    std::int32_t getType() const override { return eAction; }
    bool isMirroredVertical(bool inherited) override { return inheritedMirroring(inherited); }
    bool isGenerated() const override { return m_generated; }
    // Whether an own parameter has a USER value.
    bool hasUserSettings() const override;
    // The parent's answer; false without parent.
    bool hasExtentReferences() const override;
    // The same X, Y, FFX and properties; an empty title, not generated, no derived values.
    ElementPtr makeDeepCopy() const override;
    void setTitle(const std::string& title) override { m_title = title; }
    bool checkConsistency() override { return true; }
    // Error 34 ("Action") while the stitch point is not processed.
    bool checkInitialization() override;
    // Break at end, the balance state outputs and the thread tension, then the scope sets.
    bool linkProperties() override;
    void unlinkProperties() override;
    bool rewindSelf() override { return true; }

    // The own SEW_ACTION_HAS_TO_BE_X_BALANCED and _Y_BALANCED as state outputs; true, also
    // without them.
    virtual bool linkActionBalance();
    virtual void unlinkActionBalance();

    void setFFX(float ffx) { m_ffx = ffx; }

    // A new X and Y step and fabric feed X: a segment that reverses its path rewrites its points.
    void setStep(float x, float y, float ffx)
    {
        m_x = x;
        m_y = y;
        m_ffx = ffx;
    }

private:
    std::string m_title;
    bool m_generated;
};

} // namespace USP
