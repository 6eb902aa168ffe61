#pragma once
// The factory of operands by type name: a reader of a stored operand tree meets each operand by
// its type name and asks it for an empty object of that type. It hands itself to every operand
// it creates, so that an operation's children are created through it too. Thread: the reading
// one. The machine default factory is not owned.
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "stitch_processor/USP/elements/UspForward.h"

namespace USP {

class IOperandFactory : public SERI::IComplexTypeFactory {
public:
    // Given to the machine control links the factory creates.
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { m_machineDefaultFactory = factory; }
    IMachineDefaultFactory* getMachineDefaultFactory() const { return m_machineDefaultFactory; }

protected:
    IOperandFactory() = default;

private:
    IMachineDefaultFactory* m_machineDefaultFactory = nullptr;
};

} // namespace USP
