#pragma once
// The attached hoop's defined positions, as the embroidery module's script commands ask for them:
// each position operation answers a coordinate in tenths of a millimetre. An interface singleton;
// nothing in this system registers one, so the commands that ask find none. The registration is a
// plain static pointer: set it before any thread asks, clear it after the last.
#include <cstdint>

namespace EBYI {

class IEbyHoop {
public:
    virtual ~IEbyHoop() = default;

    virtual std::int32_t getPos5X() = 0;
    virtual std::int32_t getPos5Y() = 0;
    virtual std::int32_t getPos1X() = 0;
    virtual std::int32_t getPos1Y() = 0;
    virtual std::int32_t getPos2X() = 0;
    virtual std::int32_t getPos2Y() = 0;
    virtual std::int32_t getPos4X() = 0;
    virtual std::int32_t getPos4Y() = 0;
    // Whether positions 0, 1, 2, 4 and 5 may be asked for.
    virtual bool isHoopValid() = 0;
    // Position 6 is asked for without isHoopValid; a hoop without it answers 0.
    virtual std::int32_t getPos6X() { return 0; }
    virtual std::int32_t getPos6Y() { return 0; }
    virtual std::int32_t getPos0X() = 0;
    virtual std::int32_t getPos0Y() = 0;

    // The registered hoop, or null.
    static IEbyHoop* getInstance();
    // Takes ownership. A null hoop or a second registration stops the program.
    static void setInstance(IEbyHoop* hoop);
    // Deletes the registered hoop, if any, and clears the registration.
    static void deleteInstance();
};

} // namespace EBYI
