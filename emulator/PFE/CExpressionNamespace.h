#pragma once
// The emulated hardware's expression network as one serialised object ("ExpressionNamespace",
// object id 1): the top-level nodes by name. It is loaded from one namespace file below the
// machine root, prepared once (named, resolved, connected, checked for cycles, initialised, its
// points registered) and then lives until the emulator ends. A file that cannot be read, whose
// nodes cannot be resolved, or whose initialisation would take too long (NOTE 1) is refused with
// Error traces; it never stops the process.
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
    // The most initialise calls that prepare makes (NOTE 1).
    static constexpr std::uint64_t kMaxInitialisationPaths = 4000000;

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
    // Names, resolves and connects every node, refuses a network in which two top-level output
    // items have the same item id, whose input relation has a cycle or that is initialised on
    // more than kMaxInitialisationPaths paths, initialises every node reachable through inputs
    // and registers the points (cloned points last). False, with Error traces naming the nodes
    // or the namespace, when a pass failed; the network must then not be used.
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
    // The number of initialise calls that preparing the network makes, one per path from a
    // top-level node down its inputs, counted by prepare (0 before); a network over the bound
    // shows kMaxInitialisationPaths + 1.
    std::uint64_t getInitialisationPaths() const { return m_initialisationPaths; }
    const CExpression::ExpressionMap& getExpressions() const { return m_expressions; }
    // What the namespace was read from: the file's machine path, or what load was given.
    const std::string& getSource() const { return m_source; }

private:
    // False when a top-level output item has the item id of one before it in name order; each
    // such item is reported (Error trace naming it and the id) and the preparation fails.
    bool checkItemIds();
    // False, traced, when a node is (through others) an input of itself, or when the network is
    // initialised on more paths than the bound; counts the paths on the way.
    bool checkInputRelation();

    std::uint16_t m_objectId = 1;
    bool m_failed = false;
    std::uint64_t m_initialisationPaths = 0;
    // What the namespace was read from, for the traces.
    std::string m_source;
    CExpression::ExpressionMap m_expressions;
};

} // namespace PFE

// NOTE 1: initialising a prepared network visits every node once per path from a top-level node
// down its inputs, as the machine does: a node that stands on several paths takes its initial
// value several times. On chained diamonds (two nodes that share one input, both inputs of the
// next) the paths double with every diamond, so a hostile file of a few kilobytes would keep
// prepare busy for ever. prepare counts the paths first, saturating, in one walk over the acyclic
// input relation, and refuses a network with more than kMaxInitialisationPaths. A real network is
// far below: the points hang on short trees of nodes and share a few references, so the count is
// a small multiple of the node count (the machine's namespace in the factory data, 180 top-level
// nodes: under a thousand), while four million calls prepare in well under a second. The tests
// prepare chains of diamonds of a few million paths.
