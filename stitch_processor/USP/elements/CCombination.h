#pragma once
// The root of an element tree: the combination of patterns that the machine sews, level 1. It
// holds the machine's control inputs and state outputs that the processor hands over, makes sure
// of the four combination-wide properties every combination has, checks itself and computes its
// extents from its patterns. Linking binds its properties to the machine's parameters and builds
// the repeat condition of the whole combination. Stored as "Title" (required) and "Property"; the patterns are stored
// after it by the tree's packer. Thread: the processor's. Allocated from the class's paged pool;
// shared through ElementPtr.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/elements/AAdvancedElement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace USP {

class CCombination : public AAdvancedElement {
public:
    explicit CCombination(float x = 0.0f, float y = 0.0f, const std::string& title = "(combination)")
        : AAdvancedElement(x, y, title)
    {
    }

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Combination"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return m_version; }
    std::int32_t getType() const override { return eCombination; }
    // The patterns' extents combined as they are (no pattern is shifted by the ones before it);
    // false at the first pattern that fails.
    bool calculateExtents() override;
    // SEW_COMBINATION_MIRROR_VERTICAL; false without it. The argument is not used.
    bool isMirroredVertical(bool inherited) override;
    // Whether a pattern has user settings; the own properties do not count.
    bool hasUserSettings() const override;
    // Reverses the patterns, then mirrors each.
    void mirrorVertical(double firstX, double y, bool rotated, bool mirrored) override;
    // SEW_COMBINATION_REPEAT_COUNT, 0 read as 9999; 0 without the property.
    std::int32_t getRepeatCount() override;
    // The state output SEW_COMBINATION_REPEAT_REMAINDER; 0 without it, 9999 while it and the
    // repeat count read 0.
    std::int32_t getRepeatCountRemainder() override;
    // The object id, the title, clones of the properties and copies of the patterns; not the
    // machine links.
    ElementPtr makeDeepCopy() const override;
    // In combination mode no length-control mode may be active (error 29); at least one pattern
    // (error 11).
    bool checkConsistency() override;
    // Error 34 ("Combination") while not processed.
    bool checkInitialization() override;
    // The check, the extents, the four default properties, the link operations in order and the
    // scope sets; false when the check or the extents fail.
    bool linkProperties() override;
    // Every unlink operation, the withdrawal from the observed links, the scope sets.
    void unlinkProperties() override;
    // SEW_COMBINATION_THREAD_TENSION_OFFSET only.
    bool linkThreadTension() override;
    // Announces SEW_COMBINATION_REPEAT_REMAINDER as changed, when the combination has it.
    void forwardRepeatRemainder() override;

    // The link operations (each true) and their counterparts.
    virtual bool linkSelectedPatternIndex();
    // The largest descender of the patterns (0 at least) as state output; a link found already
    // (the machine's) takes the new parameter.
    virtual bool linkBaselinePosition();
    virtual bool linkCombinationProperties();
    // Always present: a free false one without the property.
    virtual bool linkHasUserSettings();
    virtual bool linkAccessoryRecommendations();
    virtual bool linkLengthControlMode();
    // The repeat count and its remainder, then the condition in force.
    virtual bool linkRepeatCount();
    virtual bool unlinkSelectedPatternIndex();
    virtual bool unlinkBaselinePosition();
    virtual bool unlinkCombinationProperties();
    virtual bool unlinkHasUserSettings();
    virtual bool unlinkAccessoryRecommendations();
    virtual bool unlinkLengthControlMode();
    virtual bool unlinkRepeatCount();
    // A counted-descending condition on the remainder and the count, when the combination holds
    // SEW_COMBINATION_REPEAT_COUNT; otherwise the prepared condition stays.
    virtual void createRepeatCondition();
    bool rewindSelf() override { return true; }
    // Every pattern's, then SEW_COMBINATION_OFFSET_X negated as TEMP value when it has a value.
    void invertOffsetX() override;
    // The DEFAULT value of the SEW_PATTERN_HAS_USER_SETTINGS state output's parameter becomes
    // hasUserSettings, when there is one; true.
    bool postProcess() override;
    // The same in the TEMP value, answered; false without the state output.
    bool updateHasUserSettings() override;
    // A change of SEW_COMBINATION_MIRROR_HORIZONTAL inverts the X offset; one of the repeat count
    // carries the change over into the running remainder.
    void onControlLinkChanged(std::uint16_t parameterId) override;

    // The own control input or state output of the id, else the machine's.
    OperandPtr getControlInput(std::int32_t id) const override;
    OperandPtr getStateOutput(std::int32_t id) const override;
    // The keys become the ids of the machine's links.
    void getMachineControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void getMachineStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    // Keeps a copy of the links and their ids in ascending order.
    void setMachineControlInputs(const MachineLinkMap& links) override;
    void setMachineStateOutputs(const MachineLinkMap& links) override;

    // A name the combination's users may give it; "__invalid__" until then.
    const std::string& getCombinationName() const { return m_name; }
    void setCombinationName(const std::string& name) { m_name = name; }
    // The clone of SEW_COMBINATION_REPEAT_COUNT as last taken over; null before.
    const PARI::ParameterPtr& getLastRepeatCount() const { return m_lastRepeatCount; }
    void setLastRepeatCount(const PARI::ParameterPtr& count) { m_lastRepeatCount = count; }

    // Adds each of the scale X and Y, offset X and thread-tension offset properties the
    // combination lacks, with its default and range, noting it at level Info.
    void addMissingDefaultProperties();

private:
    // Sets the layer's value of the SEW_PATTERN_HAS_USER_SETTINGS state output's parameter to
    // hasUserSettings; false without one.
    bool storeHasUserSettings(std::int32_t layer);

    std::vector<std::uint32_t> m_machineControlInputKeys;
    MachineLinkMap m_machineControlInputs;
    std::vector<std::uint32_t> m_machineStateOutputKeys;
    MachineLinkMap m_machineStateOutputs;
    std::uint16_t m_objectId = 0;
    std::int32_t m_version = 0;
    std::string m_name = "__invalid__";
    PARI::ParameterPtr m_lastRepeatCount;
};

} // namespace USP
