#pragma once
// The base of commands that run nested commands: it passes init (with its own session), prepare
// and terminate on to the nested commands present, in the order the command declares them, and
// it is the nested commands' callback, whose outcomes arrive on the session's thread.
// Thread: as every command. The derived command owns its nested commands.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdCB.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace SERI {
class ISerContext;
}

namespace CMDI {

class ICmdParent : public ICmd, public ICmdCB {
public:
    // The session's thread; null (the framework's main thread) while there is no session.
    FwThread* getNotifyThread() override;

    // Whether the command is one of this command's nested commands, at any depth.
    bool encloses(const ICmd& command) const;

protected:
    ICmdParent();

    // The nested commands present now, in declaration order; absent ones are left out.
    virtual std::vector<ICmd*> getNestedCommands() const = 0;

    // Declares a nested-command attribute: a reader creates its command through the command
    // factory from the element's type name, and an absent element leaves the member null.
    static void addNestedCommand(SERI::ISerContext& context, const char* name, std::unique_ptr<ICmd>& member);
    // The commands that are not null, in the order given.
    static std::vector<ICmd*> presentOf(std::initializer_list<ICmd*> commands);

    void onInit() override;
    void onPrepare() override;
    void onTerminate() override;
};

} // namespace CMDI
