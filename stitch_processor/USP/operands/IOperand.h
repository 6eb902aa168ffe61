#pragma once
// A node of an operand tree: computes one double, most often the value of an element property.
// Comparisons give 1.0 or 0.0; read as a condition, a value counts as true when it is above 0.0.
// Operands keep their own 16-bit count and are shared through OperandPtr; an operation holds its
// child operands that way. Thread: the sewing controller's, which runs the processor (no locks).
#include "parameters/PARI/CParameter.h"
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace USP {

class IOperand : public SERI::IComplexType {
public:
    // The operand type codes (getOperandType); 5, 6 and 9 to 12 belong to no class.
    enum EOperandType : std::int32_t {
        eConstantOperation = 1,
        eControlLink = 2,
        eMachineControlLink = 3,
        eLinkingOperation = 4,
        eReferencingOperation = 7,
        ePropertyOperation = 8,
        eHeightOfOperation = 13,
        eWidthOfOperation = 14,
        eSumOperation = 15,
        eDifferenceOperation = 16,
        eProductOperation = 17,
        eDivisionOperation = 18,
        eNegativeOperation = 19,
        eConditionalOperation = 20,
        eBiggerOrEqualOperation = 21,
        eBiggerOperation = 22,
        eEqualOperation = 23,
        eSmallerOperation = 24,
        eSmallerOrEqualOperation = 25,
    };

    // Releases the child operands.
    ~IOperand() override;

    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The operations below that a class does not answer report the misuse and stop the program
    // (a programming error of the caller), unless they say otherwise.

    // Control links only; the observer is not owned.
    virtual void addControlLinkObserver(IControlLinkObserver* observer);
    // Whether an operand of that type may be a child of this one.
    virtual bool canAcceptOperandType(std::int32_t operandType) const = 0;
    virtual std::int32_t getAllowedOperandCount() const = 0;
    // The class's fixed description text.
    virtual const std::string& getDescription();
    // Referencing operations only.
    virtual ElementPtr getElement();
    virtual CElementPointer& getElementPointer();
    virtual std::int32_t getOperandType() const = 0;
    // Control links only: the linked parameter (shared).
    virtual PARI::ParameterPtr getParameter() const;
    // False here: only referencing operations follow a moved element.
    virtual bool getReferenceAfterMove(const CElementPointer& oldPosition, const CElementPointer& newPosition,
                                       CElementPointer& resultPosition);
    // Null here.
    virtual AElement* getResolvedElement();
    // Evaluates into *destination; false (destination unchanged unless the class says otherwise)
    // when no value can be given or destination is null.
    virtual bool getValue(double* destination) = 0;
    // Whether the tree below is complete.
    virtual bool isValid() const = 0;
    virtual OperandPtr makeDeepCopy() const = 0;
    virtual void notify();
    virtual void removeAllControlLinkObservers();
    virtual void removeControlLinkObserver(IControlLinkObserver* observer);
    virtual void reset();
    // Passed on to every child operand; true when none answered false.
    virtual bool resolveReferenceInformation(const CElementPointer& positionA, const CElementPointer& positionB,
                                             bool insert);
    virtual bool resolveReverseReferenceInformation();
    virtual void setElementPointer(const CElementPointer& pointer);
    // Passed on to every child operand that is present.
    virtual void setOwnerElement(const ElementPtr& element);
    virtual void setParameter(const PARI::ParameterPtr& parameter);
    virtual void update();

    // Appends a non-null operand while the operation holds fewer than its allowed count.
    void addOperand(const OperandPtr& operand);
    // Null for an index at or beyond the end.
    OperandPtr getOperand(std::int32_t index) const;
    std::int32_t getNumberOfOperands() const { return static_cast<std::int32_t>(m_operands.size()); }
    // False when there is no operand at the index; otherwise evaluates it into destination,
    // whatever that operand answers, and returns true.
    bool getOperandValue(std::int32_t index, double* destination) const;
    // Ignores a null operand; otherwise grows the list with empty entries up to the index and
    // puts the operand there.
    void setOperand(std::int32_t index, const OperandPtr& operand);

    // The intrusive count of OperandPtr (one thread, no lock). A count that would wrap, and a
    // release without a reference, stop the program; the last release deletes the operand.
    void addRef();
    void release();
    std::uint16_t getRefCount() const { return m_refCount; }

    // The factory that created the operand; it creates the children when the operand is read.
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }

protected:
    IOperand() = default;
    IOperand(const IOperand&) = delete;
    IOperand& operator=(const IOperand&) = delete;

    std::vector<OperandPtr> m_operands;
    std::string m_description;
    // Holds plain addresses while the "Child" collection is streamed, and nothing otherwise.
    std::vector<IOperand*> m_childBuffer;

private:
    std::uint16_t m_refCount = 0;
    std::uint16_t m_objectId = 0;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
