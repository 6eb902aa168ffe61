// The embroidery module's messages: their forms by class name, the last message kept by the state
// messages (also without receivers), the byte dump of the raw-data messages, the stitch data by
// reference, and the commands to the module that nobody here receives.
#include "machine/EBYI/CMsgEBYCalibrateModule.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYEmbroideryTimes.h"
#include "machine/EBYI/CMsgEBYErrorCode.h"
#include "machine/EBYI/CMsgEBYHoopPosition.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYIncreaseThreadTensionOnEbyStart.h"
#include "machine/EBYI/CMsgEBYModuleSensorsActiveState.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/CMsgEBYReceiveData.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "machine/EBYI/CMsgEBYSendData.h"
#include "machine/EBYI/CMsgEBYSetUartDeviceBaudrate.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "machine/EBYI/CMsgEBYTraceBufferElement.h"
#include "machine/EBYI/CMsgEBYTriggerThreadTensionStrategy.h"
#include "machine/EBYI/CMsgEBYWriteStitchIndexToEeprom.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EBYI::CMsgEBYHoopStatus;

// Runs more than once in a process: the script form test calls it, and so does each SetUp of the
// fixture below, including the one in the middle of the hoop status test. Registering a class
// again therefore has to be harmless. A message class that is to be made by its name needs its
// line here.
void registerEbyiMessages()
{
    EBYI::CMsgEBYTraceBufferElement::registerClass();
    EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart::registerClass();
    EBYI::CMsgEBYWriteStitchIndexToEeprom::registerClass();
    EBYI::CMsgEBYErrorCode::registerClass();
    EBYI::CMsgEBYTriggerThreadTensionStrategy::registerClass();
    EBYI::CMsgEBYModuleSensorsActiveState::registerClass();
    EBYI::CMsgEBYStitchData::registerClass();
    EBYI::CMsgEBYHoopPosition::registerClass();
    EBYI::CMsgEBYMoveHoopToPosition::registerClass();
    CMsgEBYHoopStatus::registerClass();
    EBYI::CMsgEBYEmbroideryTimes::registerClass();
    EBYI::CMsgEBYCalibrateModule::registerClass();
    EBYI::CMsgEBYSetUartDeviceBaudrate::registerClass();
    EBYI::CMsgEBYSendData::registerClass();
    EBYI::CMsgEBYReceiveData::registerClass();
    EBYI::CMsgEBYRunningIsAllowed::registerClass();
    EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::registerClass();
    EBYI::CMsgEBYDetectHoop::registerClass();
    EBYI::CMsgEBYMoveToDefinedPosition::registerClass();
    EBYI::CMsgEBYStitchingStatus::registerClass();
    EBYI::CMsgEBYStitchingStopped::registerClass();
    EBYI::CMsgEBYStitchingStarted::registerClass();
}

