/*
 * Builds expression networks as text and runs them on the emulator's thread. The builders nest:
 * attribute feeds node, nodes go into other nodes or into namespaceDocument, and loadNamespace
 * reads the result. startEmulator comes first, since loading and dropping need its thread.
 */
#include "fuzz/common/FuzzNamespace.h"

#include "emulator/PFE/CInputExpression.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <cstdint>

namespace kvdfuzz {

std::string attribute(const std::string& name, const std::string& type, const std::string& value)
{
    // The parts go in unescaped, so they must already be in the form the reader expects.
    return "<e><Key>" + name + "</Key>\r\n<Value v=\"Attribute\">\r\n<Type>" + type + "</Type>\r\n<Value>" + value +
           "</Value>\r\n</Value>\r\n</e>\r\n";
}

std::string node(const std::string& key, const std::string& type, const std::string& attributes,
                 const std::string& expressions)
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"" + type + "\" ID=\"1\">\r\n<Attributes>\r\n" + attributes +
           "</Attributes>\r\n<Expressions>\r\n" + expressions + "</Expressions>\r\n</Value>\r\n</e>\r\n";
}

std::string constant(const std::string& key, const std::string& value)
{
    return node(key, "ConstantExpression", attribute("Value", "Float", value));
}

std::string inputItem(const std::string& key, const std::string& itemId, const std::string& initial)
{
    return node(key, "FloatingInputItem",
                attribute("ItemId", "String", itemId) + attribute("InitialValue", "Float", initial));
}

std::string namespaceDocument(const std::string& entries)
{
    return "<root>\r\n<ExpressionNamespace ID=\"1\">\r\n<Expressions>\r\n" + entries +
           "</Expressions>\r\n</ExpressionNamespace>\r\n</root>\r\n";
}

FwThread* startEmulator()
{
    // The static runs this set-up once, in this order: the registry and the thread follow the
    // framework's start, and held messages are released last.
    static FwThread* const thread = [] {
        installEnvironment();
        installMachineRoot();
        registerMachineClasses();
        startFramework();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        FwThread* emulator = makeWorkingThread("PFE");
        runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); });
        return emulator;
    }();
    return thread;
}

std::unique_ptr<PFE::CExpressionNamespace> loadNamespace(FwThread* thread, const std::string& document)
{
    std::unique_ptr<PFE::CExpressionNamespace> expressions;
    // The work captures locals by reference and its result is returned right below, so this relies
    // on runOn waiting until it is done.
    runOn(thread, [&] {
        expressions = std::make_unique<PFE::CExpressionNamespace>();
        PFE::CExpressionNamespace::ReaderPtr reader(
            new SERI::CStringBufferReader(document.data(), static_cast<std::int32_t>(document.size())));
        // prepare runs only on a network that loaded.
        if (!expressions->load(reader, "fuzz") || !expressions->prepare()) {
            expressions.reset();
        }
    });
    return expressions;
}

void dropNamespace(FwThread* thread, std::unique_ptr<PFE::CExpressionNamespace>& expressions)
{
    // Work still waiting on the thread may use the nodes, so it has to run before they go.
    settle(thread);
    runOn(thread, [&] { expressions.reset(); });
}

bool setInput(const PFE::CExpression& node, const std::string& name, double value)
{
    // Looks only at direct sub-expressions. One of the right name that is no input also answers
    // false.
    const auto& inputs = node.getSubExpressions();
    const auto found = inputs.find(name);
    if (found == inputs.end()) {
        return false;
    }
    auto* input = dynamic_cast<PFE::CInputExpression*>(found->second.get());
    if (input == nullptr) {
        return false;
    }
    input->setInputValue(value);
    return true;
}

} // namespace kvdfuzz
