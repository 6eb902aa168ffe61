// The bitmap subscribers' registry: who is subscribed to which provider, in which order, and
// what play, pause, scrub and the notifications reach.
#include "ui/UIF/looks/IUIFBitmapCB.h"

#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UIF::IUIFBitmapCB;
using UIF::IUIFBitmapProvider;

// Records what reaches it, with its name, in one shared log.
class CbLogProvider : public IUIFBitmapProvider {
public:
    // The log is held by reference, so the string must be declared before the provider and outlive
    // it.
    CbLogProvider(std::string name, std::string& log, bool animated = true)
        : m_name(std::move(name)), m_log(log), m_animated(animated)
    {
    }
    bool isAnimated() override { return m_animated; }
    const GkBitmap* getBitmap() override { return nullptr; }
    void onSubscribed(IUIFBitmapCB*) override { m_log += "sub " + m_name + ";"; }
    void togglePlay(IUIFBitmapCB*) override { m_log += "play " + m_name + ";"; }
    bool scrub(IUIFBitmapCB*, bool relative, int value) override
    {
        // The letter tells the modes apart: a relative scrub of b by -4 is logged as "scrub b
        // r-4;", an absolute one to 2 as "scrub b a2;".
        m_log += "scrub " + m_name + (relative ? " r" : " a") + std::to_string(value) + ";";
        return scrubAnswer;
    }
    // False until a test sets it, so that a true answer from the subscriber's scrub can be traced
    // to the one provider that gave it.
    bool scrubAnswer = false;

private:
    std::string m_name;
    std::string& m_log;
    bool m_animated;
};

class CbLogSubscriber : public IUIFBitmapCB {
public:
    CbLogSubscriber(std::string name, std::string& log, bool allows = true)
        : m_name(std::move(name)), m_log(log), m_allows(allows)
    {
    }
    void onBitmapChanged(IUIFBitmapProvider*) override
    {
        m_log += "changed " + m_name + ";";
        // Leaves from inside the notification, so the registry changes while it is being walked;
        // null drops the subscriber's pairs with whatever providers it has.
        if (leaveOnChange) {
            unsubscribe(nullptr);
        }
    }
    bool allowsPlayPause(IUIFBitmapProvider*) override { return m_allows; }
    bool leaveOnChange = false;

private:
    std::string m_name;
    std::string& m_log;
    bool m_allows;
};

TEST(BitmapSubscriberTest, SubscribingRegistersAPairOnceAndOnlyWithAnimatedProviders)
{
    std::string log;
    CbLogProvider still("still", log, false);
    CbLogProvider moving("moving", log);
    CbLogSubscriber widget("w", log);
    // A provider that is not animated is turned away before onSubscribed, which is why the log
    // below has no "sub still;".
    widget.subscribe(&still);
    EXPECT_FALSE(widget.isSubscribed());
    widget.subscribe(&moving);
    widget.subscribe(&moving);
    EXPECT_TRUE(widget.isSubscribed());
    EXPECT_EQ(log, "sub moving;");
    EXPECT_TRUE(IUIFBitmapCB::isRegistered(&widget, &moving));
    EXPECT_FALSE(IUIFBitmapCB::isRegistered(&widget, &still));
    IUIFBitmapCB::forgetProvider(&moving);
}

