#pragma once
// The IO-point registry: the points by name in byte-wise name order, each entry with its legacy
// flag, and the fixed names behind the deprecated getters by index. It never owns or deletes a
// point. Thread: no lock (see IOPI::IIOPointMGR). Installed by the start-up as
// IOPI::IIOPointMGR; it lives as long as the process.
#include "io/IOPI/points/IIOPointMGR.h"

#include <map>
#include <string>

namespace IOPI {
class IGraphicScreen;
}

namespace IOPMgr {

class CIOPointMGR : public IOPI::IIOPointMGR {
public:
    CIOPointMGR();
    ~CIOPointMGR() override;

    IOPI::IAnalogInput* getAnalogInput(int index) override;
    IOPI::IAnalogOutput* getAnalogOutput(int index) override;
    IOPI::IAsyncSerialInputOutput* getAsyncSerialInputOutput(int index) override;
    IOPI::IDigitalInput* getDigitalInput(int index) override;
    IOPI::IDigitalOutput* getDigitalOutput(int index) override;
    const std::string& getFirstIOPointName() override;
    IOPI::IHardwareTimer* getHardwareTimer(int index) override;
    // Traces the Warning "Unregistred IO-Point '<name>' requested!" for an unknown name, and the
    // Error "Use of Legacy IO-Point '<name>'" for a legacy one.
    IOPI::IIOPoint* getIOPoint(const std::string& name) override;
    IOPI::IIicDevice* getIicDevice() override;
    IOPI::IMachinePosition* getMachinePosition() override;
    const std::string& getNextIOPointName() override;
    IOPI::ISpeedMeasuring* getSpeedMeasuring() override;
    IOPI::IStepper* getStepper(int index) override;
    IOPI::ITouch* getTouch() override;
    IOPI::IUartDevice* getUartDevice(int index) override;
    IOPI::IWatchDog* getWatchDog() override;
    bool isRegistered(const std::string& name) override;
    void registerIOPoint(const char* name, IOPI::IIOPoint* point, bool legacy) override;
    void registerIOPoint(const char* name, IOPI::IIOPoint* point) override;
    bool unregisterIOPoint(const char* name) override;

    IOPI::IGraphicScreen* getGraphicScreen();

private:
    struct Entry {
        bool legacy;
        IOPI::IIOPoint* point;
    };
    using EntryMap = std::map<std::string, Entry>;

    // The point under the name of a deprecated getter, with its deprecation trace before or
    // after the lookup.
    IOPI::IIOPoint* getDeprecated(const char* method, const char* name, bool traceFirst);

    EntryMap m_entries;
    // The next entry of the enumeration.
    EntryMap::iterator m_cursor;
    // The text handed out by the enumeration.
    std::string m_enumeratedName;
};

} // namespace IOPMgr
