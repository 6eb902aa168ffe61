#pragma once
// The UI's client of the machine keys: it owns a key-code handler and binds virtual-function codes
// to UI actions. A plain binding runs its action once per firing of its code; a repeatable binding
// runs it on its start code and then every interval (counted in 100 ms timer ticks) until its stop
// code comes. Beside the permanent bindings each code has a stack of temporary bindings, of which
// only the top one is enabled. While the machine is locked (sub-mode "MachineLocked") only code 41
// gets through.
// The handler tells only the last callback registered for a code, so the delegator registers one
// adapter per code, which hands the code to every binding that listens to it: the permanent
// bindings of the code and the whole stack (its disabled bindings ignore start codes but still
// hear their stop codes).
// Thread: the UI thread (the thread given to startOnThread) for everything.
#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactive.h"
#include "io/VFM/IVirtualFunctionCB.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VFM {
class CKeyCodeHandler;
} // namespace VFM

namespace UICUtil {

class CUIVFMActionDelegator : public UICI::IUIReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // The timer period, which is also the time each tick counts down.
    static constexpr std::uint32_t kTickMs = 100;
    // The sub-mode in which only kUnlockCode passes.
    static constexpr std::int32_t kMachineLockedSubMode = SYMI::eMachineLocked;
    static constexpr int kUnlockCode = 41;

    class CVirtualFunctionAdapter;

    // One binding of an action to a code (plain) or to a start and a stop code (repeatable).
    class CActionDelegator {
    public:
        // Plain: the handler and the action must be given (else the program stops).
        CActionDelegator(CUIVFMActionDelegator& owner, VFM::CKeyCodeHandler* handler, int code,
                         UICI::IUIAction* action);
        // Repeatable: also the interval must be above 0.
        CActionDelegator(CUIVFMActionDelegator& owner, VFM::CKeyCodeHandler* handler, int startCode, int stopCode,
                         std::uint32_t intervalMs, UICI::IUIAction* action);
        // Stops listening to its codes and releases the action.
        ~CActionDelegator();
        CActionDelegator(const CActionDelegator&) = delete;
        CActionDelegator& operator=(const CActionDelegator&) = delete;

        // One of its codes fired.
        void onVirtualFunction(int code);
        // Counts a running repetition down by the elapsed time; runs the action when it is due.
        void tick(std::uint32_t elapsedMs);

        void setEnabled(bool enabled) { m_enabled = enabled; }
        bool isEnabled() const { return m_enabled; }
        int getStartCode() const { return m_startCode; }
        // 0 for a plain binding.
        int getStopCode() const { return m_stopCode; }
        std::uint32_t getRepeatInterval() const { return m_repeatInterval; }
        UICI::IUIAction* getAction() const { return m_action; }
        bool isRepeating() const { return m_remaining > 0; }

    private:
        void run();

        bool m_enabled = true;
        std::uint32_t m_repeatInterval = 0;
        std::uint32_t m_remaining = 0;
        int m_startCode;
        int m_stopCode = 0;
        CUIVFMActionDelegator& m_owner;
        UICI::IUIAction* m_action;
    };

    // The temporary bindings of one code; the top one is the enabled one.
    class CActionDelegatorStack {
    public:
        // The handler must be given (else the program stops).
        CActionDelegatorStack(int code, VFM::CKeyCodeHandler* handler);

        void push(std::unique_ptr<CActionDelegator> binding);
        // Deletes the top binding and enables the one below; nothing on an empty stack.
        void pop();
        CActionDelegator* top() const { return m_bindings.empty() ? nullptr : m_bindings.back().get(); }
        std::size_t size() const { return m_bindings.size(); }
        int getCode() const { return m_code; }

    private:
        std::vector<std::unique_ptr<CActionDelegator>> m_bindings;
        int m_code;
    };

    class CActionPushAction : public UICI::IUIAction {
    public:
        // The delegator and the action must be given; the action is referenced while this lives.
        CActionPushAction(int code, CUIVFMActionDelegator* delegator, UICI::IUIAction* action);
        ~CActionPushAction() override;
        void execute(float argument) override;

    private:
        int m_code;
        CUIVFMActionDelegator* m_delegator;
        UICI::IUIAction* m_action;
    };

    class CActionPushRepeatableAction : public UICI::IUIAction {
    public:
        CActionPushRepeatableAction(std::uint32_t intervalMs, int startCode, int stopCode,
                                    CUIVFMActionDelegator* delegator, UICI::IUIAction* action);
        ~CActionPushRepeatableAction() override;
        void execute(float argument) override;

