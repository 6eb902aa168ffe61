#pragma once
// The answers a requester of condition-set checks still owes itself. An answer
// (CMsgCCVConditionSetResult) names only its set, and a check travels to the condition checks'
// thread and back; so an answer can come after the requester has given up on it and sent a new
// check. The condition checks answer each check and each check-and-assert at once and in the
// order they came, so the requester notes each set it asks for, in order, and takes each answer
// off: an answer to a request that a later request of the same requester follows is overtaken
// (the later answer tells the set's state as it is now) and is to be dropped. An answer the
// requester did not ask for (an asserted set's report of a change, or another requester's answer
// for the same set) is its to take as it comes. Bounded: when answers never come (no condition
// checks), the oldest owed ones are forgotten. Thread: the requester's; not locked.
#include <cstddef>
#include <string>
#include <vector>

namespace CCVI {

class COwedSetAnswers {
public:
    static constexpr std::size_t kMaxOwed = 16;

    // A check or check-and-assert of the set is sent: its answer is owed.
    void owe(const std::string& set);
    // Takes an answer for the set: false when it answers a request that a later one follows
    // (overtaken: drop it), true otherwise, for an answer to the latest request and for one not
    // asked for.
    bool take(const std::string& set);
    std::size_t owedCount() const { return m_owed.size(); }

private:
    // The sets of the requests whose answers have not come, oldest first.
    std::vector<std::string> m_owed;
};

} // namespace CCVI