TEST(EbyiMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    // The forms below are made from a class name alone, so the classes have to be registered
    // first.
    registerEbyiMessages();
    // Each row holds a class name, the XML inside the message element and the expected written
    // text. A nullptr stands for a body that must be refused: each such row leaves out at least
    // one element its class needs, for instance a hoop status that ends after MovingStatus. The
    // values sit at the edges of their types: StitchIndex 4000000000 lies above 2147483647 and
    // would turn negative in a signed 32-bit field, while TotalTime -1 has to keep its sign.
    cmditest::expectMessageForms({
        {"CMsgEBYTraceBufferElement", "", "CMsgEBYTraceBufferElement"},
        {"CMsgEBYIncreaseThreadTensionOnEbyStart", "", "CMsgEBYIncreaseThreadTensionOnEbyStart"},
        {"CMsgEBYWriteStitchIndexToEeprom", "", "CMsgEBYWriteStitchIndexToEeprom"},
        {"CMsgEBYErrorCode", "<ErrorCode>-7</ErrorCode>", "CMsgEBYErrorCode ErrorCode=-7"},
        {"CMsgEBYTriggerThreadTensionStrategy", "", "CMsgEBYTriggerThreadTensionStrategy"},
        {"CMsgEBYModuleSensorsActiveState",
         "<XAxisSensorIsActive>1</XAxisSensorIsActive><YAxisSensorIsActive>0</YAxisSensorIsActive>",
         "CMsgEBYModuleSensorsActiveState XAxisSensorIsActive=true YAxisSensorIsActive=false"},
        {"CMsgEBYModuleSensorsActiveState", "<XAxisSensorIsActive>1</XAxisSensorIsActive>", nullptr},
        {"CMsgEBYStitchData", "", "CMsgEBYStitchData"},
        {"CMsgEBYHoopPosition", "<PositionX>-1300</PositionX><PositionY>250</PositionY>",
         "CMsgEBYHoopPosition PositionX=-1300 PositionY=250"},
        {"CMsgEBYMoveHoopToPosition", "<PositionX>10</PositionX><PositionY>20</PositionY>",
         "CMsgEBYMoveHoopToPosition PositionX=10 PositionY=20"},
        {"CMsgEBYHoopStatus",
         "<HoopType>105</HoopType><MovingStatus>1</MovingStatus><PosInHoopX>-5</PosInHoopX><PosInHoopY>7</PosInHoopY>"
         "<XSensorIsOk>1</XSensorIsOk><YSensorIsOk>0</YSensorIsOk>",
         "CMsgEBYHoopStatus HoopType=105 MovingStatus=1 PosInHoopX=-5 PosInHoopY=7 XSensorIsOk=true YSensorIsOk=false"},
        {"CMsgEBYHoopStatus", "<HoopType>105</HoopType><MovingStatus>1</MovingStatus>", nullptr},
        // The written form names lists only; their values are checked below.
        {"CMsgEBYEmbroideryTimes", "<DesignLayerTimes></DesignLayerTimes><DraftLayerTimes></DraftLayerTimes>",
         "CMsgEBYEmbroideryTimes collection collection"},
        {"CMsgEBYEmbroideryTimes", "<DesignLayerTimes></DesignLayerTimes>", nullptr},
        {"CMsgEBYCalibrateModule", "", "CMsgEBYCalibrateModule"},
        {"CMsgEBYSetUartDeviceBaudrate", "<UartDeviceName>uartEBY</UartDeviceName><Baudrate>115200</Baudrate>",
         "CMsgEBYSetUartDeviceBaudrate UartDeviceName=\"uartEBY\" Baudrate=115200"},
        {"CMsgEBYSendData", "<DataToSend>AB</DataToSend><ResponseSize>4</ResponseSize>",
         "CMsgEBYSendData DataToSend=\"AB\" ResponseSize=4"},
        {"CMsgEBYReceiveData", "<DataReceived>xyz</DataReceived>", "CMsgEBYReceiveData DataReceived=\"xyz\""},
        {"CMsgEBYRunningIsAllowed", "<IsAllowed>1</IsAllowed>", "CMsgEBYRunningIsAllowed IsAllowed=true"},
        {"CMsgEBYRunningIsAllowed", "", nullptr},
        {"CMsgEBYMoveHoopToPositionAndSetStitchIndex",
         "<PositionX>1</PositionX><PositionY>2</PositionY><StitchIndex>4000000000</StitchIndex>",
         "CMsgEBYMoveHoopToPositionAndSetStitchIndex PositionX=1 PositionY=2 StitchIndex=4000000000"},
        {"CMsgEBYDetectHoop", "", "CMsgEBYDetectHoop"},
        {"CMsgEBYMoveToDefinedPosition", "<PositionId>4</PositionId>", "CMsgEBYMoveToDefinedPosition PositionId=4"},
        {"CMsgEBYStitchingStatus",
         "<StitchIndex>12</StitchIndex><LayerIndex>3</LayerIndex><LayerTime>0</LayerTime><TotalTime>-1</TotalTime>",
         "CMsgEBYStitchingStatus StitchIndex=12 LayerIndex=3 LayerTime=0 TotalTime=-1"},
        {"CMsgEBYStitchingStopped", "<StopReason>6</StopReason>", "CMsgEBYStitchingStopped StopReason=6"},
        {"CMsgEBYStitchingStarted", "", "CMsgEBYStitchingStarted"},
    });
}

