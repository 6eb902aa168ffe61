#pragma once
// The host service's access to port 4 of the PC link: it owns the data-exchange stream and the
// command factory, turns each received frame into a command and builds the outgoing frames
// (records, replies, replies with an object). Thread: the host service's. Owned by the host
// service, for the service's whole life.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ADX {

class CADXInputStream;
class CADXMsgBusClient;
class CCmdBase;
class CCommandFactory;
class CProxyCommand;
class IDataReceivedCB;

class CCommandProxy {
public:
    // Opens the stream (port 4) with the callback and makes the factory with the bus client; both
    // are borrowed and must outlive the proxy.
    CCommandProxy(IDataReceivedCB* callback, CADXMsgBusClient* busClient);
    ~CCommandProxy();
    CCommandProxy(const CCommandProxy&) = delete;
    CCommandProxy& operator=(const CCommandProxy&) = delete;

    // The command of the next received frame, owned by the caller; null when no frame could be
    // opened or it names no known command.
    std::unique_ptr<CCmdBase> fetchCommand();
    // The next received frame will be told to the callback (once).
    void armReceiveNotification();

    // Each sends one frame and waits up to 2000 ms for the link to confirm it.
    // The record's message.
    void sendRecord(const CProxyCommand& record);
    // The message as it is.
    void sendString(const std::string& message);
    // A reply with an object: frameLength covers the header message and the object's bytes, which
    // the command writes after the header.
    void sendObject(std::uint32_t frameLength, const std::string& header, CCmdBase& command);
    // Bytes that end a frame begun elsewhere.
    void sendRaw(const void* data, std::size_t count);

    // The stream, for tests.
    CADXInputStream& getStream() { return *m_stream; }

private:
    void sendHeader(std::uint32_t frameLength);

    // The commands read their frames from the stream (borrowed by them while they live).
    std::unique_ptr<CADXInputStream> m_stream;
    std::unique_ptr<CCommandFactory> m_factory;
};

} // namespace ADX
