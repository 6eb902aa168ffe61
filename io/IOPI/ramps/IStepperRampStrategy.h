#pragma once
// A stepper ramp strategy: one node of a tree of strategies read from a file, which turns a move
// of a number of steps within a time budget into single step times, pauses, direction changes
// and coil-current settings. With a callback, calculate drives the callback; without one it only
// accounts, lowering the steps and the time left exactly as the driven run would.
// Nodes are shared through MMU::CRcPtr and count their own references; the last release deletes
// one. Thread: read on one thread; afterwards the tree is used read-only, and any number of
// threads may calculate with it at once (its caches always take the same values).
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace IOPI {

class CStepperRampTreeCheck;

class IStepperRampStrategy : public SERI::IComplexType, public MMU::CRefCounted {
public:
    // What a strategy drives: a stepper, a recorder, a timing calculator. Blocks bracket the
    // steps: beginRepeat (n) ... endRepeat executes the steps in between n times. Strategies
    // bracket through beginNested and endNested, so that only the outermost bracket reaches the
    // implementation. Owned by the caller of calculate and never shared between runs.
    class IStepperRampCB {
    public:
        virtual ~IStepperRampCB() = default;

        // Closes the current block.
        virtual void endRepeat() {}
        // A pause after the last step, in microseconds.
        virtual void addTime(std::int32_t /*timeUs*/) {}
        // Inverts the direction of the following steps. A callback that cannot change direction
        // keeps this default, which is a fatal error.
        virtual void toggleDirection();
        // Opens a block whose steps are executed count times.
        virtual void beginRepeat(int /*count*/) {}
        // Stores a coil-current table in a slot; the table lives in the strategy node, which the
        // caller holds for as long as it uses the table.
        virtual void setCurrentTable(const std::vector<std::uint32_t>& /*table*/, std::uint16_t /*slot*/,
                                     IStepperRampStrategy* /*strategy*/)
        {
        }
        // One step of that many microseconds.
        virtual void addStep(std::uint16_t /*stepTimeUs*/) {}
        // Selects the current table of the following steps.
        virtual void useCurrentTable(std::uint16_t /*slot*/) {}
        // Fixes the table position of the next step.
        virtual void useCurrentTableItemIndex(const std::uint32_t& /*index*/) {}
        // The step size of the following steps: 1 full, 2 half, 4 quarter, 8 eighth step.
        virtual void setStepDivisor(std::uint16_t /*divisor*/) {}

        // Opens a bracket: beginRepeat (count) when no bracket is open.
        void beginNested(int count);
        // Closes a bracket: endRepeat when it was the outermost. Closing more brackets than were
        // opened is a fatal error.
        void endNested();

    protected:
        IStepperRampCB() = default;
        IStepperRampCB(const IStepperRampCB&) = default;
        IStepperRampCB& operator=(const IStepperRampCB&) = default;

    private:
        int m_nesting = 0;
    };

    IStepperRampStrategy(const IStepperRampStrategy&) = delete;
    IStepperRampStrategy& operator=(const IStepperRampStrategy&) = delete;

    // SERI::IComplexType. Reading sets the reading flag, reads the attributes, checks what the
    // node derives from them and then binds the names below the node against the node itself
    // (resolve). A node whose values cannot be used is traced at level Error and fails the stream
    // with a format error; a node whose reading failed binds nothing (see NOTE 1 in the .cpp).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Clears the reading flag and writes the attributes.
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    // Declares "StrategyName"; each kind declares its own attributes after it.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // steps: the signed number of steps still to make; forward steps lower it, backward steps
    // raise it. timeUs: the time budget left in microseconds; every step time and pause lowers
    // it, so it goes negative when the budget is overrun. Both stay within 32 bits: a result
    // beyond them is held at the limit. callback may be null: then only the two values change.
    virtual void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) = 0;
    // The steps the node takes from a move when it runs among siblings (a calculated ramp: 1,
    // it takes whatever the siblings leave).
    virtual std::int32_t getSteps() = 0;
    // Binds the names of this node and of the nodes below it to nodes found with root's find.
    // A name bound once stays bound. The default binds nothing.
    virtual void resolve(IStepperRampStrategy* root);
    // This node when its name is name, else empty; nodes with children then ask each child in
    // order and answer the first hit.
    virtual MMU::CRcPtr<IStepperRampStrategy> find(const std::string& name);

    // Hands every node that a calculation of this node may run (children and bound names) to
    // the check's visit and reports what is missing to it; answers the most node calculations
    // that one calculation of this node makes (see CStepperRampTreeCheck). The default: a node
    // that runs no other.
    virtual std::uint64_t checkLinks(CStepperRampTreeCheck& check);
    // Lets go of every node bound by name in this node and below it, so that a refused tree
    // whose names close a circle is deleted with its last outside reference. The default binds
    // nothing.
    virtual void unbind();

    // "StrategyName": the needle-position axis compares it to tell whether its timing table must
    // be built again.
    const std::string& getStrategyName() const { return m_name; }

protected:
    IStepperRampStrategy() = default;
    ~IStepperRampStrategy() override = default;

    // True from the start of a read on (until the node is written).
    bool isReading() const { return m_reading; }
    // Called after the attributes were read: builds what the node derives from them. False, with
    // the reason in problem, when the values cannot be used. The default accepts.
    virtual bool finishReading(std::string& problem);

private:
    bool m_reading = false;
    std::string m_name;
    std::uint16_t m_objectId = 1;
};

} // namespace IOPI
