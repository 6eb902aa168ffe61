#pragma once
// Script command that writes the needle position X's current position in millimetres (the last
// state message's position, converted with its mapping) to the session variable "Variable". It
// fails while the axis has not reported a position, and for an empty name.
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace NPXI {

class CCmdNPXPositionMmToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdNPXPositionMmToVariable";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXPositionMmToVariable();
    ~CCmdNPXPositionMmToVariable() override;

    const char* getName() const override { return kClassName; }
    // "Variable": a variable's name, optional ("").
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_variable;
};

} // namespace NPXI
