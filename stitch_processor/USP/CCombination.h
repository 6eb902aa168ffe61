#pragma once
// The root of an element tree: the combination of patterns that the machine sews, level 1.
// Thread: the processor's. Allocated from the class's paged pool; shared through ElementPtr.
// FIXME: a seed: level, type name, title, children and plain answers; the level's properties,
// links, extents, repeat count and stored attributes are not built yet.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/AAdvancedElement.h"

#include <string>

namespace USP {

class CCombination : public AAdvancedElement {
public:
    explicit CCombination(float x = 0.0f, float y = 0.0f, const std::string& title = std::string())
        : AAdvancedElement(x, y, title)
    {
    }

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Combination"; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return m_version; }
    std::int32_t getType() const override { return eCombination; }
    // The own answer is false; the inherited one is the parent's.
    bool isMirroredVertical(bool inherited) override { return inheritedMirroring(inherited); }
    // 1: sewn once.
    std::int32_t getRepeatCount() override { return 1; }
    std::int32_t getRepeatCountRemainder() override { return 0; }
    // A new combination with the title, clones of the properties and copies of the children.
    ElementPtr makeDeepCopy() const override { return completeCopy(new CCombination(m_x, m_y, m_title)); }
    bool checkConsistency() override { return true; }
    bool checkInitialization() override { return true; }
    bool linkProperties() override { return true; }
    void unlinkProperties() override {}
    bool rewindSelf() override { return true; }

    // The own control input or state output of the id, else the machine's.
    OperandPtr getControlInput(std::int32_t id) const override;
    OperandPtr getStateOutput(std::int32_t id) const override;
    // The machine's links, which the processor hands over when it takes the combination.
    void getMachineControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void getMachineStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    void setMachineControlInputs(const MachineLinkMap& links) override { m_machineControlInputs = links; }
    void setMachineStateOutputs(const MachineLinkMap& links) override { m_machineStateOutputs = links; }

private:
    MachineLinkMap m_machineControlInputs;
    MachineLinkMap m_machineStateOutputs;
    std::uint16_t m_objectId = 0;
    std::int32_t m_version = 0;
};

} // namespace USP
