#pragma once
// Decides whether an element of the tree repeats once more: by counting in a parameter, by
// comparing a running value with a target, by watching an operand or a trigger parameter, or by
// switching between two other conditions. The counters live in parameters, reached through
// control links, so two conditions on one counter count together. Conditions are built in code
// and never stored; they keep their own 16-bit count and are shared through RepeatConditionPtr.
// Thread: the processor's (no locks).
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace USP {

class IRepeatCondition {
public:
    virtual ~IRepeatCondition();

    // The latch the processor sets when it found the condition fulfilled.
    virtual bool getFinished() const { return m_finished; }
    // The verdict.
    virtual bool isFulfilled() = 0;
    // Whether the element runs its last repetition: for a counted condition its limit is above 0
    // and its counter 1, which is its verdict.
    virtual bool isLastRepetition() { return isFulfilled(); }
    // Whether the condition would be fulfilled after a further step of that size; false unless
    // the class compares a running value.
    virtual bool isFulfilledAfter(double step);
    virtual void reset() = 0;
    virtual void setFinished(bool finished) { m_finished = finished; }
    // Writes a dump line at level Info, or nothing.
    virtual void trace() = 0;
    // One repetition step; true when it stepped.
    virtual bool update() = 0;

    // The intrusive count of RepeatConditionPtr (one thread, no lock). A count that would wrap,
    // and a release without a reference, stop the program; the last release deletes.
    void addRef();
    void release();
    std::uint16_t getRefCount() const { return m_refCount; }

    // The creator's name for the condition; never null.
    const char* getConditionName() const { return m_name; }

protected:
    // The name is not copied: it must outlive the condition (a literal).
    explicit IRepeatCondition(const char* name);
    IRepeatCondition(const IRepeatCondition&) = delete;
    IRepeatCondition& operator=(const IRepeatCondition&) = delete;

    // The operand when it is a control link (machine links included), else an empty pointer.
    static OperandPtr keepLink(const OperandPtr& operand);
    // A kept link that carries a parameter: a link without one counts as no link (see NOTE 1 in
    // the .cpp).
    static bool isUsable(const OperandPtr& link);
    // The linked parameter's value (TEMP with fall-through); 0 or false when it holds none.
    static std::int32_t readLong(const OperandPtr& link);
    static bool readBool(const OperandPtr& link);
    // Whether the linked parameter holds a value (TEMP with fall-through).
    static bool hasValue(const OperandPtr& link);
    // A new TEMP value of the type for the linked parameter.
    static void writeLong(const OperandPtr& link, std::int32_t value);
    static void writeBool(const OperandPtr& link, bool value);
    // The dump of the observed and the triggered condition: the class name and the verdict.
    void traceVerdict(const char* className);

private:
    bool m_finished = false;
    std::uint16_t m_refCount = 0;
    const char* m_name;
};

} // namespace USP
