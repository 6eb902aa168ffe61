#pragma once
// Two numbered slots for plain functions that hardware-level code calls by index, without the
// caller and the registering component knowing each other. Slot 1 holds the exception manager's
// serial-buffer-overflow handler (the start-up puts it there); slot 0 stays empty. A single
// instance made on first use. Thread: any; each slot is written once and read without a lock.
#include <atomic>

namespace IOPI {

class CExceptionHandlerRegistry {
public:
    using Handler = void (*)();

    // The slot of the serial-buffer-overflow handler.
    static constexpr int kSerialBufferOverflow = 1;

    static CExceptionHandlerRegistry& instance();

    // Stores the handler when the slot is empty: the first registration for a slot wins and later
    // ones are ignored. An index other than 0 or 1 goes to the assertion handler.
    void registerHandler(int index, Handler handler);
    // Calls the slot's handler, when one is set, on the calling thread. An index other than 0 or
    // 1 goes to the assertion handler.
    void callHandler(int index);

    // Registers a handler when it is built, for a component that keeps one as a static object.
    class CRegistrar {
    public:
        CRegistrar(int index, Handler handler);
    };

private:
    CExceptionHandlerRegistry() = default;

    static constexpr int kSlotCount = 2;
    std::atomic<Handler> m_handlers[kSlotCount] = {};
};

} // namespace IOPI
