#pragma once
// Package-internal: how far the walks over an element tree go, and the stored values that a walk
// or the machine can use. A stitch is outside input: a repeat count or a step beyond these is
// refused where it is read or set, and the walks stop at their bounds whatever they meet.
// Nothing outside USP includes this header.
#include <cstdint>
#include <string>

namespace USP {

class AElement;

namespace walkbounds {

// The commands that one walk over a pattern (command lists, the history, the skip to a pattern's
// end) takes at most.
constexpr std::int32_t kMaxWalkCommands = 100000;
// The commands that one snapshot's walk takes at most.
constexpr std::int32_t kMaxSnapshotCommands = 1000000;
// The stitches that one visual snapshot holds at most (a few MB of the machine's heap).
constexpr std::int32_t kMaxSnapshotStitches = 100000;
// The largest repeat count: the largest remainder a repeat count without a maximum of its own
// counts down from, the endless figure.
constexpr std::int32_t kMaxRepeatCount = 9999;
// The largest step (needle or fabric, in mm) that one action may carry on an axis: a step longer
// than the machine's range goes out in parts, and one this long is no stitch any more.
constexpr double kMaxActionStep = 1000.0;
// The most parts that one feed goes out in.
constexpr std::int32_t kMaxFeedParts = 1000;

// Whether the id is one of the three repeat counts (combination, pattern, segment).
bool isRepeatCountId(std::int32_t id);

// Empty when the tree's stored values can be used. Otherwise the first fault, for an Error line:
// the element's title path, the parameter or step and its value, and what is wrong with it. A
// repeat count (any of its layers) is refused when it is negative or above kMaxRepeatCount, and a
// segment's when its repetitions would make more than kMaxSnapshotStitches stitches; a step of an
// action when it is no number or longer than kMaxActionStep.
std::string findUnusableValue(const AElement& root);

// Empty when the element's repeat count (id) may become count; otherwise the fault, as above.
std::string checkRepeatCount(const AElement& element, std::int32_t id, double count);

// The value in [min, max], NaN as 0: a float-to-integer conversion that stays defined whatever it
// gets.
std::int32_t clampedInt(double value, std::int32_t min, std::int32_t max);

} // namespace walkbounds

} // namespace USP
