#pragma once
// The emulated hardware's expression network as one serialised object ("ExpressionNamespace",
// object id 1): the top-level nodes by name. It is loaded from one namespace file below the
// machine root, prepared once (named, resolved, connected, checked for cycles, initialised, its
// points registered) and then lives until the emulator ends. A file that cannot be read, or whose
// nodes cannot be resolved, is refused with Error traces; it never stops the process.
// Thread: loaded and prepared on the emulator's thread; initializeItems on the emulator
// listener's; lookups while resolving only. Owned by the emulator.
#include "emulator/PFE/CExpression.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace PFE {

class CExpressionNamespace : public SERI::IComplexType {
public:
    using ReaderPtr = MMU::CGenericRcPtr<BTI::ITypedReader>;

    CExpressionNamespace() = default;
    ~CExpressionNamespace() override;
    CExpressionNamespace(const CExpressionNamespace&) = delete;
    CExpressionNamespace& operator=(const CExpressionNamespace&) = delete;

    const char* getName() const override { return "ExpressionNamespace"; }
    // The map "Expressions", whose values the expression factory creates.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Reads the namespace from the file in the folder (the form chosen by the file name's
    // extension); false, with an Error trace, when the file cannot be opened or read.
    bool load(const std::string& fileName, const std::string& folder);
    // The same from a reader (an XMLENV document); what names the input in the traces.
    bool load(const ReaderPtr& reader, const std::string& what);
    // Names, resolves and connects every node, refuses a network whose input relation has a
    // cycle, initialises every node reachable through inputs and registers the points (cloned
    // points last). False, with Error traces naming the nodes, when a pass failed; the network
    // must then not be used.
    bool prepare();
    // Lets the operating items announce themselves: each top-level output item (name order),
    // followed by the top-level input items of its item id. Each gets a reference to the token.
    void initializeItems(SYMI::CConfirmationTokenPtr token);
    // The top-level node of that name; null, with an Error trace naming the node that asked
    // (from), when there is none or it is a cloned point.
    CExpression* findExpression(const std::string& name, const std::string& from = std::string());

    // A node could not be resolved: the preparation fails.
    void reportFailure() { m_failed = true; }
    bool hasFailed() const { return m_failed; }
    const CExpression::ExpressionMap& getExpressions() const { return m_expressions; }

private:
    // False, traced, when a node is (through others) an input of itself.
    bool checkForCycles();

    std::uint16_t m_objectId = 1;
    bool m_failed = false;
    CExpression::ExpressionMap m_expressions;
};

} // namespace PFE
