#pragma once
// Copies the value of every change request of a numeric or boolean parameter into a session
// variable, from its successful run until it is terminated, also after it has ended. Thread: the
// session's; the receiver is built there and the requests arrive there.
#include "parameters/PARI/ParamCmdSupport.h"

#include <memory>
#include <string>

namespace PARI {

class CCmdPARChangeParameterRequestToVariable : public AParamCmd {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameterRequestToVariable";
    static void registerClass();

    class CParamReceiver : public CChangeRequestReceiverOf<CCmdPARChangeParameterRequestToVariable> {
    public:
        using CChangeRequestReceiverOf::CChangeRequestReceiverOf;
    };

    CCmdPARChangeParameterRequestToVariable();
    ~CCmdPARChangeParameterRequestToVariable() override;

    const char* getName() const override { return kClassName; }
    // "ParamName", "Variable": texts.
    void serialize(SERI::ISerContext& context) override;

    // From the receiver: writes the requested value, when the request carries a boolean or a
    // number.
    void onChangeRequest(const ParameterConstPtr& parameter);

protected:
    void doExecute() override;
    // Ends the binding: the receiver goes, and a later run makes a new one.
    void onTerminate() override;

private:
    std::string m_variable;
    std::unique_ptr<CParamReceiver> m_receiver;
};

} // namespace PARI
