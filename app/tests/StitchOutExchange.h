#pragma once
// For end-to-end tests that hand a design to the machine for stitch-out on the PC link's data
// exchange, as the PC does, make the design's file and play the embroidery module's part of the
// start on the message gateway.
#include "app/tests/ForwardedMessages.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StraightStitchDst.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "host_link/testsupport/PcLinkClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

namespace apptest {

// Sends the design at `path` ("StoreFile" with the action "stitchout") and returns the machine's
// reply; the notifications before it are acknowledged. The machine takes a request that crossed
// one of its notifications as the answer to that notification and never replies to it, and it
// refuses a design that comes before its embroidery control has started: the PC then sends the
// design again, at most three times. None when the machine answers nothing at all.
inline std::optional<pclink::AdxMessage> stitchOutDesign(pclink::PcLinkClient& pc, std::uint8_t port,
                                                         const std::string& path, const std::string& bytes)
{
    using namespace std::chrono_literals;
    std::optional<pclink::AdxMessage> reply;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(2s);
        }
        if (!pc.send(port, pclink::adxFrame(pclink::adxMessage("StoreFile", {{"Path", path}, {"Action", "stitchout"}}),
                                            bytes))) {
            return std::nullopt;
        }
        bool crossed = false;
        reply.reset();
        for (int frames = 0; frames < 50 && !reply.has_value(); ++frames) {
            const std::optional<std::string> frame = pc.receive(port, crossed ? 15s : 60s);
            if (!frame.has_value()) {
                break;
            }
            std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
            if (!message.has_value()) {
                return pclink::AdxMessage{"<bad frame>", {}, *frame};
            }
            if (pclink::isAdxNotification(message->name)) {
                pc.send(port, pclink::adxAcknowledgement());
                crossed = true;
                continue;
            }
            reply = std::move(message);
        }
        if (reply.has_value() && reply->value("Result") == std::optional<std::string>("true")) {
            return reply;
        }
        if (!reply.has_value() && !crossed) {
            return std::nullopt;
        }
    }
    return reply;
}

// The start of a stitch-out as the embroidery module sees it: the start/stop key pressed and
// released, the hoop detection answered with hoop 105 attached, then the stitch data and the
// permission to run, each waited for after the one before. `forwarded` must forward
// CMsgEBYDetectHoop, CMsgEBYStitchData and CMsgEBYRunningIsAllowed.
inline ::testing::AssertionResult startStitchOutAsModule(RunningProgram& program, ForwardedMessages& forwarded)
{
    for (const char* message :
         {"<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>1 </KeyPressed></Message>",
          "<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>0 </KeyPressed></Message>"}) {
        if (const ::testing::AssertionResult sent = program.sendByGateway(message); !sent) {
            return sent;
        }
    }
    if (!forwarded.next({"\"CMsgEBYDetectHoop\""})) {
        return ::testing::AssertionFailure() << "no hoop detection after the start key\n" << forwarded.all();
    }
    if (const ::testing::AssertionResult sent = program.sendByGateway(
            "<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>1 </MovingStatus>"
            "<PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY><XSensorIsOk>1 </XSensorIsOk>"
            "<YSensorIsOk>1 </YSensorIsOk></Message>");
        !sent) {
        return sent;
    }
    if (!forwarded.next({"\"CMsgEBYStitchData\""})) {
        return ::testing::AssertionFailure() << "no stitch data after the hoop\n" << forwarded.all();
    }
    if (!forwarded.next({"\"CMsgEBYRunningIsAllowed\"", "<IsAllowed>1"})) {
        return ::testing::AssertionFailure() << "no permission to run after the stitch data\n" << forwarded.all();
    }
    return ::testing::AssertionSuccess();
}

// The module stitches a layer, reporting each stitch index given, and stops at the layer's end;
// at the design's end the machine answers with the hoop's move, which this returns (none when no
// move comes).
inline std::optional<std::string> stitchLayerAsModule(RunningProgram& program, ForwardedMessages& forwarded,
                                                      std::initializer_list<int> reportedStitches)
{
    if (!program.sendByGateway("<Message TYPE=\"CMsgEBYStitchingStarted\"></Message>")) {
        return std::nullopt;
    }
    for (const int stitch : reportedStitches) {
        if (!program.sendByGateway("<Message TYPE=\"CMsgEBYStitchingStatus\"><StitchIndex>" + std::to_string(stitch) +
                                   " </StitchIndex><LayerIndex>0 </LayerIndex><LayerTime>0 </LayerTime>"
                                   "<TotalTime>0 </TotalTime></Message>")) {
            return std::nullopt;
        }
    }
    if (!program.sendByGateway("<Message TYPE=\"CMsgEBYStitchingStopped\"><StopReason>1 </StopReason></Message>")) {
        return std::nullopt;
    }
    return forwarded.next({"\"CMsgEBYMoveToDefinedPosition\""});
}

} // namespace apptest
