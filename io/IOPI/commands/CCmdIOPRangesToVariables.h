#pragma once
// Copies the value range of the numeric point "Name" into two session variables (made with the
// session's variables when missing): its lower end into "VariableMinRange", then its upper end
// into "VariableMaxRange", each as a signed 32-bit number; then succeeds. A name that is not
// registered as a numeric point when the command is prepared fails every run with "Invalid
// numeric IOPoint <Name>" (Error). The point is neither checked nor opened.
// Thread: as every command.
#include "io/IOPI/commands/AIOPointCmd.h"

#include <string>

namespace IOPI {

class INumericIOPoint;

class CCmdIOPRangesToVariables : public AIOPointCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPRangesToVariables";
    static void registerClass();

    CCmdIOPRangesToVariables();
    ~CCmdIOPRangesToVariables() override;

    const char* getName() const override { return kClassName; }
    // "Name", "VariableMinRange", "VariableMaxRange": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void doExecute() override;

private:
    std::string m_name;
    std::string m_variableMinRange;
    std::string m_variableMaxRange;
    // Borrowed from the registry.
    INumericIOPoint* m_point = nullptr;
};

} // namespace IOPI
