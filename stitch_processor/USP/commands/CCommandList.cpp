/*
 * Copies a command list entry by entry, null entries included: the constructor starts empty and
 * uses the assignment, which swaps its finished clones in at the end.
 */
#include "stitch_processor/USP/commands/CCommandList.h"

namespace USP {

CCommandList::CCommandList(const CCommandList& other)
{
    *this = other;
}

CCommandList& CCommandList::operator=(const CCommandList& other)
{
    if (&other == this) {
        return *this;
    }
    std::vector<RcCommandPtr> copies;
    copies.reserve(other.size());
    for (const RcCommandPtr& command : other) {
        copies.push_back(command.isNull() ? RcCommandPtr() : CCommand::clone(command.get()));
    }
    myCommands.swap(copies);
    return *this;
}

} // namespace USP
