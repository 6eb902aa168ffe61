#pragma once
// Writes up to two parameter values, each with a text before it, as one trace line of the
// command and as an output line of the script's session. A value is the last known value of the
// parameter, scaled by its factor where it is a number. Thread: as every command; the output
// line is sent from the session's thread.
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace PARI {

class CCmdPARTraceParameter : public CMDI::ICmd, public CMDI::CMsgCMDOutput::CMsgCMDOutputSender {
public:
    static constexpr const char* kClassName = "CCmdPARTraceParameter";
    static void registerClass();

    CCmdPARTraceParameter();
    ~CCmdPARTraceParameter() override;

    const char* getName() const override { return kClassName; }
    // "Level", "Text1", "ParamName1" texts; "Factor1" number; "Text2", "ParamName2" texts;
    // "Factor2" number.
    void serialize(SERI::ISerContext& context) override;

    // The text of the last known value of the parameter: empty for "UNDEF", for a name the
    // dictionary lacks (traced as an Error) and for a parameter without a known value;
    // "true"/"false" for a boolean, the value times the truncated factor for a long ("%d"), the
    // value times the factor for a float ("%.2f"), the variant's text form for any other type.
    std::string formatValue(const std::string& paramName, float factor) const;

protected:
    void doExecute() override;

private:
    std::string m_level;
    std::string m_text1;
    std::string m_paramName1;
    float m_factor1 = 1;
    std::string m_text2;
    std::string m_paramName2;
    float m_factor2 = 1;
};

} // namespace PARI
