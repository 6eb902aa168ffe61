#pragma once
// Loads the stored parameter set "Name" through the persistence manager and announces every
// value of it as changed, so that the set's values become the parameters' last known values.
// Thread: the session's, which it blocks while the persistence thread loads the set; never the
// persistence thread itself.
#include "commands/CMDI/core/ICmd.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <string>

namespace PARI {

class CCmdPARSendParamSet : public CMDI::ICmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARSendParamSet";
    static void registerClass();

    CCmdPARSendParamSet();
    ~CCmdPARSendParamSet() override;

    const char* getName() const override { return kClassName; }
    // "Name": text, the class name under which the set is stored.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_setName;
};

} // namespace PARI
