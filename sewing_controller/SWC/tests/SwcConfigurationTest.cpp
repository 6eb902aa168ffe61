// The sewing controller's configuration: its stored form (every key, in order, mandatory), the
// factory file that a fresh machine takes in, and the values the controller starts with.
#include "sewing_controller/SWC/core/CSwcConfiguration.h"

#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using SWC::CSwcConfiguration;

std::string factoryConfigurationText()
{
    return kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
}

// Hands the status back instead of checking it, because the factory file must read with
// kStreamGood while a text with a key cut out must end in kStreamFormatError.
std::int32_t readConfiguration(CSwcConfiguration& configuration, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(configuration);
    return streamer.getStatus();
}

// The reference is not const because the writing streamer goes through the same streamComplexType
// call form as the reading one. The status is checked with EXPECT, since gtest's ASSERT macros
// cannot be used in a function that returns a value.
std::string writeConfiguration(CSwcConfiguration& configuration)
{
    std::string text;
    SERI::CStringBufferWriter writer(text);
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(configuration);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    return text;
}

// The key elements of a stored form, in order, as "name=value"; a text value without the quotes
// that the files put around it.
std::vector<std::string> keyValues(const std::string& text)
{
    std::vector<std::string> keys;
    // The back-reference ties the closing tag to the opening one, and the value may hold no "<",
    // so only innermost elements match: "<A><B>1</B></A>" gives just "B=1". An element without
    // content still counts and gives "name=".
    const std::regex element(R"(<(\w+)>([^<]*)</\1>)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), element); at != std::sregex_iterator(); ++at) {
        std::string value = (*at)[2].str();
        // The size test keeps front() and back() off an empty value and keeps a lone quote from
        // counting as both ends. For "NPX_Enable" in its quotes, 12 characters, substr(1, 10)
        // leaves the bare name.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        keys.push_back((*at)[1].str() + "=" + value);
    }
    return keys;
}

