/*
 * Carries init, prepare and terminate down a tree of commands: each hook walks getNestedCommands,
 * and a child that is itself a parent repeats the walk for its own children.
 */
#include "commands/CMDI/core/ICmdParent.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace CMDI {

ICmdParent::ICmdParent() = default;

FwThread* ICmdParent::getNotifyThread()
{
    return getSession() != nullptr ? getSession()->getThread() : nullptr;
}

bool ICmdParent::encloses(const ICmd& command) const
{
    // Compares addresses, so a command does not enclose itself. If A holds B and B holds C,
    // A.encloses(C) fails to match B, then recurses into B and finds C.
    for (const ICmd* nested : getNestedCommands()) {
        if (nested == &command) {
            return true;
        }
        const auto* parent = dynamic_cast<const ICmdParent*>(nested);
        if (parent != nullptr && parent->encloses(command)) {
            return true;
        }
    }
    return false;
}

void ICmdParent::addNestedCommand(SERI::ISerContext& context, const char* name, std::unique_ptr<ICmd>& member)
{
    SERI::CComplexAttribute attribute(name, &member, ICmdFactory::getInstance());
    context.addComplex(attribute);
}

std::vector<ICmd*> ICmdParent::presentOf(std::initializer_list<ICmd*> commands)
{
    std::vector<ICmd*> present;
    for (ICmd* command : commands) {
        if (command != nullptr) {
            present.push_back(command);
        }
    }
    return present;
}

void ICmdParent::onInit()
{
    for (ICmd* command : getNestedCommands()) {
        command->init(getSession());
    }
}

void ICmdParent::onPrepare()
{
    for (ICmd* command : getNestedCommands()) {
        command->prepare();
    }
}

void ICmdParent::onTerminate()
{
    // A child still running queues a failure for its callback here; ICmd::terminate cancels the
    // outcomes queued for this command only after this loop.
    for (ICmd* command : getNestedCommands()) {
        command->terminate();
    }
}

} // namespace CMDI
