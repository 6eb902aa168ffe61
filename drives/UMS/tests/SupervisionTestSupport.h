#pragma once
// Support for the tests of the drive's published values: a parameter listener on a thread of its
// own that notes every value published for the ids it listens to, and an analog input whose value
// and range the test sets.
#include "io/IOPI/points/IAnalogInput.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace supervisiontest {

// Notes "<id>=<value>" (longs) or "<id>~<value rounded to 0.01>" (floats) for each publication.
class ParameterListener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    explicit ParameterListener(std::initializer_list<std::uint16_t> ids)
    {
        for (std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr& parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string line = std::to_string(parameter->getId());
        if (parameter->getType() == 3) {
            line += "~" + std::to_string(static_cast<std::int32_t>(value->getFloat() * 100.0f + 0.5f));
        } else {
            line += "=" + std::to_string(value->getLong());
        }
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// An analog input of the given range whose value the test sets.
class AnalogInput : public IOPI::IAnalogInput {
public:
    explicit AnalogInput(std::uint32_t rangeMax) : m_rangeMax(rangeMax) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return m_rangeMax; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& out, int) override
    {
        out = value.load();
        return true;
    }
    std::atomic<std::int32_t> value{0};

private:
    std::uint32_t m_rangeMax;
};

} // namespace supervisiontest
