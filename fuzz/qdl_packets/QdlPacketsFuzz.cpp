// Fuzz target: the packet link to an external application (QDL::CQDLUART) with the interpreter
// and its handlers (CMP, SP), as the manager builds them, on a line whose far end is the fuzzer.
// The input is a series of chunks, each a head byte and its bytes: the head's low four bits are
// the ticks of 10 ms of machine time that pass after the chunk (the link's timers: pings, the
// 2 s package bound, the 3.5 s silence), its high four bits n give 4 n + 1 bytes that the peer
// sends (fewer at the input's end). Between the chunks the link's thread handles everything. At
// the input's end machine time moves on by 6 s, so that every package under way is dropped, every
// pending write is answered and the link falls back to waiting for its peer.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "framework/statecharts/FwThread.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/QDL/CQDLInterpreter.h"
#include "host_link/QDL/CQDLUART.h"
#include "host_link/QDL/testsupport/PeerFedUart.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The line: reads complete once the fuzzer has fed enough bytes, writes complete at once and go
// nowhere.
using FuzzUart = qdltest::PeerFedUart;

// A store that takes change requests of some parameters and announces them, so that writes of the
// input succeed as well as fail.
class FuzzParamStore : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    FuzzParamStore()
    {
        for (std::uint16_t id : {1, 2, 104, 136, 145, 475, 588}) registerParameter(id, true);
    }
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override { send(message->getParameter()); }
};

// Made once and kept for the process's life, as the machine keeps them.
FwThread* g_thread = nullptr;
FuzzUart* g_uart = nullptr;
FuzzParamStore* g_store = nullptr;
QDL::CQDLInterpreter* g_interpreter = nullptr;
QDL::CQDLUART* g_link = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    const std::string root = kvdfuzz::installMachineRoot();
    std::ofstream(root + "/V/a.xml") << "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>"
                                        "<Element TYPE=\"CCmdWait\"><TimeoutMs>20 </TimeoutMs></Element>"
                                        "</Commands></CCmdComposite></root>";
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdWait::registerClass();
    kvdfuzz::startFramework();
    if (IOPI::IIOPointMGR::getInstance() == nullptr) {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    }
    g_uart = new FuzzUart;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartPS2", g_uart);
    g_thread = kvdfuzz::makeWorkingThread("QDL");
    kvdfuzz::runOn(g_thread, [] {
        g_store = new FuzzParamStore;
        g_interpreter = new QDL::CQDLInterpreter;
        g_link = new QDL::CQDLUART("uartPS2", g_thread);
        g_link->openDevice();
        g_link->startBehavior();
        g_link->start();
    });
    kvdfuzz::settle(g_thread);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t head = data[at++];
        const std::size_t count = std::min<std::size_t>((head >> 4) * 4u + 1u, size - at);
        g_uart->feed(reinterpret_cast<const char*>(data + at), count);
        at += count;
        kvdfuzz::settle(g_thread);
        kvdfuzz::tick(head & 0x0F);
        kvdfuzz::settle(g_thread);
    }
    kvdfuzz::tick(600);
    kvdfuzz::settle(g_thread);
    return 0;
}
