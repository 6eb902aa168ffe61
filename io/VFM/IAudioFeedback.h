#pragma once
// The sink of key sounds, implemented by the user interface: a key function fired, with the
// pressed state of its first key (a sound for a press, silence for a release).
// Thread: called on the thread of the key code handler that carries it. Owned by the UI.
namespace VFM {

class IAudioFeedback {
public:
    virtual ~IAudioFeedback() = default;

    virtual void onAudioFeedback(bool pressed) = 0;

protected:
    IAudioFeedback() = default;
    IAudioFeedback(const IAudioFeedback&) = default;
    IAudioFeedback& operator=(const IAudioFeedback&) = default;
};

} // namespace VFM
