#pragma once
// A node of the emulated hardware's expression network: a cached double computed from the values
// of other nodes (its inputs), the nodes that use it (its dependents), its named attributes and
// its named sub-expressions. The network is loaded from one namespace file (CExpressionNamespace);
// IO points and operating items are nodes of it. Evaluation is lazy and incremental: a change
// from outside (update) marks the downstream cone dirty, recomputes only what propagation reaches
// and notifies a node only when its value changed, its dependents before itself.
// Thread: built, resolved and prepared on the emulator's thread; update and getValue on any
// thread under the one re-entrant expression lock (NOTE 1). Owned by the parent's map.
#include "emulator/PFE/CAttribute.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "serialisation/SERI/IComplexType.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PFE {

class CExpressionNamespace;

class CExpression : public SERI::IComplexType {
public:
    using ExpressionMap = std::map<std::string, std::unique_ptr<CExpression>>;
    using AttributeMap = std::map<std::string, std::unique_ptr<CAttribute>>;

    ~CExpression() override;
    CExpression(const CExpression&) = delete;
    CExpression& operator=(const CExpression&) = delete;

    // IComplexType: the maps "Attributes" and "Expressions", whose values the expression factory
    // creates. Node kinds keep their settings in "Attributes" and declare nothing of their own.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The operating items announce themselves here; the base only drops the token reference.
    virtual void initializeItem(SYMI::CConfirmationTokenPtr token);
    // Registers the emulated points of this node and of its sub-expressions (name order) in the
    // IO-point registry; false when one could not be registered (traced as an Error).
    virtual bool registerPoints();
    // The name of the point that a cloned point clones; empty for every other node.
    virtual std::string getCloneSource() const { return std::string(); }
    // The item id of an operating item; empty for every other node.
    virtual std::string getItemId() const { return std::string(); }
    // Initialises every input (input order), then takes the initial value without reporting a
    // change. A node reached on several paths is initialised once per path; dirty stays set.
    virtual void initialize();
    // True for nodes whose value is set from outside the network.
    virtual bool isInput() const { return false; }
    // Looks up the inputs and attributes of the node kind (addInput, read*); a missing or wrong
    // one is traced as an Error naming the node and fails the namespace's preparation.
    virtual void resolveInputs() = 0;
    // Sets the owning namespace, resolves this node, then every sub-expression.
    virtual void resolve(CExpressionNamespace& owner);
    // Registers this node as a dependent of each input (input order), then every sub-expression.
    virtual void connect();
    // The node's function of its inputs, read with getValue. Called only while dirty, after the
    // mark was cleared: a compute that reads its own node gets the previous value.
    virtual double compute() = 0;
    // Called after the dependents were propagated, when the value changed; under the lock.
    virtual void onValueChanged(double value);
    virtual void propagate();
    // A null node is a programming error (assertion).
    virtual void addDependent(CExpression* node);
    virtual double initialValue() { return compute(); }
    // The factory's type name.
    const char* getName() const override = 0;

    // Recomputes when dirty (under the expression lock); a result that differs from the cached
    // value replaces it and marks the node changed. Not-a-number compares equal to anything, so
    // it never replaces the cached value and a cached not-a-number is never replaced.
    double getValue();
    // The cached value, without recomputation and without the lock.
    double getLastValue() const { return m_value.load(std::memory_order_relaxed); }
    // The entry of every change from outside: under the expression lock, marks this node and
    // everything downstream dirty, propagates, and clears the marks of the same nodes.
    void update();
    // Each visits every downstream node once, however many paths lead there.
    void markDirty();
    void clearDirty();

    // The sub-expression of that name; null (traced as an Error naming this node, and the
    // preparation fails) when there is none.
    CExpression* getExpression(const std::string& name);
    // The attribute of that name; null (traced likewise) when there is none.
    const CAttribute* getAttribute(const std::string& name);
    // The top-level node of that name in the owning namespace; null (traced by the namespace)
    // when there is none. Calling it before resolve is a programming error (assertion).
    CExpression* findReferencedExpression(const std::string& name);

    // Names this node and, with dotted paths, every sub-expression.
    void setFullName(const std::string& name);
    const std::string& getFullName() const { return m_name; }
    // "PFE\Expressions\" and the full name: the value store's key of this node.
    std::string getRegistryPath() const;
    // Writes the current value to the value store as the value "Value" of the node's key.
    void saveValue();
    // Replaces value with the stored one, when one of the right form is stored.
    void restoreValue(double& value);

    // The attribute's value; false when it is missing or of another type (traced, and the
    // preparation fails). Float as by atof, UnsignedInteger as by atoi taken as unsigned 32-bit,
    // a string from String, Text or Reference.
    bool readFloat(const std::string& name, double& value);
    bool readUnsigned(const std::string& name, std::uint32_t& value);
    bool readString(const std::string& name, std::string& value);
    // True once the node was resolved in a namespace that did not refuse it: only then may a tick
    // compute it.
    bool isUsable() const;
    // Traces "<full name>: <text>" as an Error and fails the preparation of the namespace.
    void reportError(const std::string& text);

    // True while the value must be recomputed at the next getValue; read under the lock.
    bool isDirty() const { return m_dirty; }
    const ExpressionMap& getSubExpressions() const { return m_expressions; }
    const std::vector<CExpression*>& getInputs() const { return m_inputs; }
    const std::vector<CExpression*>& getDependents() const { return m_dependents; }
    CExpressionNamespace* getOwningNamespace() const { return m_owningNamespace; }

protected:
    CExpression() = default;

    // The sub-expression of that name, appended to the inputs; null when it is missing (traced).
    CExpression* addInput(const std::string& name);
    // Appends a node found otherwise (a reference) to the inputs.
    void addInputNode(CExpression* node);

private:
    // Sets the mark of this node and of everything downstream, each node once in the pass.
    void setDirtyPass(std::uint64_t pass, bool dirty);

    std::string m_name;
    bool m_dirty = true;
    bool m_changed = false;
    CExpressionNamespace* m_owningNamespace = nullptr;
    std::uint16_t m_objectId = 1;
    // Written under the lock, read without it by the machine's threads.
    std::atomic<double> m_value{0.0};
    // The last markDirty or clearDirty pass that visited this node.
    std::uint64_t m_visitedPass = 0;
    AttributeMap m_attributes;
    std::vector<CExpression*> m_dependents;
    std::vector<CExpression*> m_inputs;
    ExpressionMap m_expressions;
};

} // namespace PFE

// NOTE 1: lock order of the emulator. Every change of the network runs under one re-entrant
// expression lock (ExpressionLock.h). The order is: channel mutex -> expression lock -> framework
// thread queues. The synchronous tick receivers (monoflop, rotor) update the network while the
// tick channel's mutex is held, so code under the expression lock takes no channel mutex: the item
// messages of output items are sent after the lock is released, by the outermost guard of the
// updating thread. The callbacks that run under the lock (a digital input's onInterrupt, the
// machine position's onPositionReached) may read and write points again on their thread (the lock
// is re-entrant) and post events to framework threads; they must not send messages or wait for
// another thread. A node that begins to need the tick asks for it under the lock: the tick
// demand's lock and the message timers' table lock come after the expression lock.
