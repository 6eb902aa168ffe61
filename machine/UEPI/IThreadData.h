#pragma once
// The thread of one colour block. Texts are zero-terminated and stay valid until the next change.
#include <cstdint>

namespace UEPI {

class IThreadData {
public:
    virtual ~IThreadData() = default;
    virtual std::uint8_t getBlue() = 0;
    virtual std::uint8_t getGreen() = 0;
    virtual std::uint8_t getRed() = 0;
    // The brand or chart, e.g. "Isacord 40".
    virtual const char* getBrand() = 0;
    // The thread number as text.
    virtual const char* getNumber() = 0;
    virtual const char* getDescription() = 0;
    virtual void setBlue(std::uint8_t value) = 0;
    virtual void setGreen(std::uint8_t value) = 0;
    virtual void setRed(std::uint8_t value) = 0;
    virtual void setBrand(const char* text) = 0;
    virtual void setNumber(const char* text) = 0;
    virtual void setDescription(const char* text) = 0;
};

} // namespace UEPI