TEST(CSwcConfiguration, StartsWithItsBuiltInValuesAndDefinedValuesForTheRest)
{
    const CSwcConfiguration configuration;
    EXPECT_STREQ(configuration.getName(), "SWC::CSwcConfiguration");
    EXPECT_EQ(configuration.getObjectId(), 1);
    EXPECT_EQ(configuration.getVersion(), 0);
    EXPECT_EQ(configuration.getElongationProcessDelayTimeInMs(), 300);
    EXPECT_FLOAT_EQ(configuration.getDragAndDropRegularSize(), 10.0f);
    EXPECT_EQ(configuration.getNotificationTimeOutMsgParameterChangedQueue(), 333);
    EXPECT_EQ(configuration.getNotificationTimeOutSnapShotDisabled(), 100);
    EXPECT_EQ(configuration.getNeedleBarClutchSpeedRestriction(), 1200);
    EXPECT_EQ(configuration.getTriggerPointForAbsoluteCoordsProcessing(), "FFY_Enable");
    EXPECT_EQ(configuration.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_EQ(configuration.getBackSteppingHistorySize(), 100);
    // The factory file turns this one on, as it does the reverse-sewing and scale flags below, so
    // the next test can tell a value that was read from one left at its start.
    EXPECT_FALSE(configuration.getWantGetSnapShot());
    // Keys the store alone gives a meaning to still hold a defined start value.
    EXPECT_FALSE(configuration.getHandleReverseSewingImmediately());
    EXPECT_FALSE(configuration.getFitScaleXToResolution());
    // Zero is exact in a float, so plain equality is enough here; a value such as 0.001 parsed
    // from text needs the tolerant comparison.
    EXPECT_EQ(configuration.getBalanceXResolution(), 0.0f);
    EXPECT_EQ(configuration.getDecorativeStitchTTShifterOffsetSB9(), 0.0f);
}

TEST(CSwcConfiguration, TheFactoryFileHoldsEveryKeyInTheStoredOrderAndReadsBackUnchanged)
{
    const std::string factory = factoryConfigurationText();
    CSwcConfiguration configuration;
    // The read must succeed before anything else is worth checking: after a failed one the getters
    // could show start values and the rewritten form would differ for that reason alone.
    ASSERT_EQ(readConfiguration(configuration, factory), SERI::kStreamGood);

    // The values the issue settles, and the ones the preview and the axes depend on.
    EXPECT_EQ(configuration.getObjectId(), 1);
    EXPECT_TRUE(configuration.getHandleReverseSewingImmediately());
    EXPECT_TRUE(configuration.getHandleBacksteppingImmediately());
    EXPECT_FLOAT_EQ(configuration.getBalanceXResolution(), 0.001f);
    EXPECT_FLOAT_EQ(configuration.getBalanceYResolution(), 0.001f);
    EXPECT_TRUE(configuration.getFitScaleXToResolution());
    EXPECT_FALSE(configuration.getFitScaleXToGUIResolution());
    EXPECT_FLOAT_EQ(configuration.getCuttingSpaceWidthGUIResolution(), 0.1f);
    EXPECT_FLOAT_EQ(configuration.getDefaultThreadTension(), 0.5f);
    EXPECT_TRUE(configuration.getWantGetSnapShot());
    EXPECT_TRUE(configuration.getNotifyDifferentMaxTraversingRangeOnly());
    EXPECT_TRUE(configuration.getMappingSewPresserFootPressureToKvdPresserFootPressureIsActive());
    EXPECT_FALSE(configuration.getMappingSewThreadTensionToKvdThreadTensionIsActive());
    EXPECT_EQ(configuration.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_EQ(configuration.getTestPin1(), "");
    EXPECT_EQ(configuration.getDefaultThreadTensionShifter(), "");
    EXPECT_FALSE(configuration.getEnableGetSeparatedCoords());

    // Written again, the object gives the factory's 99 keys back, value for value and in order.
    const std::vector<std::string> stored = keyValues(factory);
    // Checked before the comparison, because keyValues leaves out whatever its pattern does not
    // match; without the count, two equally shortened lists would pass as equal.
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(CSwcConfiguration::kKeyCount));
    // The values are compared as text, so the writer must also reproduce the number format of the
    // file: 0.001 written as 1e-03 would fail.
    EXPECT_EQ(keyValues(writeConfiguration(configuration)), stored);
}

TEST(CSwcConfiguration, AStoredFormWithoutOneKeyFailsOnThatKey)
{
    const std::string factory = factoryConfigurationText();
    for (const char* key : {"SendParameterAnyway", "UseElongationAndDensity", "NeedleBarClutchSpeedRestriction",
                            "DecorativeStitchTTShifterOffsetSB9"}) {
        SCOPED_TRACE(key);
        const std::string open = std::string("<") + key + ">";
        const std::string close = std::string("</") + key + ">";
        // The search includes both angle brackets, so a longer key that merely begins with the
        // same name is not hit.
        const std::size_t from = factory.find(open);
        // Has to stop the test here, as erase() with npos as its position throws.
        ASSERT_NE(from, std::string::npos);
        std::string damaged = factory;
        // Removes the element with both its tags. With "<K>0</K>" at 100 the closing tag is at 104
        // and 4 long, so 104 + 4 - 100 = 8 characters go.
        damaged.erase(from, factory.find(close) + close.size() - from);

        // Must exist before the read, since the message looked for below is traced while reading.
        // A new capture and a new configuration in each pass keep one key's result out of the
        // next.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CSwcConfiguration configuration;
        EXPECT_EQ(readConfiguration(configuration, damaged), SERI::kStreamFormatError);
        // The trace has to name the removed key itself, not the one that follows it in the text.
        EXPECT_NE(capture.text().find(std::string("failed to parse ISimpleAttribute: ") + key), std::string::npos)
            << capture.text();
    }
}

} // namespace
