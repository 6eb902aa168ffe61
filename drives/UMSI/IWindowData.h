#pragma once
// The bounds of the main shaft's position windows for components that only read them. One object
// implements it (the drive's window data); it sets itself as the instance while it lives.
// Any thread may ask; the table it reads does not change after the drive's configuration.
#include <cstdint>
#include <string>

namespace UMSI {

class IWindowData {
public:
    // Start and Stop of the window (truncated to 16 bits); false when there is no window data.
    virtual bool getWindow(const std::string& windowName, std::int16_t& start, std::int16_t& stop) = 0;
    // The window's length in increments; -1 when there is no window data.
    virtual std::int16_t getWindowLength(const std::string& windowName) = 0;

    // Forward to the instance; false and -1 without one.
    static bool getWindowOf(const std::string& windowName, std::int16_t& start, std::int16_t& stop);
    static std::int16_t getWindowLengthOf(const std::string& windowName);
    static IWindowData* getInstance();

protected:
    // A second instance while one is set is a programming error (assertion).
    IWindowData();
    ~IWindowData();
    IWindowData(const IWindowData&) = delete;
    IWindowData& operator=(const IWindowData&) = delete;
};

} // namespace UMSI
