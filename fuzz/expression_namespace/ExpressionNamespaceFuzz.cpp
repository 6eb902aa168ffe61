// Fuzz target: the emulator's expression namespace, a file that the emulator reads from the
// machine root. The input is a namespace document in the XMLENV form; it is loaded and prepared on
// the emulator's framework thread with an IO-point registry installed, as the emulator does. A
// network that prepares is then evaluated: every top-level node is read, every input node is set
// to a few values (0, 1, a fraction, a large and a negative value), the emulated input points are
// read, and the tick and the save message reach the nodes that take them; the nodes of a refused
// network get a tick too. Refused files must only be traced; the assertion handler must never be
// reached.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

FwThread* g_thread = nullptr;

void readPoints()
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    for (std::string name = registry->getFirstIOPointName(); !name.empty(); name = registry->getNextIOPointName()) {
        IOPI::IIOPoint* point = registry->getIOPoint(name);
        std::int32_t value = 0;
        if (IOPI::IDigitalInput* digital = IOPI::IDigitalInput::fromIOPoint(point)) {
            digital->read(value);
        } else if (IOPI::IAnalogInput* analog = IOPI::IAnalogInput::fromIOPoint(point)) {
            analog->read(value, 1);
        }
    }
}

void evaluate(PFE::CExpressionNamespace& expressions)
{
    for (const auto& [name, expression] : expressions.getExpressions()) {
        expression->getValue();
    }
    for (double value : {1.0, 0.0, 0.26, 4.0e9, -1.5}) {
        for (const auto& [name, expression] : expressions.getExpressions()) {
            if (auto* input = dynamic_cast<PFE::CInputExpression*>(expression.get())) {
                input->setInputValue(value);
            }
        }
        readPoints();
        PFE::CMsgPFETick::CMsgPFETickSender().send();
    }
    PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender().send();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    g_thread = kvdfuzz::makeWorkingThread("PFE");
    kvdfuzz::runOn(g_thread, [] { MSGI::IMsgChannel::releaseHeldMessages(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<PFE::CExpressionNamespace> expressions;
    kvdfuzz::runOn(g_thread, [&] {
        expressions = std::make_unique<PFE::CExpressionNamespace>();
        PFE::CExpressionNamespace::ReaderPtr reader(
            new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
        if (expressions->load(reader, "fuzz") && expressions->prepare()) {
            evaluate(*expressions);
        } else {
            // The emulator ticks on, whatever became of the network.
            PFE::CMsgPFETick::CMsgPFETickSender().send();
        }
    });
    // The nodes handle the save message on their thread; then they go, on it too.
    kvdfuzz::settle(g_thread);
    kvdfuzz::runOn(g_thread, [&] { expressions.reset(); });
    return 0;
}
