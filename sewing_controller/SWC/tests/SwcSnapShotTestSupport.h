#pragma once
// For the tests of the stitch snapshot: the factory configuration of the sewing controller, which
// wants snapshots, read into a configuration object.
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace swctest {

inline void readFactoryConfiguration(SWC::CSwcConfiguration& configuration)
{
    const std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
    ASSERT_FALSE(text.empty());
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(configuration);
    ASSERT_TRUE(configuration.getWantGetSnapShot());
}

} // namespace swctest
