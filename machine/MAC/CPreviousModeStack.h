#pragma once
// The modes left by forward changes, oldest first, so that requests to go back can return to
// them. A mode is kept at most once: pushing a stacked mode moves it to the top. At most 29 modes
// stay after a push (the push that makes 30 drops the oldest). Thread: the machine controller's.
// Owned by the mode controller.
#include <cstdint>
#include <deque>

namespace MAC {

struct Mode {
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    friend bool operator==(const Mode&, const Mode&) = default;
};

class CPreviousModeStack {
public:
    static constexpr std::size_t kLimit = 30;

    void push(const Mode& mode);
    // The newest mode, removed; an empty stack is a programming error (assertion).
    Mode pop();
    bool isEmpty() const { return m_modes.empty(); }
    std::size_t size() const { return m_modes.size(); }

private:
    std::deque<Mode> m_modes;
};

} // namespace MAC