TEST(EbyiMessages, ListsOfTimesAreReadWholeAndInOrder)
{
    EBYI::CMsgEBYEmbroideryTimes read;
    // The two lists use the two spellings the reader has to accept: one element with a SIZE and
    // values parted by spaces, and one child element for each value without a SIZE. The object is
    // made directly here, so no class registration is needed.
    ASSERT_TRUE(cmditest::readScriptForm(
        read, "<root><CMsgEBYEmbroideryTimes><DesignLayerTimes SIZE=\"3\">1.5 2.25 0</DesignLayerTimes>"
              "<DraftLayerTimes><e>4</e><e>-1</e></DraftLayerTimes></CMsgEBYEmbroideryTimes></root>"));
    // Comparing doubles with == is sound here because 1.5, 2.25, 4 and the other values have exact
    // binary forms.
    EXPECT_EQ(read.getDesignLayerTimes(), (std::vector<double>{1.5, 2.25, 0.0}));
    EXPECT_EQ(read.getDraftLayerTimes(), (std::vector<double>{4.0, -1.0}));
}

TEST(EbyiMessages, AStitchDataMessageReadFromXmlCarriesNoStitchData)
{
    EBYI::CMsgEBYStitchData read;
    ASSERT_TRUE(cmditest::readScriptForm(read, "<root><CMsgEBYStitchData></CMsgEBYStitchData></root>"));
    // The XML form cannot bring the stitches back, so a message made from it holds a null
    // reference. Code that takes a stitch data message has to expect this before it follows the
    // pointer.
    EXPECT_TRUE(read.getStitches().isNull());
}

// The form a PC that plays the unit receives (the message gateway writes the message as XML):
// the stitch count and where each layer ends, so that it can stitch every colour to its end.
TEST(EbyiMessages, StitchDataWrittenOutGiveTheStitchCountAndEachLayersLastStitch)
{
    MMU::CRcPtr<EBYI::CEBYStitches> stitches(new EBYI::CEBYStitches(13));
    // Last indices, counted inclusively: the layers are stitches 0 to 4, 5 to 9 and 10 to 12, that
    // is 5 + 5 + 3 = 13 stitches. The uneven sizes keep a layer's length from being mistaken for
    // its end.
    const std::int32_t layerEnds[] = {4, 9, 12};
    std::int32_t first = 0;
    for (std::int32_t layer = 0; layer < 3; ++layer) {
        for (std::int32_t index = first; index <= layerEnds[layer]; ++index) {
            // The third value is the stitch's function: 2 on the last stitch of a layer and 0 on
            // the others. For layer 1 only index 9 gets the 2.
            stitches->addStitch(EBYI::CEBYStitch(1, 2, index == layerEnds[layer] ? 2 : 0, layer));
        }
        // The record names the first and last stitch of the layer, both included. The next layer
        // must start one past the end, so after layer 0 first becomes 5.
        stitches->addLayerInfo(EBYI::CEBYLayerInfo(0, first, layerEnds[layer]));
        first = layerEnds[layer] + 1;
    }
    const auto written = [](EBYI::CMsgEBYStitchData& message) {
        std::string text;
        {
            // The inner block destroys the streamer and then the writer it points to before text
            // is returned, so output that is handed over as late as a destructor is still in the
            // string.
            SERI::CStringBufferWriter writer(text);
            SERI::CObj2XMLStreamer streamer(&writer, nullptr);
            message.writeTo(streamer);
        }
        return text;
    };
    // The message shares the stitches through the counted pointer; the local reference stays valid
    // beside it.
    EBYI::CMsgEBYStitchData sent(stitches);
    const std::string text = written(sent);
    // The blank before the closing tag belongs to the written form, and the search is for the
    // exact text.
    EXPECT_NE(text.find("<StitchCount>13 </StitchCount>"), std::string::npos) << text;
    // The tag is searched without its '>' because it may carry attributes. The values start after
    // the next '>', which is why the position is found in two steps.
    const std::size_t list = text.find("<LayerLastStitches");
    // Has to stop the test on a miss, since the positions worked out below are meaningless when
    // the list is not there.
    ASSERT_NE(list, std::string::npos) << text;
    const std::size_t values = text.find('>', list) + 1;
    std::istringstream numbers(text.substr(values, text.find("</LayerLastStitches>") - values));
    // The iterators read numbers parted by white space until the text ends or something else
    // comes. The braces still choose the range constructor, because a stream iterator cannot
    // become an int32.
    const std::vector<std::int32_t> ends{std::istream_iterator<std::int32_t>(numbers),
                                         std::istream_iterator<std::int32_t>()};
    EXPECT_EQ(ends, (std::vector<std::int32_t>{4, 9, 12})) << text;

    // One built by class name writes nothing of the kind.
    EBYI::CMsgEBYStitchData empty;
    EXPECT_EQ(written(empty).find("StitchCount"), std::string::npos) << written(empty);
}

