#pragma once
// A named value: the script command that sends a variable sends it, and each receiver compares
// the name with the keys it knows (a presser-foot calibration offset, say) and takes the value.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace MSGI {

class CMsgValue : public IMessage {
    MSGI_MESSAGE(CMsgValue, onMsgValue)

    CMsgValue() = default;
    // In the order of the sender's send and of the attributes.
    CMsgValue(std::string name, double value) : m_name(std::move(name)), m_value(value) {}

    const std::string& getValueName() const { return m_name; }
    double getValue() const { return m_value; }

private:
    std::string m_name;
    double m_value = 0.0;
};

} // namespace MSGI
