#pragma once
// A control link to a machine default parameter, made by the machine default factory (or by the
// operand factory, which then gives it the machine default factory). Thread: the processor's.
// The machine default factory is not owned.
#include "stitch_processor/USP/operands/CControlLink.h"

namespace USP {

class CMachineControlLink : public CControlLink {
public:
    CMachineControlLink() = default;
    explicit CMachineControlLink(const PARI::ParameterPtr& parameter);

    const char* getName() const override { return "MachineControlOperation"; }
    // As the control link: reading a stored one is refused, writing one stops the program.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    void serialize(SERI::ISerContext& context) override;
    const std::string& getDescription() override;
    std::int32_t getOperandType() const override { return eMachineControlLink; }
    // A machine link to the same parameter, without observers and without machine default
    // factory.
    OperandPtr makeDeepCopy() const override;

    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { m_machineDefaultFactory = factory; }
    IMachineDefaultFactory* getMachineDefaultFactory() const { return m_machineDefaultFactory; }

private:
    IMachineDefaultFactory* m_machineDefaultFactory = nullptr;
};

} // namespace USP
