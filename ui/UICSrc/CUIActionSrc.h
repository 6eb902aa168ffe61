#pragma once
// The service screens' bus actions: running one puts a service message with the action's argument
// on the message bus: CUIActionPTMode enters the production test with a sub-mode,
// CUIActionSrcCommand sends a test command (0 start, 1 step, 2 stop), CUIActionSrcMode enters the
// service with a sub-mode. The argument of run is not used.
// Life: counted; as a thing, create holds one reference and terminate lets it go.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace MSBI {
class IMsg;
}

namespace UICSrc {

class CUIActionSrc : public UICI::IUIThing, public UICI::IUIAction {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    explicit CUIActionSrc(std::int32_t argument = 0) : m_argument(argument) {}

    bool create() override;
    void terminate() override;
    // False (with a FatalError trace) while there is no message bus.
    bool resolveRelations() override;
    // Puts the subclass's message on the bus; the base sends nothing.
    void execute(float argument) override;

    std::int32_t getArgument() const { return m_argument; }

protected:
    // The message to send, made new; null for none.
    virtual MSBI::IMsg* makeMessage() const { return nullptr; }

private:
    std::int32_t m_argument;
};

class CUIActionPTMode : public CUIActionSrc {
public:
    explicit CUIActionPTMode(std::int32_t subMode) : CUIActionSrc(subMode) {}

protected:
    MSBI::IMsg* makeMessage() const override;
};

class CUIActionSrcCommand : public CUIActionSrc {
public:
    explicit CUIActionSrcCommand(std::int32_t command) : CUIActionSrc(command) {}

protected:
    MSBI::IMsg* makeMessage() const override;
};

class CUIActionSrcMode : public CUIActionSrc {
public:
    explicit CUIActionSrcMode(std::int32_t subMode) : CUIActionSrc(subMode) {}

protected:
    MSBI::IMsg* makeMessage() const override;
};

} // namespace UICSrc
