#pragma once
// The address of an element by position: a root (the combination) and the combination, pattern,
// segment and action numbers, read up to the first -1. Every question resolves the numbers
// afresh, so an address stays meaningful when the element there is exchanged. Also the pre-order
// cursor over a tree (next). Streamed as "ElementPointer" with the four numbers; the root is set
// by whoever reads it. Thread: the processor's. The root is neither owned nor counted.
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <vector>

namespace USP {

class CElementPointer : public SERI::IComplexType {
public:
    CElementPointer() = default;
    CElementPointer(AElement* root, bool cyclic);
    CElementPointer(const CElementPointer& other);
    CElementPointer& operator=(const CElementPointer& other);

    const char* getName() const override { return "ElementPointer"; }
    // "CombinationNumber", "PatternNumber", "SegmentNumber", "ActionNumber".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Root, cyclic flag and the four numbers of other.
    void assign(const CElementPointer& other);
    void setRoot(AElement* root) { m_root = root; }
    AElement* getRoot() const { return m_root; }
    void setCyclic(bool cyclic) { m_cyclic = cyclic; }
    bool isCyclic() const { return m_cyclic; }
    std::int32_t getCombinationNumber() const { return m_combinationNumber; }
    std::int32_t getPatternNumber() const { return m_patternNumber; }
    std::int32_t getSegmentNumber() const { return m_segmentNumber; }
    std::int32_t getActionNumber() const { return m_actionNumber; }
    void setCombinationNumber(std::int32_t number) { m_combinationNumber = number; }
    void setPatternNumber(std::int32_t number) { m_patternNumber = number; }
    void setSegmentNumber(std::int32_t number) { m_segmentNumber = number; }
    void setActionNumber(std::int32_t number) { m_actionNumber = number; }
    // All four numbers -1.
    void invalidate();

    // Combination 0 and the three numbers, kept even when nothing is there; the element there.
    AElement* pointTo(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // The root and the element's numbers; nothing when either is null or the numbers fail.
    void setToElement(AElement* root, AElement* element);
    // The root (combination 0), or null without root.
    AElement* toRoot();

    // The element at those numbers, without moving; null without root, for combination -1, an
    // index out of range or a number set below a -1.
    AElement* getElementAt(std::int32_t pattern, std::int32_t segment, std::int32_t action) const;
    AElement* getElement() const;
    AElement* getPattern() const;
    AElement* getSegment() const;
    AElement* getAction() const;
    // Both roots set and equal, and both addressing the same existing element.
    bool isSame(const CElementPointer& other) const;
    // The deepest element both addresses share, without moving; null for other roots or
    // combination numbers.
    AElement* getCommonAncestor(const CElementPointer& other) const;
    // Moves to the deepest element both share (another root invalidates; another combination
    // number changes nothing).
    AElement* cutToCommonAncestor(const CElementPointer& other);
    // Appends the addressed element and its ancestors, nearest first, up to stop (excluded).
    void collectPath(std::vector<AElement*>& path, const AElement* stop) const;

    // Moves; each answers the element addressed afterwards, or null (numbers unchanged) when
    // the move is not possible. toFirstChild and toLastChild move the numbers even onto a child
    // that does not exist.
    AElement* toParent();
    AElement* toFirstChild();
    AElement* toLastChild();
    AElement* toNextPattern();
    AElement* toNextSegment();
    AElement* toNextAction();
    AElement* toPreviousPattern();
    AElement* toPreviousSegment();
    AElement* toPreviousAction();
    AElement* toNextSibling();
    AElement* toPreviousSibling();
    // One pre-order step: root, pattern 0, its segment 0, that segment's actions, segment 1,
    // ..., pattern 1, ...; past the end all numbers -1, or the root again when cyclic.
    AElement* next();

private:
    bool isUsable() const { return m_root != nullptr && m_combinationNumber != -1; }
    // To the first or last child (index: 0, or the child count - 1).
    AElement* toChild(bool last);

    std::int32_t m_actionNumber = -1;
    std::int32_t m_combinationNumber = -1;
    std::uint16_t m_objectId = 0;
    std::int32_t m_patternNumber = -1;
    std::int32_t m_segmentNumber = -1;
    bool m_cyclic = false;
    AElement* m_root = nullptr;
};

} // namespace USP