TEST(BitmapSubscriberTest, PlayScrubAndUnsubscribeReachThePairsOfTheSubscriberInOrder)
{
    std::string log;
    CbLogProvider a("a", log);
    CbLogProvider b("b", log);
    CbLogSubscriber first("1", log);
    CbLogSubscriber second("2", log);
    // Not subscribed yet: nothing acts.
    first.togglePlay(nullptr);
    EXPECT_FALSE(first.scrub(nullptr, true, 3));
    EXPECT_EQ(log, "");

    // b is subscribed before a, against their order of construction, so the log shows that the
    // order of subscribing counts.
    first.subscribe(&b);
    first.subscribe(&a);
    second.subscribe(&a);
    log.clear();
    // Null addresses the providers of this subscriber; the pair of second with a must not add
    // another "play a;".
    first.togglePlay(nullptr);
    EXPECT_EQ(log, "play b;play a;");
    log.clear();
    first.togglePlay(&a);
    EXPECT_EQ(log, "play a;");
    log.clear();
    // b is asked first and answers false, yet a is still asked and its true becomes the result.
    a.scrubAnswer = true;
    EXPECT_TRUE(first.scrub(nullptr, true, -4));
    EXPECT_EQ(log, "scrub b r-4;scrub a r-4;");
    log.clear();
    // Naming b confines the call to it, so the true that a would give does not show.
    EXPECT_FALSE(first.scrub(&b, false, 2));
    EXPECT_EQ(log, "scrub b a2;");

    first.unsubscribe(&b);
    EXPECT_TRUE(first.isSubscribed());
    EXPECT_FALSE(IUIFBitmapCB::isRegistered(&first, &b));
    EXPECT_TRUE(IUIFBitmapCB::isRegistered(&first, &a));
    first.unsubscribe(nullptr);
    EXPECT_FALSE(first.isSubscribed());
    EXPECT_FALSE(IUIFBitmapCB::isRegistered(&first, &a));
    EXPECT_TRUE(IUIFBitmapCB::isRegistered(&second, &a));
    // Removal from the provider's side: it ends the pair that second still has with a.
    IUIFBitmapCB::forgetProvider(&a);
    EXPECT_FALSE(IUIFBitmapCB::isRegistered(&second, &a));
}

TEST(BitmapSubscriberTest, NotificationsAndThePlayPauseQuestionGoToTheProvidersSubscribers)
{
    std::string log;
    CbLogProvider a("a", log);
    CbLogProvider lonely("lonely", log);
    CbLogSubscriber first("1", log, true);
    CbLogSubscriber second("2", log, false);
    first.subscribe(&a);
    second.subscribe(&a);
    log.clear();
    EXPECT_TRUE(IUIFBitmapCB::notifyBitmapChanged(&a));
    EXPECT_EQ(log, "changed 1;changed 2;");
    // The last subscriber answers.
    EXPECT_FALSE(IUIFBitmapCB::askAllowsPlayPause(&a));
    // Both leave and join again in the opposite order. That puts first, which allows, at the end,
    // and the answer turns from false to true with the same two subscribers.
    first.unsubscribe(nullptr);
    second.unsubscribe(nullptr);
    second.subscribe(&a);
    first.subscribe(&a);
    EXPECT_TRUE(IUIFBitmapCB::askAllowsPlayPause(&a));
    // With no subscribers both calls answer false, so a false from the question can mean a refusal
    // or that nobody was there to ask.
    EXPECT_FALSE(IUIFBitmapCB::notifyBitmapChanged(&lonely));
    EXPECT_FALSE(IUIFBitmapCB::askAllowsPlayPause(&lonely));
    IUIFBitmapCB::forgetProvider(&a);
}

TEST(BitmapSubscriberTest, ASubscriberMayLeaveWhileNotifiedAndIsForgottenWhenDestroyed)
{
    std::string log;
    CbLogProvider a("a", log);
    CbLogSubscriber stays("stays", log);
    {
        CbLogSubscriber leaves("leaves", log);
        leaves.leaveOnChange = true;
        leaves.subscribe(&a);
        stays.subscribe(&a);
        log.clear();
        // stays comes right after leaves in the order, so a walk that lost its place when the
        // current pair was removed would show as a missing "changed stays;".
        EXPECT_TRUE(IUIFBitmapCB::notifyBitmapChanged(&a));
        EXPECT_EQ(log, "changed leaves;changed stays;");
        EXPECT_FALSE(IUIFBitmapCB::isRegistered(&leaves, &a));
        // Joins again so that the destructor at the end of this block has a pair to remove.
        leaves.subscribe(&a);
    }
    // The destroyed subscriber is not called.
    log.clear();
    EXPECT_TRUE(IUIFBitmapCB::notifyBitmapChanged(&a));
    EXPECT_EQ(log, "changed stays;");
    IUIFBitmapCB::forgetProvider(&a);
}

} // namespace
