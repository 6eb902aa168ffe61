#pragma once
// An ordered list of processor commands, as the processor compiles them and the command suppliers
// keep their histories. Copying a list clones every command, so that the copy can be changed
// without touching the commands of the original. Thread: the sewing controller's.
#include "stitch_processor/USP/commands/CCommand.h"

#include <cstddef>
#include <vector>

namespace USP {

class CCommandList {
public:
    using const_iterator = std::vector<RcCommandPtr>::const_iterator;

    CCommandList() = default;
    CCommandList(const CCommandList& other);
    CCommandList& operator=(const CCommandList& other);
    CCommandList(CCommandList&&) noexcept = default;
    CCommandList& operator=(CCommandList&&) noexcept = default;

    // The very command, shared with the caller (null entries are kept as they come).
    void append(const RcCommandPtr& command) { myCommands.push_back(command); }
    // The very command, put before the first (the command histories keep their newest first).
    void prepend(const RcCommandPtr& command) { myCommands.insert(myCommands.begin(), command); }
    // Nothing on an empty list.
    void removeFront()
    {
        if (!empty()) {
            myCommands.erase(myCommands.begin());
        }
    }
    void removeBack()
    {
        if (!empty()) {
            myCommands.pop_back();
        }
    }
    void clear() { myCommands.clear(); }
    bool empty() const { return myCommands.empty(); }
    std::size_t size() const { return myCommands.size(); }
    // Empty pointers when the list is empty; an index beyond the end answers empty too.
    RcCommandPtr front() const { return empty() ? RcCommandPtr() : myCommands.front(); }
    RcCommandPtr back() const { return empty() ? RcCommandPtr() : myCommands.back(); }
    RcCommandPtr at(std::size_t index) const { return index < size() ? myCommands[index] : RcCommandPtr(); }
    const_iterator begin() const { return myCommands.begin(); }
    const_iterator end() const { return myCommands.end(); }

private:
    std::vector<RcCommandPtr> myCommands;
};

} // namespace USP
