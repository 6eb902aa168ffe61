// Fuzz target: the data-exchange frames of port 4 (CADXInputStream, CCommandFactory and the body
// readers of every command it makes), on the in-process link. The input's first byte chooses the
// reader: even, the factory makes the command of each frame, as the host service does, and lets go
// of it again (the commands that change the storage devices are not executed; those that only reach
// the machine's messages through the bus client, ChangeParameter and ParameterRequest, are
// executed and answered on the bus client's thread, as the host service does; those that read a
// device's catalog, LoadFile, LoadObject, LoadIcon and RenameFile, and the storing ones, StoreFile,
// StoreFolder and StoreObject, which also take the bytes after their body, are executed against a
// device whose files read as the input's bytes, AdxLoadDevice.h); odd, each
// frame is read with the stream's typed and raw reads in turn, with steps back, to its end. The
// rest of the input is one message of the PC: any bytes, leading bytes before the signature,
// frames cut or padded, lengths beyond the frame. Nothing read may end the process, and the stream
// must open the next frame as usual afterwards.
#include "framework/BTI/CByteArray.h"
#include "fuzz/adx_frames/AdxLoadDevice.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CADXMsgBusClient.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCommandFactory.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class NoReceiver : public ADX::IDataReceivedCB {
public:
    void onDataReceived() override {}
};

NoReceiver g_receiver;
SPDS::CInProcessProtokollMGR* g_link = nullptr;
ADX::CADXInputStream* g_stream = nullptr;
ADX::CCommandFactory* g_factory = nullptr;
SPDS::CInProcessPort* g_port = nullptr;
FwThread* g_busThread = nullptr;
ADX::CADXMsgBusClient* g_busClient = nullptr;
adxloadfuzz::CLoadFuzzDevices* g_devices = nullptr;

// The commands whose execution stays within the bus client: run as the host service runs them.
// The commands that store on a device and read the frame's bytes after their body.
bool isStoringCommand(const ADX::CCmdBase& command)
{
    return std::strcmp(command.getName(), "StoreFile") == 0 || std::strcmp(command.getName(), "StoreFolder") == 0 ||
           std::strcmp(command.getName(), "StoreObject") == 0;
}

void executeCommand(ADX::CCmdBase* command, const std::uint8_t* data, std::size_t size)
{
    if (command == nullptr) {
        return;
    }
    const char* name = command->getName();
    if (std::strcmp(name, "ChangeParameter") == 0 || std::strcmp(name, "ParameterRequest") == 0) {
        kvdfuzz::runOn(g_busThread, [command] {
            command->execute();
            command->getReply();
        });
    }
    if (adxloadfuzz::CLoadFuzzDevices::isLoadCommand(*command) || isStoringCommand(*command)) {
        g_devices->run(*command, data, size);
    }
    ADX::CCmdBase::release(command);
}

// Reads the current frame with every kind of read in turn until it ends.
void readTyped(ADX::CADXInputStream& stream)
{
    for (int round = 0; round < 4096 && stream.hasMoreData(); ++round) {
        std::uint16_t u16 = 0;
        std::uint32_t u32 = 0;
        std::int16_t s16 = 0;
        std::int32_t s32 = 0;
        float f = 0;
        double d = 0;
        bool b = false;
        char c = 0;
        unsigned char uc = 0;
        std::string text;
        BTI::CByteArray bytes;
        char block[300];
        switch (round % 13) {
        // clang-format off
        case 0: stream.readUShort(u16); break;
        case 1: stream.readULong(u32); break;
        case 2: stream.readShort(s16); break;
        case 3: stream.readLong(s32); break;
        case 4: stream.readFloat(f); break;
        case 5: stream.readDouble(d); break;
        case 6: stream.readBool(b); break;
        case 7: stream.readString(text); break;
        case 8: stream.readByteArray(bytes); break;
        case 9: stream.readChar(c); stream.readUChar(uc); break;
        case 10: stream.setCurrentPos(stream.getCurrentPos() - 7); stream.readBlock(block, 5); break;
        case 11: stream.readBlock(block, static_cast<std::int32_t>(sizeof block)); break;
        default: stream.setCurrentPos(stream.getCurrentPos() + 3); break;
            // clang-format on
        }
    }
}

// A frame that opens as usual after the input: the stream is still in order.
void checkNextFrame()
{
    static const std::string kFrame("\xAA\x77\x23\x55\x02\x00\x00\x00ok", 10);
    g_port->pushReceived(kFrame);
    char text[2] = {};
    if (!g_stream->readNextMessage() || g_stream->readBlock(text, 2) != 2 || text[0] != 'o' || text[1] != 'k') {
        std::fprintf(stderr, "kvd-fuzz: the frame after the input does not read\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::startFramework();
    g_link = new SPDS::CInProcessProtokollMGR;
    g_stream = new ADX::CADXInputStream(&g_receiver, g_link);
    g_busThread = kvdfuzz::makeWorkingThread("ADX");
    kvdfuzz::runOn(g_busThread, [] { g_busClient = new ADX::CADXMsgBusClient(g_busThread); });
    g_factory = new ADX::CCommandFactory(g_busClient);
    g_devices = new adxloadfuzz::CLoadFuzzDevices;
    g_port = g_link->findPort(ADX::CADXInputStream::kPortType);
    if (g_port == nullptr) {
        std::fprintf(stderr, "kvd-fuzz: port 4 does not open\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool typed = (data[0] & 1) != 0;
    g_port->pushReceived(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (g_stream->readNextMessage()) {
        if (typed) {
            readTyped(*g_stream);
        } else {
            executeCommand(g_factory->createCommand(*g_stream, g_stream->getMessageSize()), data, size);
        }
    }
    checkNextFrame();
    g_port->takeSentMessages();
    return 0;
}
