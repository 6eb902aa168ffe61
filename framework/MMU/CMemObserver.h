#pragma once
// A base class that counts live objects per class, for debugging: every instance is recorded
// when constructed and marked when destroyed; getClassCounts recounts by run-time class name
// and keeps a peak per class. Thread: any; both maps are under one mutex.
#include <cstdint>
#include <map>
#include <string>

namespace MMU {

class CMemObserver {
public:
    struct Counts {
        std::uint16_t current = 0;
        std::uint16_t peak = 0;
    };
    using ClassCounts = std::map<std::string, Counts>;

    CMemObserver();
    virtual ~CMemObserver();

    // Recounts the live objects by class; peaks stay from earlier counts.
    static const ClassCounts& getClassCounts();

protected:
    CMemObserver(const CMemObserver&);
    CMemObserver& operator=(const CMemObserver&) { return *this; }

private:
    static void markAlive(const CMemObserver* object);
    static void markDead(const CMemObserver* object);
};

} // namespace MMU
