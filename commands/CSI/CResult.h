#pragma once
// The answer to a script from the PC: whether it succeeded and the variables of its session at
// the end of the run, written in the XML dialect into the response. A result is only written:
// as a factory it creates nothing. Thread: the interpreter's. Owned by whoever builds it.
#include "commands/CSI/CCommandScriptInterpreter.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace CSI {

// One variable of the result: its value.
class CCommandScriptInterpreter::CVariable : public SERI::IComplexType {
public:
    explicit CVariable(double value = 0.0) : m_value(value) {}

    const char* getName() const override { return "CVariable"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    double getValue() const { return m_value; }

private:
    std::uint16_t m_objectId = 1;
    double m_value;
};

class CCommandScriptInterpreter::CResult : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kSuccessful = "onCmdExecuterSuccessful";
    static constexpr const char* kFailed = "onCmdExecuterFailed";

    using VariableMap = std::map<std::string, std::unique_ptr<CVariable>>;

    explicit CResult(bool successful) : m_successful(successful ? kSuccessful : kFailed) {}

    const char* getName() const override { return "Result"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // Results are never read.
    std::unique_ptr<SERI::IComplexType> create(const char*) override { return nullptr; }

    // Adds the variable, or changes its value when the result has it already.
    void setVariable(const std::string& name, double value);
    const VariableMap& getVariables() const { return m_variables; }
    const std::string& getSuccessful() const { return m_successful; }

private:
    std::uint16_t m_objectId = 1;
    std::string m_successful;
    VariableMap m_variables;
};

} // namespace CSI
