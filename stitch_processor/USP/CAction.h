#pragma once
// A stitch point, level 4 of the element tree: the X and Y step and the fabric feed X of one
// stitch. Thread: the processor's. Allocated from the class's paged pool; shared through
// ElementPtr.
// FIXME: a seed: level, type name, title and plain answers; the stitch point's links and stored
// attributes are not built yet.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/AElement.h"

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
    // The same X, Y, FFX and properties; an empty title, not generated.
    ElementPtr makeDeepCopy() const override;
    void setTitle(const std::string& title) override { m_title = title; }
    bool checkConsistency() override { return true; }
    bool checkInitialization() override { return true; }
    bool linkProperties() override { return true; }
    void unlinkProperties() override {}
    bool rewindSelf() override { return true; }

    void setFFX(float ffx) { m_ffx = ffx; }

private:
    std::string m_title;
    bool m_generated;
};

} // namespace USP
