#pragma once
// Per-run state of one command family, kept by the session of the run (the variables, value
// mappings, log lines). The session's owner tells every context how the run ended.
// Thread: the session's. Owned by its session.

namespace CMDI {

class ICmdContext {
public:
    virtual ~ICmdContext() = default;

    virtual void onSessionFailed() {}
    virtual void onSessionSuccessful() {}

protected:
    ICmdContext() = default;
    ICmdContext(const ICmdContext&) = default;
    ICmdContext& operator=(const ICmdContext&) = default;
};

} // namespace CMDI
