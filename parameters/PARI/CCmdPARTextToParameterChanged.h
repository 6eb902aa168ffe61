#pragma once
// Announces a string parameter as changed with "Text", in which every word that names a session
// variable is replaced by the variable's value ("%.4f"); the words are joined by single blanks,
// each followed by one. The announced parameter becomes the parameter's last known value.
// Thread: as every command.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <string>

namespace PARI {

class CCmdPARTextToParameterChanged : public AParamCmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARTextToParameterChanged";
    static void registerClass();

    CCmdPARTextToParameterChanged();
    ~CCmdPARTextToParameterChanged() override;

    const char* getName() const override { return kClassName; }
    // "ParamName", "Text": texts.
    void serialize(SERI::ISerContext& context) override;

    // "Text" with the variables' values put in; "Text" unchanged when the session has no
    // variables.
    std::string substituteVariables() const;

protected:
    void doExecute() override;

private:
    std::string m_text;
};

} // namespace PARI
