#pragma once
// Package-internal: the procedure of the two tracking edit commands. It moves and scales the
// collected actions of a selection by the transformation that takes an old rectangle to a new
// one; each run of consecutive actions is scaled about its own extents, and the steps into and
// out of the run absorb the change (see NOTE 1 in the .cpp). Thread: the sewing controller's.
namespace USP {

class AEditCommand;
class CElementVector;

namespace tracking {

struct Options {
    // (FFX, Y) pairs instead of (X, Y), and none of the rules of "track selection" below.
    bool feed;
    // "track selection": a single action's next sibling takes the opposite move, and a run's next
    // sibling takes post (else -post).
    bool singleElementMove;
    // The inverse transformation (undo).
    bool inverse;
};

// Reads the eight rectangle arguments of the command; true when the procedure went through.
bool track(const AEditCommand& command, const CElementVector& selection, const Options& options);

} // namespace tracking
} // namespace USP
