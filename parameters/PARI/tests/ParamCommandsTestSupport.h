#pragma once
// Support for the tests of the parameter script commands: a session on a working thread in
// machine time (the command-flow fixture) with the parameter commands registered, the owner of a
// parameter on a thread of its own that records the change requests it takes and may confirm
// them with a changed notification, announcing a value as an owner does, and script pieces.
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "parameters/PARI/CCmdPARChangeParameterConfirmed.h"
#include "parameters/PARI/CCmdPARCheckChangeParameter.h"
#include "parameters/PARI/CCmdPARCheckParameter.h"
#include "parameters/PARI/CCmdPARCompareParameter.h"
#include "parameters/PARI/CCmdPARParameterChanged.h"
#include "parameters/PARI/CCmdPARPushPopParameter.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace parcmdtest {

// Dictionary entries the tests use.
using paritest::kBool;
using paritest::kFloat;
using paritest::kLong;
using paritest::kString;
constexpr const char* kLongName = "SEW_PATTERN_TYPE";

inline void registerParameterCommands()
{
    PARI::CCmdPARChangeParameter::registerClass();
    PARI::CCmdPARChangeParameterConfirmed::registerClass();
    PARI::CCmdPARCheckParameter::registerClass();
    PARI::CCmdPARCompareParameter::registerClass();
    PARI::CCmdPARCheckChangeParameter::registerClass();
    PARI::CCmdPARParameterChanged::registerClass();
    PARI::CCmdPARPushPopParameter::registerClass();
}

// Script pieces: a text, a whole number, a variant attribute of type code and value text.
inline std::string text(const std::string& tag, const std::string& value)
{
    return "<" + tag + ">\"" + value + "\"</" + tag + ">";
}
inline std::string whole(const std::string& tag, std::int32_t value)
{
    return "<" + tag + ">" + std::to_string(value) + "</" + tag + ">";
}
inline std::string variant(const std::string& tag, int type, const std::string& value)
{
    return "<" + tag + " v=\"VARIANT\"><VARIANT_TYPE>" + std::to_string(type) + "</VARIANT_TYPE><VARIANT_VALUE>" +
           value + "</VARIANT_VALUE></" + tag + ">";
}
inline std::string longParamValue(std::int32_t value)
{
    return variant("ParamValue", PARI::CVariant::eLong, std::to_string(value));
}
inline std::string noValue()
{
    return "<ParamValue v=\"NULL\"/>";
}

// A parameter of the id with the value in DEFAULT.
inline PARI::ParameterConstPtr parameterOf(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

// The owner of one parameter: takes its change requests on the thread that built it and, when
// confirming, announces each requested parameter as changed.
class ParameterOwner : public partest::ChangeRequests {
public:
    ParameterOwner(std::uint16_t id, bool confirm) : partest::ChangeRequests({id}), m_confirm(confirm) {}

    // The requested (DEFAULT) values as longs, in order; -999 for an empty one.
    std::vector<std::int32_t> requestedLongs() const
    {
        std::vector<std::int32_t> values;
        for (const PARI::ParameterConstPtr& parameter : requests()) {
            PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
            values.push_back(value.isNull() || value->isNull() ? -999 : value->getLong());
        }
        return values;
    }

private:
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        if (m_confirm) m_changed.send(parameter);
    }

    bool m_confirm;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender m_changed;
};

// A session on a working thread with the parameter commands, and a thread for the owners.
class ParamCommandsFixture : public cmdflowtest::FlowFixture {
protected:
    void SetUp() override
    {
        cmdflowtest::FlowFixture::SetUp();
        registerParameterCommands();
        ownerThread = makeThread();
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(ownerThread, [&] { owners.clear(); }));
        cmdflowtest::FlowFixture::TearDown();
    }

    // An owner of the id on the owner thread.
    ParameterOwner& own(std::uint16_t id, bool confirm)
    {
        EXPECT_TRUE(runOn(ownerThread, [&] { owners.push_back(std::make_unique<ParameterOwner>(id, confirm)); }));
        return *owners.back();
    }
    // Announces the parameter as changed from the owner thread, as its owner would; it is the last
    // known value when this returns. Then lets the session's thread handle what reached it.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        EXPECT_TRUE(runOn(ownerThread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(parameter);
        }));
        EXPECT_TRUE(drain(sessionThread));
    }
    void announceLong(std::uint16_t id, std::int32_t value) { announce(parameterOf(id, new PARI::CVariant(value))); }
    // Sends a change request from the owner thread, as another component would.
    void request(const PARI::ParameterConstPtr& parameter)
    {
        EXPECT_TRUE(runOn(ownerThread, [&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
            sender.send(parameter);
        }));
        EXPECT_TRUE(drain(sessionThread));
    }

    // Runs a command read from the attributes; its outcomes once the session's thread is idle.
    template <class T>
    std::vector<std::string> runNow(const std::string& attributes)
    {
        T* command = make<T>(attributes);
        if (command == nullptr) return {"not read"};
        cmditest::RecordingCallback& callback = start(*command);
        EXPECT_TRUE(drain(sessionThread));
        return callback.words();
    }

    FwThread* ownerThread = nullptr;
    std::vector<std::unique_ptr<ParameterOwner>> owners;
};

} // namespace parcmdtest
