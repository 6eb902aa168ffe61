#pragma once
// The IO-point registry as the other components see it: the one place where IO points are found
// by name. Whoever realises a point registers its IIOPoint part under a unique name before any
// component asks for it and unregisters it before destroying it; components look the name up
// and convert the answer to the kind they need. The getters by index are the deprecated way:
// each maps its index to a fixed name. One registry per process, installed by the start-up; it
// lives as long as the process. Thread: no lock; registration happens during the start-up and
// unregistration at the tear-down, lookups in between.
// Header-only: the persistence, built before the IO points, reaches the registry through it.
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <string>

namespace IOPI {

class IAnalogInput;
class IAnalogOutput;
class IAsyncSerialInputOutput;
class IDigitalInput;
class IDigitalOutput;
class IHardwareTimer;
class IIOPoint;
class IIicDevice;
class IMachinePosition;
class ISpeedMeasuring;
class IStepper;
class ITouch;
class IUartDevice;
class IWatchDog;

class IIOPointMGR {
public:
    virtual ~IIOPointMGR() = default;

    // The getters answer null when the point is not registered or of another kind; an index
    // beyond the fixed names is a fatal error.
    virtual IAnalogInput* getAnalogInput(int index) = 0;
    virtual IAnalogOutput* getAnalogOutput(int index) = 0;
    virtual IAsyncSerialInputOutput* getAsyncSerialInputOutput(int) { return nullptr; }
    virtual IDigitalInput* getDigitalInput(int index) = 0;
    virtual IDigitalOutput* getDigitalOutput(int index) = 0;
    // Starts an enumeration of the names of the points (those registered as legacy left out) in
    // byte-wise name order: the first name, or empty when there is none. The text is the
    // registry's, overwritten by the next call.
    virtual const std::string& getFirstIOPointName() { return noName(); }
    virtual IHardwareTimer* getHardwareTimer(int index) = 0;
    // The point registered under the name, or null.
    virtual IIOPoint* getIOPoint(const std::string& name)
    {
        static_cast<void>(name);
        TCSI_ASSERT(false); // a registry that does not override it cannot serve
        return nullptr;
    }
    virtual IIicDevice* getIicDevice() = 0;
    virtual IMachinePosition* getMachinePosition() = 0;
    // The next name of the enumeration, or empty at its end.
    virtual const std::string& getNextIOPointName() { return noName(); }
    virtual ISpeedMeasuring* getSpeedMeasuring() { return nullptr; }
    virtual IStepper* getStepper(int index) = 0;
    virtual ITouch* getTouch() = 0;
    virtual IUartDevice* getUartDevice(int index) = 0;
    virtual IWatchDog* getWatchDog() = 0;
    virtual bool isRegistered(const std::string& name) = 0;
    // Enters the point (not owned) under the name; a name registered already is a fatal error.
    // A legacy point is found by name but left out of the enumeration.
    virtual void registerIOPoint(const char* name, IIOPoint* point, bool legacy)
    {
        static_cast<void>(name);
        static_cast<void>(point);
        static_cast<void>(legacy);
        TCSI_ASSERT(false);
    }
    virtual void registerIOPoint(const char* name, IIOPoint* point)
    {
        static_cast<void>(name);
        static_cast<void>(point);
        TCSI_ASSERT(false);
    }
    // Removes the name; false when it was not registered. The point is not touched.
    virtual bool unregisterIOPoint(const char* name)
    {
        static_cast<void>(name);
        TCSI_ASSERT(false);
        return false;
    }

    // The installed registry, or null.
    static IIOPointMGR* getInstance() { return s_manager.load(); }
    // Takes ownership; a null registry or a second one is a fatal error.
    static void setInstance(IIOPointMGR* manager)
    {
        TCSI_ASSERT(manager != nullptr);
        TCSI_ASSERT(s_manager.load() == nullptr);
        s_manager.store(manager);
    }
    // Deletes the installed registry; none is a fatal error. The machine's tear-down keeps it.
    static void deleteInstance()
    {
        IIOPointMGR* manager = s_manager.exchange(nullptr);
        TCSI_ASSERT(manager != nullptr);
        delete manager;
    }

private:
    static const std::string& noName()
    {
        static const std::string none;
        return none;
    }

    static inline std::atomic<IIOPointMGR*> s_manager{nullptr};
};

} // namespace IOPI
