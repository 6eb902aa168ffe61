#pragma once
// Runs its commands one after the other: each starts when the one before has succeeded; the first
// failure ends the composite as failed and the commands after it never run. With no commands it
// succeeds at once. The root object of every script, and usable anywhere in one.
// Thread: as every command (the outcomes of its commands arrive on the session's thread).
// Owns its commands.
#include "commands/CMDI/ICmd.h"
#include "commands/CMDI/ICmdCB.h"

#include <cstddef>
#include <vector>

namespace CMDI {

class CCmdComposite : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdComposite";
    static void registerClass();

    CCmdComposite();
    ~CCmdComposite() override;

    // Appends a command and takes it over; a null command or one already held is a programming
    // error (assertion).
    void addCommand(ICmd* command);
    std::size_t getCount() const { return m_commands.size(); }

    const char* getName() const override { return kClassName; }
    // "Commands": the commands, each created by its class name through the command factory.
    void serialize(SERI::ISerContext& context) override;
    // The plain read: the bindings of the nested commands stay with them, the composite keeps none.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    // ICmdCB: outcomes of the current command, on the session's thread.
    FwThread* getNotifyThread() override;
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    void onInit() override;
    void onPrepare() override;
    void onTerminate() override;

private:
    std::vector<ICmd*> m_commands;
    // Borrowed from m_commands; the command running now.
    ICmd* m_current = nullptr;
};

} // namespace CMDI
