#pragma once
// A segment of a pattern, level 3: its actions are the stitch points.
// Thread: the processor's. Allocated from the class's paged pool; shared through ElementPtr.
// FIXME: a seed apart from its control inputs: level, type name, title, children and plain
// answers; the level's properties, links, extents, repeat count and stored attributes are not
// built yet.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/AAdvancedElement.h"

#include <string>

namespace USP {

class CSegment : public AAdvancedElement {
public:
    explicit CSegment(float x = 0.0f, float y = 0.0f, const std::string& title = std::string())
        : AAdvancedElement(x, y, title)
    {
    }

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Segment"; }
    void serialize(SERI::ISerContext&) override {}
    std::int32_t getType() const override { return eSegment; }
    // The own answer is false; the inherited one is the parent's.
    bool isMirroredVertical(bool inherited) override { return inheritedMirroring(inherited); }
    // 1: sewn once.
    std::int32_t getRepeatCount() override { return 1; }
    std::int32_t getRepeatCountRemainder() override { return 0; }
    // A new segment with the title, clones of the properties and copies of the children.
    ElementPtr makeDeepCopy() const override { return completeCopy(new CSegment(m_x, m_y, m_title)); }
    bool checkConsistency() override { return true; }
    bool checkInitialization() override { return true; }
    bool linkProperties() override { return true; }
    void unlinkProperties() override {}
    bool rewindSelf() override { return true; }

    // A control input already bound under the id stays in place; only a new id is added.
    void addControlInput(std::int32_t id, const OperandPtr& operand) override
    {
        if (getControlInput(id).isNull()) {
            AAdvancedElement::addControlInput(id, operand);
        }
    }
};

} // namespace USP