class EbyiMessagesOnThreads : public cmditest::Framework {
protected:
    void SetUp() override
    {
        // The base class goes first: makeThread belongs to the framework it sets up. As this
        // method builds all that the fixture holds, a test may call TearDown and SetUp in its own
        // body to get a fresh framework.
        cmditest::Framework::SetUp();
        registerEbyiMessages();
        senderThread = makeThread();
    }

    // Set anew by each SetUp and not deleted by the fixture. A pointer copied before a TearDown
    // must not be used after it.
    FwThread* senderThread = nullptr;
};

TEST_F(EbyiMessagesOnThreads, AHoopStatusWithoutReceiversIsKeptWithItsPosition)
{
    EXPECT_TRUE(CMsgEBYHoopStatus::getLastMessage().isNull());
    // The position getters are static and can be asked before a message has come; they then answer
    // 0 and do not follow a null message.
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopX(), 0);
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopY(), 0);
    // Makes sure of the condition under test: with a receiver present, the message might be kept
    // alive by its delivery and not by the class.
    ASSERT_EQ(CMsgEBYHoopStatus::getReceiverCount(), 0u);

    ASSERT_TRUE(
        runOn(senderThread, [] { CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(5, 1, 100, -200, true, false); }));
    MMU::CRcPtr<CMsgEBYHoopStatus> first = CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(first.isNull());
    // Follows the order of the arguments to send: hoop type 5, moving status 1, position 100 and
    // -200, then the two sensor flags.
    EXPECT_EQ(first->getHoopType(), 5);
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopX(), 100);
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopY(), -200);
    EXPECT_EQ(first->getRefCount(), 2) << "the class's reference and ours";

    ASSERT_TRUE(
        runOn(senderThread, [] { CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(5, 0, 110, -190, true, true); }));
    // The class has let go of the first message, so the local pointer is now its only owner.
    EXPECT_EQ(first->getRefCount(), 1) << "the second delivery released the first";
    MMU::CRcPtr<CMsgEBYHoopStatus> second = CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(second.isNull());
    // The comparison of addresses means something only because first still holds the old message;
    // otherwise the pool could have given the same place to the new one.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->getPosInHoopX(), 110);
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopX(), 110);
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopY(), -190);
    // Both local references have to go before the pool is counted. With first still held the count
    // would be 2, and a reference to the second kept past TearDown would leave the count at 1
    // where 0 is expected.
    first = nullptr;
    second = nullptr;
    EXPECT_EQ(CMsgEBYHoopStatus::getPool().getUsedCount(), 1u) << "only the kept one is left";

    // Ends the framework within the test to show that the kept message goes with it. SetUp has to
    // follow, because gtest calls TearDown once more after the body and needs a running framework
    // to end.
    TearDown();
    EXPECT_EQ(CMsgEBYHoopStatus::getPool().getUsedCount(), 0u) << "the framework's end lets go of it";
    EXPECT_EQ(CMsgEBYHoopStatus::getLastPosInHoopX(), 0);
    SetUp();
    EXPECT_TRUE(CMsgEBYHoopStatus::getLastMessage().isNull());
}

