#pragma once
// Remembers the last known value of the parameter "ParamName" ("Push" true), or restores a
// remembered one ("Push" false) by asking the parameter's owner to change it back. The session
// keeps the remembered parameters in push order, across its commands; a pop restores the oldest
// one of its parameter and fails when none is left. A push before any value of the parameter was
// known remembers nothing to restore.
// Thread: as every command, the session's; so is the session's context.
#include "commands/CMDI/core/ICmdContext.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>
#include <list>

namespace PARI {

class CCmdPARPushPopParameter : public AParamCmd {
public:
    static constexpr const char* kClassName = "CCmdPARPushPopParameter";
    static void registerClass();

    // The remembered parameters of one session, oldest first; an entry may be empty. Owned by the
    // session; what is still remembered when the session ends is dropped.
    class CContext : public CMDI::ICmdContext, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        // Appends the last known parameter of the id (empty when none is known).
        void push(std::uint16_t id);
        // Sends the oldest remembered parameter of the id unchanged as a change request (taken
        // or not) and forgets it; false when none is remembered.
        bool pop(std::uint16_t id);

    private:
        std::list<ParameterConstPtr> m_parameters;
    };

    CCmdPARPushPopParameter();
    ~CCmdPARPushPopParameter() override;

    const char* getName() const override { return kClassName; }
    // "ParamName": text; "Push": flag.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    bool m_push = false;
};

} // namespace PARI
