#pragma once
// The subscriber side of animated pictures: a widget (or a picture of a help page) subscribes to
// the animated providers it draws, hears when a frame changed, and plays, pauses or scrubs them.
// One registry for the process holds the (subscriber, provider) pairs in order of subscription.
// Thread: UI thread only; the registry is not locked. The registry holds no references: a
// subscriber unsubscribes in its destructor, a provider is forgotten when it unloads.
#include <cstdint>

namespace UIF {

class IUIFBitmapProvider;

class IUIFBitmapCB {
public:
    // Unsubscribes from every provider.
    virtual ~IUIFBitmapCB();

    virtual void onBitmapChanged(IUIFBitmapProvider* provider);
    virtual bool allowsPlayPause(IUIFBitmapProvider* provider);

    // Only for an animated provider: marks this subscriber subscribed and registers the pair once
    // (the provider's onSubscribed then hears of it).
    void subscribe(IUIFBitmapProvider* provider);
    // The following act only once this subscriber has subscribed. A null provider means every
    // provider of this subscriber; unsubscribe(null) also clears the subscribed mark.
    void unsubscribe(IUIFBitmapProvider* provider);
    void togglePlay(IUIFBitmapProvider* provider);
    // True when any provider answered true.
    bool scrub(IUIFBitmapProvider* provider, bool relative, int value);

    bool isSubscribed() const { return m_subscribed != 0; }

    // onBitmapChanged of every subscriber of the provider, in registration order; true when
    // there was at least one.
    static bool notifyBitmapChanged(IUIFBitmapProvider* provider);
    // The last subscriber's allowsPlayPause; false without subscribers.
    static bool askAllowsPlayPause(IUIFBitmapProvider* provider);
    // Drops every pair with the provider.
    static void forgetProvider(IUIFBitmapProvider* provider);
    // Whether the pair is registered.
    static bool isRegistered(const IUIFBitmapCB* subscriber, const IUIFBitmapProvider* provider);

protected:
    IUIFBitmapCB() = default;
    // A copy subscribes to nothing.
    IUIFBitmapCB(const IUIFBitmapCB&) {}
    IUIFBitmapCB& operator=(const IUIFBitmapCB&) { return *this; }

private:
    std::uint8_t m_subscribed = 0;
};

} // namespace UIF