TEST_F(EbyiMessagesOnThreads, EveryStateMessageKeepsItsLastDeliveryAndNothingBefore)
{
    EXPECT_TRUE(EBYI::CMsgEBYErrorCode::getLastMessage().isNull());
    EXPECT_TRUE(EBYI::CMsgEBYModuleSensorsActiveState::getLastMessage().isNull());
    EXPECT_TRUE(EBYI::CMsgEBYRunningIsAllowed::getLastMessage().isNull());
    EXPECT_TRUE(EBYI::CMsgEBYStitchingStatus::getLastMessage().isNull());
    EXPECT_TRUE(EBYI::CMsgEBYStitchingStopped::getLastMessage().isNull());

    // Each class is sent twice with different values, so a class that kept its first message would
    // show the wrong one: error code 3 instead of 4, stitch index 1 instead of 2, stop reason 3
    // instead of 5.
    ASSERT_TRUE(runOn(senderThread, [] {
        EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender().send(3);
        EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender().send(4);
        EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender().send(true, false);
        EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender().send(false, true);
        EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender().send(true);
        EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender().send(false);
        EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender().send(1u, 0u, 5, 9);
        EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender().send(2u, 1u, 4, 8);
        EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(3);
        EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(5);
    }));
    EXPECT_EQ(EBYI::CMsgEBYErrorCode::getLastMessage()->getErrorCode(), 4);
    EXPECT_TRUE(EBYI::CMsgEBYModuleSensorsActiveState::getLastMessage()->getYAxisSensorIsActive());
    EXPECT_FALSE(EBYI::CMsgEBYRunningIsAllowed::getLastMessage()->getIsAllowed());
    EXPECT_EQ(EBYI::CMsgEBYStitchingStatus::getLastMessage()->getStitchIndex(), 2u);
    EXPECT_EQ(EBYI::CMsgEBYStitchingStopped::getLastMessage()->getStopReason(), 5);
    // Two error codes were sent and one place is in use: taking over code 4 gave back the message
    // with code 3.
    EXPECT_EQ(EBYI::CMsgEBYErrorCode::getPool().getUsedCount(), 1u) << "the first was released";
    EXPECT_TRUE(CMsgEBYHoopStatus::getLastMessage().isNull()) << "other classes keep their own";
}

// The console record of a sent raw-data message, without the serial number.
std::string rawDataRecord(const std::vector<std::string>& lines)
{
    // Takes the first line with the arrow, so the capture must hold just the send in question; the
    // test empties it after each check.
    for (const std::string& line : lines) {
        const std::size_t arrow = line.find(" >>> ");
        if (arrow != std::string::npos) {
            // Keeps the arrow and all that follows. The changing serial number stands before it,
            // and trailing blanks of the dump stay part of the comparison.
            return line.substr(arrow);
        }
    }
    // No record gives an empty string, which matches none of the expected texts, so a missing
    // record fails the test.
    return {};
}

TEST_F(EbyiMessagesOnThreads, RawDataIsDumpedByteByByteAndCutAfterThe34th)
{
    std::string bytes34;
    std::string dump34;
    for (int i = 0; i < 34; ++i) {
        // The bytes are 0xFF and then 1 to 33. The leading 0xFF shows whether a byte above 0x7F is
        // dumped as two digits.
        bytes34 += static_cast<char>(i == 0 ? 0xFF : i);
        char hex[8];
        // The step through unsigned char is needed where char is signed: 0xFF would otherwise
        // widen to 0xFFFFFFFF. One entry is five characters, such as "0xFF ", and fits the buffer
        // with its end mark.
        std::snprintf(hex, sizeof(hex), "0x%02X ", static_cast<unsigned>(static_cast<unsigned char>(bytes34.back())));
        dump34 += hex;
    }
    // Drops the last entry of five characters: 34 entries are 170 characters, 33 are 165.
    const std::string dump33 = dump34.substr(0, dump34.size() - 5);
    struct Case {
        std::string data;
        std::string expectedDump;
    };
    // The mark with the total length appears from 34 bytes on, not only beyond them: 33 bytes give
    // the plain dump, 34 give the full dump and "...34", and 34 + 4 = 38 give the same 34 entries
    // and "...38". The dump already ends in a blank, so two stand before the dots.
    const Case cases[] = {
        {"", ""},
        {bytes34.substr(0, 33), dump33},
        {bytes34, dump34 + " ...34 "},
        {bytes34 + "tail", dump34 + " ...38 "},
    };
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // The level belongs to the class's channel and not to this test, which is why it is reset at
    // the end.
    EBYI::CMsgEBYSendData::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    EBYI::CMsgEBYReceiveData::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        ASSERT_TRUE(runOn(senderThread, [&] { EBYI::CMsgEBYSendData::CMsgEBYSendDataSender().send(c.data, 12); }));
        std::vector<std::string> lines = traces.lines();
        // For the empty case the expected text runs straight from "DataToSend: " to "ResponseSize:
        // 12".
        EXPECT_EQ(rawDataRecord(lines),
                  " >>> EBYI::CMsgEBYSendData::CMsgEBYSendDataSender:  CMsgEBYSendData DataToSend: " + c.expectedDump +
                      "ResponseSize: 12")
            << traces.text();
        // A result of 0 from find means that the line begins with this text. Both iterators must
        // come from one vector, hence the local copy of the lines.
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.find("CMsgEBYSendData/Info/Default>") == 0; }),
                  lines.end())
            << "level Info, category Default: " << traces.text();
        // Empties the capture. Without this the search for the received data would stop at the
        // record of the sent data, which comes first.
        traces.take();

        ASSERT_TRUE(runOn(senderThread, [&] { EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender().send(c.data); }));
        EXPECT_EQ(rawDataRecord(traces.lines()),
                  " >>> EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender:  CMsgEBYReceiveData DataReceived: " +
                      c.expectedDump)
            << traces.text();
        traces.take();
    }
    EBYI::CMsgEBYSendData::getClassChannel().getObservable().resetLevel();
    EBYI::CMsgEBYReceiveData::getClassChannel().getObservable().resetLevel();
}