    private:
        std::uint32_t m_intervalMs;
        int m_startCode;
        int m_stopCode;
        CUIVFMActionDelegator* m_delegator;
        UICI::IUIAction* m_action;
    };

    class CActionPopAction : public UICI::IUIAction {
    public:
        CActionPopAction(int code, CUIVFMActionDelegator* delegator);
        void execute(float argument) override;

    private:
        int m_code;
        CUIVFMActionDelegator* m_delegator;
    };

    // Made on the UI thread: the timer's ticks arrive on the thread that made the delegator.
    explicit CUIVFMActionDelegator(FwThread* thread);
    ~CUIVFMActionDelegator() override;

    // The life-cycle step, not the timer's.
    using UICI::IUIReactive::start;

    // Makes the key-code handler.
    bool create() override;
    bool resolveRelations() override;
    // Starts the statechart, then binds the handler to the same thread and starts it.
    bool startOnThread(FwThread* thread) override;
    // Starts the 100 ms timer; completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Stops the timer and deletes every binding; completes at once.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Deletes the key-code handler.
    void terminateThings() override;

    void onTimeout(MSGI::CMsgTimer* message) override;

    // The bindings need the handler: only after create.
    void setAction(int code, UICI::IUIAction* action);
    void setRepeatableAction(int startCode, int stopCode, std::uint32_t intervalMs, UICI::IUIAction* action);
    // Deletes every permanent binding of the start code.
    void removeAction(int code);
    // Every permanent binding and every stack's top.
    void setEnabled(bool enabled);
    void pushAction(int code, UICI::IUIAction* action);
    void pushRepeatableAction(int startCode, int stopCode, std::uint32_t intervalMs, UICI::IUIAction* action);
    void popAction(int code);

    // New actions bound to this delegator (no reference taken for the caller).
    UICI::IUIAction* createPushAction(int code, UICI::IUIAction* action);
    UICI::IUIAction* createPushRepeatableAction(int startCode, int stopCode, std::uint32_t intervalMs,
                                                UICI::IUIAction* action);
    UICI::IUIAction* createPopAction(int code);

    VFM::CKeyCodeHandler* getKeyCodeHandler() const { return m_keyCodeHandler; }
    std::size_t getBindingCount() const { return m_bindings.size(); }
    // The first permanent binding of the start code, or null.
    CActionDelegator* findBinding(int startCode) const;

    // The binding starts or stops listening to the code (the bindings call these).
    void listen(int code, CActionDelegator* binding);
    void unlisten(int code, CActionDelegator* binding);

private:
    CActionDelegatorStack& stackOf(int code);
    bool isPermanent(const CActionDelegator* binding) const;
    void deleteBindings();

    std::vector<std::unique_ptr<CActionDelegator>> m_bindings;
    std::map<int, std::unique_ptr<CActionDelegatorStack>> m_stacks;
    std::map<int, std::unique_ptr<CVirtualFunctionAdapter>> m_adapters;
    VFM::CKeyCodeHandler* m_keyCodeHandler = nullptr;
};

// The registration of one code with the key-code handler: tells every binding listening to the
// code, in the order they started listening, unless the machine is locked and the code is not
// the unlock code.
class CUIVFMActionDelegator::CVirtualFunctionAdapter : public VFM::IVirtualFunctionCB {
public:
    // Registers itself for the code; the handler must be given (else the program stops).
    CVirtualFunctionAdapter(int code, VFM::CKeyCodeHandler* handler);
    // Unregisters itself.
    ~CVirtualFunctionAdapter() override;
    CVirtualFunctionAdapter(const CVirtualFunctionAdapter&) = delete;
    CVirtualFunctionAdapter& operator=(const CVirtualFunctionAdapter&) = delete;

    void onVirtualFunction() override;
    int getDelegatorIndex() override { return m_value; }
    void setDelegatorIndex(int index) override { m_value = index; }

    void add(CActionDelegator* binding);
    void remove(CActionDelegator* binding);
    bool has(const CActionDelegator* binding) const;
    bool empty() const { return m_bindings.empty(); }

private:
    int m_value = 0;
    int m_code;
    std::vector<CActionDelegator*> m_bindings;
    VFM::CKeyCodeHandler* m_handler;
};

} // namespace UICUtil
