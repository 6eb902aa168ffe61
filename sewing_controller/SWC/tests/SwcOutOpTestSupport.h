#pragma once
// For the tests of the specialised out-operations: the operations' fixture with operations made
// and deleted on the controller's thread, a configuration read from the factory file with some
// keys changed, and readable forms of what the operations published and wrote.
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/NumberText.h"
#include "sewing_controller/SWC/operations/out/COutOperation.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace swctest {

using OutLines = std::vector<std::string>;

// A parameter of the id with only a TEMP value (DEFAULT empty) and no range.
inline PARI::ParameterPtr tempParameter(std::uint16_t id, PARI::CVariant* value)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    parameter->setTempValue(PARI::VariantPtr(value));
    return parameter;
}

// The value of a parameter (TEMP with fall-through) as text: "-" without one, numbers in %g.
inline std::string valueText(const PARI::ParameterConstPtr& parameter)
{
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return "-";
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value->isString()) {
        return "\"" + value->getString() + "\"";
    }
    return value->isScalar() ? SERI::formatDouble("%g", value->getFloat()) : "?";
}

class OutOperationFixture : public OperationFixture {
protected:
    void SetUp() override
    {
        OperationFixture::SetUp();
        release();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { operations.clear(); }));
        OperationFixture::TearDown();
    }
    // Made on the controller's thread with the fixture's controller and deleted there at the end.
    template <class T, class... Arguments>
    T* make(Arguments... arguments)
    {
        T* made = nullptr;
        on([&] {
            auto operation = std::make_unique<T>(&controller, arguments...);
            made = operation.get();
            operations.push_back(std::move(operation));
        });
        return made;
    }
    // Runs the report on the controller's thread and answers the controller's actions it caused.
    OutLines report(const std::function<void()>& function)
    {
        controller.take();
        controller.published.clear();
        on(function);
        return controller.takeActions();
    }
    // "<NAME>=<value>" for each parameter published since the last report.
    OutLines publishedValues() const
    {
        OutLines lines;
        for (const PARI::ParameterConstPtr& parameter : controller.published) {
            lines.push_back(SWC::swcparam::nameOf(parameter->getId()) + "=" + valueText(parameter));
        }
        return lines;
    }
    // "<id>=<value> [at P S] <flags> <layer>" for each control-link write, taken.
    OutLines takeWrites()
    {
        OutLines lines;
        for (const auto& write : processor.writes) {
            lines.push_back(std::to_string(write.parameter->getId()) + "=" + valueText(write.parameter) +
                            (write.hasAddress ? " at " + std::to_string(write.address.pattern) + " " +
                                                    std::to_string(write.address.segment)
                                              : std::string()) +
                            " " + std::to_string(write.flags[0]) + std::to_string(write.flags[1]) +
                            std::to_string(write.flags[2]) + " " + std::to_string(write.layer));
        }
        processor.writes.clear();
        return lines;
    }
    // The factory configuration with the keys given changed ("1" or "0" for switches).
    void configure(const std::map<std::string, std::string>& keys)
    {
        std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
        ASSERT_FALSE(text.empty());
        for (const auto& [key, value] : keys) {
            const std::regex element("<" + key + ">[^<]*</" + key + ">");
            ASSERT_TRUE(std::regex_search(text, element)) << key;
            text = std::regex_replace(text, element, "<" + key + ">" + value + " </" + key + ">");
        }
        configuration = std::make_unique<SWC::CSwcConfiguration>();
        SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(*configuration);
        controller.configuration = configuration.get();
    }

    std::unique_ptr<SWC::CSwcConfiguration> configuration;
    std::vector<std::unique_ptr<SWC::COutOperation>> operations;
};

} // namespace swctest