TEST_F(EbyiMessagesOnThreads, ACommandToTheModuleReachesNoReceiverAndIsTracedSo)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    EBYI::CMsgEBYDetectHoop::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    std::uint32_t serial = 0;
    // The serial number is known only from the return value of send, so the expected line is built
    // from it. It is written through a reference to a local, which relies on runOn having finished
    // the call when it returns.
    ASSERT_TRUE(runOn(senderThread, [&] { serial = EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender().send(); }));
    EBYI::CMsgEBYDetectHoop::getClassChannel().getObservable().resetLevel();
    const std::vector<std::string> lines = traces.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "CMsgEBYDetectHoop/Info/Default> " + std::to_string(serial) + " No receiver!"),
              lines.end())
        << traces.text();
    // Unlike a hoop status, this command is not kept by its class: with no receiver to hold it, it
    // is back in the pool after the send.
    EXPECT_EQ(EBYI::CMsgEBYDetectHoop::getPool().getUsedCount(), 0u);
}

TEST_F(EbyiMessagesOnThreads, StitchDataTravelByReference)
{
    MMU::CRcPtr<EBYI::CEBYStitches> stitches(new EBYI::CEBYStitches(4));
    stitches->addStitch(EBYI::CEBYStitch(1, 2, 0, 0));

    // Taken by a receiver on another thread: the same object, held until the message goes.
    class CStitchReceiver : public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver {
    public:
        // Copies the counted pointer and not the message, so the stitches may outlive the message
        // that brought them.
        void onMsgEBYStitchData(EBYI::CMsgEBYStitchData* message) override { seen = message->getStitches(); }
        MMU::CRcPtr<EBYI::CEBYStitches> seen;
    };
    FwThread* receiverThread = makeThread();
    std::unique_ptr<CStitchReceiver> receiver;
    // The receiver is made on receiverThread, where it is to take its messages, and is destroyed
    // there further down.
    ASSERT_TRUE(runOn(receiverThread, [&] { receiver = std::make_unique<CStitchReceiver>(); }));
    ASSERT_TRUE(runOn(senderThread, [&] { EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender().send(stitches); }));
    // The send ran on another thread, so the receiving thread has to work off its delivery before
    // seen is looked at.
    ASSERT_TRUE(flush(receiverThread));
    ASSERT_TRUE(runOn(receiverThread, [&] {
        // Equal addresses prove that the stitches were not copied on their way between the
        // threads.
        EXPECT_EQ(receiver->seen.get(), stitches.get());
        receiver.reset();
    }));
    // Counts messages, not stitches: the local pointer still holds the stitch data, while the
    // message itself must be gone.
    EXPECT_EQ(EBYI::CMsgEBYStitchData::getPool().getUsedCount(), 0u);
}

} // namespace
