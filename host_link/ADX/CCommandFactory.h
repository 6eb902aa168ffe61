#pragma once
// Turns a received data-exchange frame into its command object: it reads the message's name and
// body length, finds the name in the table of command names (exact, case-sensitive) and makes
// the command, which reads its own body. An unknown name, a name whose command is not part of
// this system yet, or a frame that breaks the format yields no command (Error trace; the rest of
// the message is skipped). Thread: the host service's. One per host service.
#include <cstddef>
#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CADXMsgBusClient;
class CCmdBase;

class CCommandFactory {
public:
    // Every command name the PC may send, in the order the names are compared.
    static constexpr std::size_t kCommandCount = 16;
    static const char* const kCommandNames[kCommandCount];

    // Keeps the bus client (borrowed; may be null when no command that needs it exists) and
    // takes the persistence manager when one is installed.
    explicit CCommandFactory(CADXMsgBusClient* busClient);

    // The command of the current frame (the caller owns it), or null. The reader stands after
    // the frame's length field; frameLength is the frame's length.
    CCmdBase* createCommand(BTI::ITypedReader& reader, std::uint32_t frameLength);

    // The position of the name in kCommandNames, or -1.
    static int findCommand(const std::string& name);

    // For tests: makes the commands of names outside the table (null: none, the default). Set
    // while no factory reads frames.
    using ExtraCommandMaker = CCmdBase* (*)(const std::string& name, BTI::ITypedReader& reader,
                                            std::uint32_t bodyLength);
    static void setExtraCommandMaker(ExtraCommandMaker maker);

private:
    // The command of the table's entry, or null while its class is not part of the system.
    CCmdBase* construct(int index, BTI::ITypedReader& reader, std::uint32_t bodyLength);

    CADXMsgBusClient* m_busClient;
    PLAI::IPersistenceMGR* m_persistence;
};

} // namespace ADX
