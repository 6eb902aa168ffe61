#pragma once
// A presentation model that follows one console key: enabled while it is registered for the key
// with the key input control, selected while the key is held down, so that a bound widget lights
// up while the key is pressed. Each press or release of its key gives the key sound and notifies
// the observers; other keys are ignored. A model made for a virtual function follows the first key
// of that function's key-code map entry; without such a key it stays unregistered (never enabled,
// never selected) with key code 0.
// Life: counted; registered from construction until the destructor.
// Thread: the UI thread; the key messages arrive on the thread that made the model.
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICUtil {

class CUIModelKeyState : public UIF::CUIFPresentationModel,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    class CUIModelKeyStateFactory;

    // Follows the key code.
    explicit CUIModelKeyState(std::uint16_t keyCode);
    // Follows the first key code of the virtual function's key-code map entry, if there is one.
    explicit CUIModelKeyState(int virtualFunctionCode);
    ~CUIModelKeyState() override;

    bool isEnabled() override { return m_registered; }
    bool isSelected() override { return m_pressed; }

    // Subscribes to (true) or leaves (false) the model's key code, without a report of a key held
    // at the time; then stores the flag.
    void setRegistered(bool registered);
    void onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message) override;

    std::uint16_t getKeyCode() const { return m_keyCode; }

private:
    bool m_pressed = false;
    bool m_registered = false;
    std::uint16_t m_keyCode = 0;
};

// Makes key-state models for the window adapters of a sub-application, which owns it as a thing.
class CUIModelKeyState::CUIModelKeyStateFactory : public UICI::IUIBehavior {
public:
    CUIModelKeyStateFactory() = default;

    // A new model (no reference taken: the caller takes the first).
    CUIModelKeyState* createKeyStateModel(std::uint16_t keyCode);
    CUIModelKeyState* createFunctionKeyStateModel(int virtualFunctionCode);

    bool resolveRelations() override { return true; }
    // Deletes the factory.
    void terminate() override;
    // Stores the thread; whether one was given.
    bool startOnThread(FwThread* thread) override;
    void start() override {}
    FwThread* getThread() const { return m_thread; }

private:
    FwThread* m_thread = nullptr;
};

} // namespace UICUtil
