/*
 * Keeps one process-wide list of (subscriber, provider) pairs and routes calls through it both
 * ways: play and scrub requests go from a subscriber to its providers, change notices and the
 * play-pause question go from a provider to its subscribers. These loops run over a copy of the
 * matching pairs and test each pair against the live list before calling. The mark in a subscriber
 * only cuts its own requests short; the list decides who is called. The list holds bare pointers,
 * so a provider must be forgotten before it is destroyed.
 */
#include "ui/UIF/looks/IUIFBitmapCB.h"

#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <algorithm>
#include <vector>

namespace UIF {

namespace {

struct BitmapSubscription {
    IUIFBitmapCB* subscriber;
    IUIFBitmapProvider* provider;
};

// One registry for the process. Never destroyed, so that subscribers destroyed at process exit
// still find it.
std::vector<BitmapSubscription>& bitmapSubscriptions()
{
    static auto* registry = new std::vector<BitmapSubscription>;
    return *registry;
}

bool bitmapSubscriptionMatches(const BitmapSubscription& entry, const IUIFBitmapCB* subscriber,
                               const IUIFBitmapProvider* provider)
{
    return entry.subscriber == subscriber && (provider == nullptr || entry.provider == provider);
}

// The pairs to call, taken before calling: a callback may subscribe or unsubscribe (a widget
// hidden by its own redraw), so each pair is checked again just before its call.
std::vector<BitmapSubscription> bitmapSubscriptionsMatching(const IUIFBitmapCB* subscriber,
                                                            const IUIFBitmapProvider* provider)
{
    std::vector<BitmapSubscription> matching;
    for (const BitmapSubscription& entry : bitmapSubscriptions()) {
        // A null subscriber selects by provider alone, and a null provider then matches nothing,
        // since subscribe registers no null. With a subscriber given, a null provider matches all
        // of its pairs.
        if (subscriber != nullptr ? bitmapSubscriptionMatches(entry, subscriber, provider)
                                  : entry.provider == provider) {
            matching.push_back(entry);
        }
    }
    return matching;
}

} // namespace

IUIFBitmapCB::~IUIFBitmapCB()
{
    // Every pair goes, whether or not the mark is set: no dangling subscriber stays behind.
    std::erase_if(bitmapSubscriptions(), [this](const BitmapSubscription& entry) { return entry.subscriber == this; });
}

void IUIFBitmapCB::onBitmapChanged(IUIFBitmapProvider*) {}

bool IUIFBitmapCB::allowsPlayPause(IUIFBitmapProvider*)
{
    return true;
}

void IUIFBitmapCB::subscribe(IUIFBitmapProvider* provider)
{
    if (provider == nullptr || !provider->isAnimated()) {
        return;
    }
    m_subscribed = 1;
    if (isRegistered(this, provider)) {
        return;
    }
    // The pair is in the list before the provider hears of it, so a notifyBitmapChanged made from
    // within onSubscribed already reaches this subscriber.
    bitmapSubscriptions().push_back({this, provider});
    provider->onSubscribed(this);
}

void IUIFBitmapCB::unsubscribe(IUIFBitmapProvider* provider)
{
    if (m_subscribed == 0) {
        return;
    }
    std::erase_if(bitmapSubscriptions(), [this, provider](const BitmapSubscription& entry) {
        return bitmapSubscriptionMatches(entry, this, provider);
    });
    // Dropping a single provider leaves the mark set even if it was the last one, so isSubscribed
    // can be true with no pair left; later requests then find nothing to call.
    if (provider == nullptr) {
        m_subscribed = 0;
    }
}

void IUIFBitmapCB::togglePlay(IUIFBitmapProvider* provider)
{
    if (m_subscribed == 0) {
        return;
    }
    for (const BitmapSubscription& entry : bitmapSubscriptionsMatching(this, provider)) {
        if (isRegistered(entry.subscriber, entry.provider)) {
            entry.provider->togglePlay(this);
        }
    }
}

bool IUIFBitmapCB::scrub(IUIFBitmapProvider* provider, bool relative, int value)
{
    if (m_subscribed == 0) {
        return false;
    }
    bool any = false;
    for (const BitmapSubscription& entry : bitmapSubscriptionsMatching(this, provider)) {
        // A true answer does not end the loop: every matching provider that is still registered
        // gets the scrub.
        if (isRegistered(entry.subscriber, entry.provider) && entry.provider->scrub(this, relative, value)) {
            any = true;
        }
    }
    return any;
}

bool IUIFBitmapCB::notifyBitmapChanged(IUIFBitmapProvider* provider)
{
    bool any = false;
    for (const BitmapSubscription& entry : bitmapSubscriptionsMatching(nullptr, provider)) {
        if (isRegistered(entry.subscriber, entry.provider)) {
            any = true;
            entry.subscriber->onBitmapChanged(provider);
        }
    }
    return any;
}

bool IUIFBitmapCB::askAllowsPlayPause(IUIFBitmapProvider* provider)
{
    bool answer = false;
    for (const BitmapSubscription& entry : bitmapSubscriptionsMatching(nullptr, provider)) {
        if (isRegistered(entry.subscriber, entry.provider)) {
            // Each answer replaces the one before, so subscribers answering true and then false
            // give false.
            answer = entry.subscriber->allowsPlayPause(provider);
        }
    }
    return answer;
}

void IUIFBitmapCB::forgetProvider(IUIFBitmapProvider* provider)
{
    std::erase_if(bitmapSubscriptions(),
                  [provider](const BitmapSubscription& entry) { return entry.provider == provider; });
}

bool IUIFBitmapCB::isRegistered(const IUIFBitmapCB* subscriber, const IUIFBitmapProvider* provider)
{
    const auto& registry = bitmapSubscriptions();
    return std::any_of(registry.begin(), registry.end(), [subscriber, provider](const BitmapSubscription& entry) {
        return entry.subscriber == subscriber && entry.provider == provider;
    });
}

} // namespace UIF
