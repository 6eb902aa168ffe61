#pragma once
// The expression network for the targets of the emulated devices: namespace documents in the
// file's own XMLENV form from small builders, the process that runs a network (the environment,
// the machine's classes, the framework, an IO-point registry and the emulator's thread), and the
// load, prepare and delete of a network on that thread, as the emulator does them. The network's
// nodes bind their receivers to the thread that reads the file, so both happen there.
// Thread: driven from the fuzzer's thread.
#include "emulator/PFE/CExpressionNamespace.h"

#include <memory>
#include <string>

class FwThread;

namespace kvdfuzz {

// One "Attributes" entry of the type ("String", "Text", "Float", "UnsignedInteger", ...).
std::string attribute(const std::string& name, const std::string& type, const std::string& value);
// One map entry: a node of the type under the key, with its attributes and sub-expressions.
std::string node(const std::string& key, const std::string& type, const std::string& attributes = std::string(),
                 const std::string& expressions = std::string());
// A constant node of the value (its text form).
std::string constant(const std::string& key, const std::string& value);
// A floating input item of the item id and initial value (its text form); the target sets it.
std::string inputItem(const std::string& key, const std::string& itemId, const std::string& initial = "0");
// The document of a namespace with these top-level entries.
std::string namespaceDocument(const std::string& entries);

// Sets up the process once (environment, machine root, the machine's classes, the framework, an
// IO-point registry) and answers the emulator's working thread, on which held messages are
// released; a second call answers the same thread.
FwThread* startEmulator();

// Reads and prepares the document on the thread; null, the network deleted again on the thread,
// when it is refused.
std::unique_ptr<PFE::CExpressionNamespace> loadNamespace(FwThread* thread, const std::string& document);
// Lets the thread's work run out, then deletes the network on the thread (its points leave the
// registry).
void dropNamespace(FwThread* thread, std::unique_ptr<PFE::CExpressionNamespace>& expressions);

// Sets the input sub-expression of that name of the node; false when it has none.
bool setInput(const PFE::CExpression& node, const std::string& name, double value);

} // namespace kvdfuzz
