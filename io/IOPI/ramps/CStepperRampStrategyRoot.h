#pragma once
// The top of a tree of ramp strategies: a node with children that loads itself from a strategy
// file of the internal drive and checks the whole tree before anyone calculates with it. Users
// pick named strategies out of it with find; they stay alive with the users' references after
// the root is released. Thread: the loading one; afterwards see IStepperRampStrategy.
// Owned through MMU::CRcPtr by whoever loads it.
#include "io/IOPI/ramps/CStepperRampStrategyWithChildren.h"

#include <span>
#include <string>

namespace IOPI {

class CStepperRampStrategyRoot : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyRoot";
    // The folder of the strategy files.
    static constexpr const char* kFolder = "V:";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    // A class that a strategy file may hold: its type name and its entry with the global factory.
    struct TreeClass {
        const char* typeName;
        void (*registerClass)();
    };
    // The root and every concrete node class, in the order of the start-up's registrations.
    static std::span<const TreeClass> treeClasses();
    // Enters the classes of treeClasses in their order, once per process however often it is
    // called: for programs that read strategy files without the start-up's registrations (tests,
    // benchmarks).
    static void registerTreeClasses();

    const char* getName() const override { return kTypeName; }

    // Removes all children, then reads the file of that name in the folder "V:" (XMLENV for a
    // name ending in "xml", the name-value form for "txt", else binary) into this root and
    // checks the tree. A file of the factory data set that fails is replaced by its factory copy
    // (kept aside as "<name>.damaged") and read again. False when the file cannot be read, does
    // not hold a root of valid strategies, or fails checkTree: the root then has no children, and
    // an Error trace names the file and the reason (the lines before it tell the details).
    bool load(const std::string& fileName);
    // The tree check (see CStepperRampTreeCheck) of this root as it was read. A tree that fails
    // it is traced at level Error, unbound and emptied. An owner that reads a root as part of
    // its own configuration calls it once the reading is done.
    bool checkTree();

private:
    // Reads the file into this root; null when that went well, else what went wrong.
    const char* read(const std::string& fileName);
    // Empties the root, reads the file and checks the tree; null when all went well.
    const char* readAndCheck(const std::string& fileName);
    // After a failed read: lets go of what was read.
    void discard();
};

} // namespace IOPI
