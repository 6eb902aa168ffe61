// The sewing controller's interface: the manager's name and the pattern selection message, which
// arrives by name from scripts and the PC link.
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"

#include "messaging/MSGI/IMsgFactory.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Hands the status back instead of asserting it, so the same helper serves the texts that must be
// read and the one that must be rejected.
std::int32_t swciRead(SERI::IComplexType& object, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(object);
    return streamer.getStatus();
}

TEST(SwciSelectPattern, TheScriptFormWithNrTwelveRoundTrips)
{
    // The factory creates by name, so the class has to be registered before create is called.
    SWCI::CMsgSWCSelectPattern::registerClass();
    std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create("CMsgSWCSelectPattern");
    ASSERT_NE(made, nullptr);
    // A view only; made keeps the ownership.
    auto* message = dynamic_cast<SWCI::CMsgSWCSelectPattern*>(made.get());
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(swciRead(*message, "<root><CMsgSWCSelectPattern><Nr>12</Nr></CMsgSWCSelectPattern></root>"),
              SERI::kStreamGood);
    EXPECT_EQ(message->getNr(), 12);

    std::string text;
    {
        // The writer and the streamer end with this block, before text is examined.
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(*message);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    }
    // The writer puts a blank after the number, and the second reading below has to accept it.
    EXPECT_NE(text.find("<Nr>12 </Nr>"), std::string::npos) << text;
    // The next tag after the closing Nr must be the message's own closing tag, so an additional
    // field would fail here.
    EXPECT_EQ(text.find("<", text.find("</Nr>") + 1), text.find("</CMsgSWCSelectPattern>")) << "Nr alone: " << text;

    SWCI::CMsgSWCSelectPattern again;
    // The streamer writes the message without an outer element, so the root is added for reading.
    ASSERT_EQ(swciRead(again, "<root>" + text + "</root>"), SERI::kStreamGood) << text;
    EXPECT_EQ(again.getNr(), 12);

    EXPECT_EQ(swciRead(again, "<root><CMsgSWCSelectPattern></CMsgSWCSelectPattern></root>") == SERI::kStreamGood, false)
        << "Nr is mandatory";
}

// Before its subsystem is created the manager has no mode changer: it is in neither mode, while
// its tables answer as always.
TEST(SwciSewingControllerMGR, IsNamedSwcAndBeforeItsCreationInNeitherMode)
{
    // Constructed directly and not published through setInstance, so no shared manager is left
    // behind for other tests.
    SWC::CSewingControllerMGR manager;
    SWCI::ISewingControllerMGR& sewing = manager;
    EXPECT_STREQ(sewing.getName(), "SWC");
    EXPECT_FALSE(sewing.isSewingModeActive());
    EXPECT_FALSE(sewing.isSilentModeActive());
    EXPECT_TRUE(sewing.isSewingMode(SYMI::eSewing, 0));
    EXPECT_FALSE(sewing.isSilentMode(SYMI::eSewing, 0));
}

} // namespace
