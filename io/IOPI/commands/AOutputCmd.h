#pragma once
// The commands that write a value to an output of one kind (IAnalogOutput, IDigitalOutput): the
// output "Name" is looked up at preparation, checked and opened, and stays open after the script.
// A name that is not registered as that kind then fails every run with "Invalid <kind> <Name>"
// (Error). The value comes from the script ("Value") or from a session variable ("Variable"); the
// outputs take every value, their setValue has no result. Package-internal. Thread: as every
// command.
#include "io/IOPI/commands/AIOPointCmd.h"

#include "serialisation/SERI/AddSimple.h"

#include <cstdint>
#include <string>

namespace IOPI {

template <class Output>
class AOutputCmd : public AIOPointCmd {
protected:
    // kind names the output in the traces: "AnalogOutput", "DigitalOutput".
    explicit AOutputCmd(const char* kind) : m_kind(kind) {}

    // The value to write; false when there is none, after the command has failed.
    virtual bool valueToWrite(std::int32_t& value) = 0;

    void onPrepare() override
    {
        if (m_output == nullptr) {
            m_output = Output::fromIOPoint(findRegisteredPoint(m_name));
            checkAndOpen(m_output);
        }
    }
    void doExecute() override
    {
        if (m_output == nullptr) {
            notifyFailed(std::string("Invalid ") + m_kind + " " + m_name);
            return;
        }
        std::int32_t value = 0;
        if (!valueToWrite(value)) {
            return;
        }
        m_output->setValue(static_cast<std::uint32_t>(value));
        notifySuccessful();
    }

    std::string m_name;

private:
    const char* m_kind;
    // Borrowed from the registry.
    Output* m_output = nullptr;
};

// Writes the value "Value" (long) to the output "Name".
template <class Output>
class AOutputSetValueCmd : public AOutputCmd<Output> {
public:
    // "Name": text; "Value": long.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", this->m_name);
        SERI::addSimple(context, "Value", m_value);
    }

protected:
    using AOutputCmd<Output>::AOutputCmd;

    bool valueToWrite(std::int32_t& value) override
    {
        value = m_value;
        return true;
    }

private:
    std::int32_t m_value = 0;
};

// Writes the session variable "Variable", as a 32-bit whole number, to the output "Name". A
// session without variables, or without this one, fails with "Context contains no variable:
// <Variable>" (Error) and gets no variables made.
template <class Output>
class AVariableToOutputCmd : public AOutputCmd<Output> {
public:
    // "Name": text; "Variable": text.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", this->m_name);
        SERI::addSimple(context, "Variable", m_variable);
    }

protected:
    using AOutputCmd<Output>::AOutputCmd;

    bool valueToWrite(std::int32_t& value) override
    {
        if (!this->readVariable(m_variable, value)) {
            this->notifyFailed("Context contains no variable: " + m_variable);
            return false;
        }
        return true;
    }

private:
    std::string m_variable;
};

} // namespace IOPI
