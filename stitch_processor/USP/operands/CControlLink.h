#pragma once
// An operand whose value is the current value of a parameter (TEMP with fall-through), and the
// way an element or the processor learns that such a parameter changed: notify passes the
// parameter's id to every registered observer. Links are made in code and never stored.
// Thread: the processor's. The parameter is shared; observers are not owned.
#include "stitch_processor/USP/operands/IOperand.h"

#include <vector>

namespace USP {

class CControlLink : public IOperand {
public:
    CControlLink() = default;
    explicit CControlLink(const PARI::ParameterPtr& parameter);

    const char* getName() const override { return "ControlOperation"; }
    // A stored link is outside input that the system never writes: reading one traces an Error
    // and fails the read (see NOTE 1 in the .cpp).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Writing a link is a programming error: reports and stops.
    void serialize(SERI::ISerContext& context) override;

    // An observer added again moves to the end; none is registered twice. Null is ignored.
    void addControlLinkObserver(IControlLinkObserver* observer) override;
    bool canAcceptOperandType(std::int32_t operandType) const override;
    std::int32_t getAllowedOperandCount() const override { return 0; }
    std::int32_t getOperandType() const override { return eControlLink; }
    PARI::ParameterPtr getParameter() const override { return m_parameter; }
    // Writes 0.0 first; then the parameter's value as double when it has one (true).
    bool getValue(double* destination) override;
    bool isValid() const override { return !m_parameter.isNull(); }
    // A link of the same class to the same parameter, without observers.
    OperandPtr makeDeepCopy() const override;
    // Calls every observer with the parameter's id, first registered first; nothing without a
    // parameter. Observers may register or unregister from inside their call.
    void notify() override;
    void removeAllControlLinkObservers() override { m_observers.clear(); }
    void removeControlLinkObserver(IControlLinkObserver* observer) override;
    void setParameter(const PARI::ParameterPtr& parameter) override { m_parameter = parameter; }

    std::size_t getObserverCount() const { return m_observers.size(); }

protected:
    // Traces the refusal of a stored link of the type name and fails the streamer.
    static void refuseRead(SERI::IInputStreamer& streamer, const char* typeName);

private:
    PARI::ParameterPtr m_parameter;
    std::vector<IControlLinkObserver*> m_observers;
};

} // namespace USP
