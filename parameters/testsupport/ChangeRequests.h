#pragma once
// For tests: the owner's side of parameter change requests. It subscribes to the ids it is given,
// keeps every request's parameter in the order they arrive and hands them out, as they are or as
// the lines a test makes of them. It receives on the framework thread that built it (on the
// sending thread when made synchronous); the test reads on any thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "platform/testsupport/WaitUntil.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace partest {

class ChangeRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    ChangeRequests() = default;
    explicit ChangeRequests(std::initializer_list<std::uint16_t> ids)
    {
        for (const std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    explicit ChangeRequests(const std::vector<std::uint16_t>& ids)
    {
        for (const std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }

    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(parameter);
        }
        onRequest(parameter);
    }

    // The requests so far.
    std::vector<PARI::ParameterConstPtr> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // The requests so far; the list starts afresh.
    std::vector<PARI::ParameterConstPtr> takeRequests()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }
    // The requests so far as the lines line(parameter) makes of them.
    template <class Line>
    std::vector<std::string> lines(Line line) const
    {
        return linesOf(requests(), line);
    }
    // The same, and the list starts afresh.
    template <class Line>
    std::vector<std::string> takeLines(Line line)
    {
        return linesOf(takeRequests(), line);
    }
    // Whether count requests have arrived within kvdtest::kWaitBound.
    bool waitForCount(std::size_t count) const
    {
        return kvdtest::waitUntil([&] { return requests().size() >= count; });
    }

protected:
    // Each request after it is kept, on the receiving thread: an owner that answers sends here.
    virtual void onRequest(const PARI::ParameterConstPtr& /*parameter*/) {}

private:
    template <class Line>
    static std::vector<std::string> linesOf(const std::vector<PARI::ParameterConstPtr>& parameters, Line line)
    {
        std::vector<std::string> lines;
        for (const PARI::ParameterConstPtr& parameter : parameters) {
            lines.push_back(line(parameter));
        }
        return lines;
    }

    mutable std::mutex m_mutex;
    std::vector<PARI::ParameterConstPtr> m_requests;
};

} // namespace partest
