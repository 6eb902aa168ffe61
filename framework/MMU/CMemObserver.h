#pragma once
// A base class that counts live objects per class, for debugging: every instance is recorded
// when constructed and marked when destroyed; getClassCounts recounts by run-time class name
// and keeps a peak per class. Thread: any; both maps are under one re-entrant mutex.
// A class whose objects come and go on other threads while someone counts names itself to the
// constructor (CMemObserver(typeid(Derived))): the run-time type of an object that is being
// built or destroyed is no value another thread may read.
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>

namespace BTI {
class CMutex;
}

namespace MMU {

class CMemObserver {
public:
    struct Counts {
        std::uint16_t current = 0;
        std::uint16_t peak = 0;
    };
    // Readable run-time class name -> counts, in name order.
    using ClassCounts = std::map<std::string, Counts>;

    // Counted under its run-time class, read from the object when counting.
    CMemObserver();
    // Counted under the class given, which the object's run-time type is never read for.
    explicit CMemObserver(const std::type_info& type);
    virtual ~CMemObserver();

    // Recounts the live objects by class and drops the entries of destroyed objects; peaks stay
    // from earlier counts, so an object destroyed between two counts is never counted. The map
    // is read without the lock: hold registryMutex() while reading it where objects may come and
    // go on other threads.
    static const ClassCounts& getClassCounts();
    // The registry's mutex, re-entrant, so getClassCounts may be called while holding it.
    static BTI::CMutex& registryMutex();

protected:
    // A copy is counted under the class of the original.
    CMemObserver(const CMemObserver& original);
    CMemObserver& operator=(const CMemObserver&) { return *this; }

private:
    static void markAlive(const CMemObserver* object, const std::type_info* type);
    static void markDead(const CMemObserver* object);
};

} // namespace MMU
