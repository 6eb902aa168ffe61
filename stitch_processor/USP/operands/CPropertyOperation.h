#pragma once
// The operation "PropertyOperation": the value of a property (by parameter id, streamed as
// "ParameterId" after the position) of a referenced element. Resolving it finds the parameter;
// when the element computes that property through a reference operand (a segment's reference
// property), it follows to the parameter that operand names, and renumbering then takes that
// parameter's id. Thread: the processor's.
#include "stitch_processor/USP/operands/CReferencingOperation.h"

namespace USP {

class CPropertyOperation : public CReferencingOperation {
public:
    // No position, no parameter id (-1).
    CPropertyOperation() = default;
    // The position of the element and the id of its property; resolves.
    CPropertyOperation(const CElementPointer& pointer, std::int32_t parameterId);
    // The other's position and parameter id (of a property operation its own id, even when it
    // does not resolve; of another operand the id of its parameter); resolves.
    explicit CPropertyOperation(IOperand& other);

    const char* getName() const override { return "PropertyOperation"; }
    void serialize(SERI::ISerContext& context) override;
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return ePropertyOperation; }
    // The parameter's TEMP value (with fall-through) as double; false without one.
    bool getValue(double* destination) override;
    bool isValid() const override;
    OperandPtr makeDeepCopy() const override;

    // The referenced element's own property of the id, or null.
    PARI::ParameterPtr getParameter() const override;
    bool resolveReferenceInformation(const CElementPointer& positionA, const CElementPointer& positionB,
                                     bool insert) override;
    bool resolveReverseReferenceInformation() override;
    void setOwnerElement(const ElementPtr& element) override;

    std::int32_t getParameterId() const { return m_parameterId; }
    void setParameterId(std::int32_t id) { m_parameterId = id; }
    const PARI::ParameterPtr& getResolvedParameter() const { return m_resolvedParameter; }

private:
    std::int32_t m_parameterId = -1;
    PARI::ParameterPtr m_resolvedParameter;
};

} // namespace USP
