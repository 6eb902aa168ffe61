#pragma once
// A message of the numeric message bus: a small counted object named by a number (1 to 37).
// Its sender creates it with new, the bus and the bus clients hold references while it travels,
// and the last release deletes it. Once sent it is shared by every thread that handles it, so
// it is only read (every operation here is const but setOrigin, which the sender uses before
// sending).
#include <cstdint>

namespace BTI {
class ITypedWriter;
}

namespace MSBI {

class IMsgHandler;

class IMsg {
public:
    IMsg() = default;
    virtual ~IMsg() = default;

    IMsg(const IMsg&) = delete;
    IMsg& operator=(const IMsg&) = delete;

    virtual void addRef() const = 0;

protected:
    // Deletes the message; only the last release calls it.
    virtual void free() const = 0;

public:
    // The message name, a literal such as "MsgException".
    virtual const char* getName() const = 0;
    virtual std::int32_t getId() const = 0;
    // Calls the handler's operation for this message class.
    virtual void accept(IMsgHandler& handler) const = 0;
    virtual void release() const = 0;
    // Writes the message's own data for traces; the default writes nothing.
    virtual BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const;
    // Writes the name.
    virtual BTI::ITypedWriter& write(BTI::ITypedWriter& writer) const;

    // The trace text: write, two spaces, writeDetails.
    BTI::ITypedWriter& writeTraceText(BTI::ITypedWriter& writer) const;

    // The handler that created the message, null unless the sender says so; the bus does not
    // read it.
    IMsgHandler* getOrigin() const { return m_origin; }
    void setOrigin(IMsgHandler* origin) { m_origin = origin; }

private:
    IMsgHandler* m_origin = nullptr;
};

} // namespace MSBI
