#pragma once
// The commands that read a point of one kind ("Name") into a session variable ("Variable", made
// with the session's variables when missing). The point is looked up at preparation; a name that
// is not registered as that kind then fails every run of the command, and so does a read that the
// point refuses, each with its trace. Package-internal. Thread: as every command.
#include "io/IOPI/commands/AIOPointCmd.h"

#include "serialisation/SERI/AddSimple.h"

#include <cstdint>
#include <string>

namespace IOPI {

template <class Point>
class APointToVariableCmd : public AIOPointCmd {
public:
    // "Name": text; "Variable": text.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", m_name);
        SERI::addSimple(context, "Variable", m_variable);
    }

protected:
    // The traces of the two failures: the text (followed by the point's name) and its level.
    struct Failures {
        const char* missing;
        std::int32_t missingLevel;
        const char* refused;
        std::int32_t refusedLevel;
    };

    explicit APointToVariableCmd(const Failures& failures) : m_failures(failures) {}

    // Reads the point; false when it refuses.
    virtual bool readPoint(Point& point, std::int32_t& value) = 0;

    void onPrepare() override { findPoint(true, true); }
    void doExecute() override
    {
        if (m_point == nullptr) {
            fail(m_failures.missing + m_name, m_failures.missingLevel);
            return;
        }
        std::int32_t value = 0;
        if (!readPoint(*m_point, value)) {
            fail(m_failures.refused + m_name, m_failures.refusedLevel);
            return;
        }
        succeedWithVariable(m_variable, value);
    }

    // Looks the point up when the command has none yet, then checks and opens it as asked.
    void findPoint(bool check, bool open)
    {
        if (m_point != nullptr) {
            return;
        }
        m_point = Point::fromIOPoint(findRegisteredPoint(m_name));
        if (m_point == nullptr) {
            return;
        }
        if (check) {
            m_point->check();
        }
        if (open) {
            m_point->open();
        }
    }

    std::string m_name;
    std::string m_variable;
    // Borrowed from the registry.
    Point* m_point = nullptr;

private:
    Failures m_failures;
};

} // namespace IOPI
