#pragma once
// The machine's EEPROM as the other components see it: the fixed 32-bit words, the compressed
// parameter values, the service objects, the usage counters and the identification block. One
// device per process, installed by the start-up and deleted by its tear-down.
// Thread: any, but every sequence of operations runs under one CAcquire.
#include <cstdint>
#include <string>

namespace FSAI {

class CServiceData;

class IEepromDevice {
public:
    // Locks the one EEPROM mutex shared by all users while a device is installed; the mutex is
    // re-entrant, so scopes may nest on one thread. Made on the stack around each sequence of
    // device operations.
    class CAcquire {
    public:
        CAcquire();
        ~CAcquire();
        CAcquire(const CAcquire&) = delete;
        CAcquire& operator=(const CAcquire&) = delete;

    private:
        bool m_locked;
    };

    // Destroying a device other than the installed one is a fatal error; destroying the
    // installed one uninstalls it.
    virtual ~IEepromDevice();

    // Each answers its success.
    virtual bool format() { return false; }
    // Erases the image and writes a fresh layout that the next start reads as valid, keeping what
    // a re-format keeps; by default the plain format.
    virtual bool formatAndInitialise() { return format(); }
    // One word of the fixed-data table; the value is set only on success.
    virtual bool readFixedData(std::int32_t index, std::int32_t& value) = 0;
    // The stored parameter data, uncompressed.
    virtual bool readParamData(std::string& data) = 0;
    // length bytes of the service-object area from the address on.
    virtual bool readServiceObject(std::uint32_t address, std::string& data, std::uint32_t length) = 0;
    virtual bool readServiceData(CServiceData& data) = 0;
    virtual bool readIdentification(std::string& text)
    {
        static_cast<void>(text);
        return false;
    }
    virtual bool writeFixedData(std::int32_t index, std::int32_t value) = 0;
    virtual bool writeParamData(const std::string& data) = 0;
    // The whole text at the address of the service-object area.
    virtual bool writeServiceObject(std::uint32_t address, const std::string& data) = 0;
    virtual bool writeServiceData(const CServiceData& data) = 0;

    // Whether a device is installed.
    static bool exists();
    // The installed device; none installed is a fatal error.
    static IEepromDevice* getInstance();
    // Takes ownership; a null device or a second one is a fatal error.
    static void setInstance(IEepromDevice* device);
    // Deletes the installed device; nothing when none is installed.
    static void deleteInstance();

protected:
    IEepromDevice() = default;
    IEepromDevice(const IEepromDevice&) = delete;
    IEepromDevice& operator=(const IEepromDevice&) = delete;
};

} // namespace FSAI
