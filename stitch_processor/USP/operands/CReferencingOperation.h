#pragma once
// The operation "ReferencingOperation": ties an operand tree to another element of the element
// tree by position (an element pointer, streamed as "Child"), resolved below the root of the tree
// the owner lives in. It gives no value itself; the width, height and property operations build on
// it. While patterns are inserted and elements move it adjusts its position, resolves it, and
// renumbers it from the element's new place. Thread: the processor's. The resolved element is not
// owned (the element tree owns it).
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

class CReferencingOperation : public IOperand {
public:
    CReferencingOperation() = default;
    // Copies the position and resolves it.
    explicit CReferencingOperation(const CElementPointer& pointer);
    // Copies the other operand's position and resolves it.
    explicit CReferencingOperation(IOperand& other);

    const char* getName() const override { return "ReferencingOperation"; }
    void serialize(SERI::ISerContext& context) override;
    bool canAcceptOperandType(std::int32_t) const override { return false; }
    std::int32_t getAllowedOperandCount() const override { return 0; }
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eReferencingOperation; }
    // No value, ever.
    bool getValue(double*) override { return false; }
    bool isValid() const override { return m_pointer.getElement() != nullptr; }
    OperandPtr makeDeepCopy() const override;

    // The element at the position below its root, or null.
    ElementPtr getElement() override;
    CElementPointer& getElementPointer() override { return m_pointer; }
    AElement* getResolvedElement() override { return m_resolvedElement; }
    // True (R = new position) when the move of the pattern or segment at the old position to
    // another number moves the referenced element's pattern or segment; false otherwise.
    bool getReferenceAfterMove(const CElementPointer& oldPosition, const CElementPointer& newPosition,
                               CElementPointer& resultPosition) override;
    // Adjusts the position (A: the owner's place, B: the place of a change), then resolves it.
    bool resolveReferenceInformation(const CElementPointer& positionA, const CElementPointer& positionB,
                                     bool insert) override;
    // Renumbers the position from the resolved element's current place; false (and a warning)
    // when nothing was resolved.
    bool resolveReverseReferenceInformation() override;
    void setElementPointer(const CElementPointer& pointer) override;
    // Takes the element's root as the position's root and resolves; null forgets position and
    // resolution.
    void setOwnerElement(const ElementPtr& element) override;

    // After an insertion of the pattern at B (insert set) in front of or at A's pattern, the
    // position follows: B's pattern equal to A's keeps the own segment and action numbers; B's
    // pattern before A's takes A's pattern + 1 with A's segment and action numbers.
    virtual void adjustElementPointer(const CElementPointer& positionA, const CElementPointer& positionB, bool insert);

protected:
    // Resolves the position as it stands.
    void resolvePosition();

    CElementPointer m_pointer;
    AElement* m_resolvedElement = nullptr;
};

} // namespace USP
