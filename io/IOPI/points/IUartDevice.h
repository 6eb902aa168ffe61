#pragma once
// A UART: a serial byte stream with a reader, a writer and one callback, configured with a
// settings record.
#include "io/IOPI/points/INumericIOPoint.h"

#include <cstdint>

namespace IOPI {

class IStreamReader;
class IStreamWriter;
class IUartDeviceCB;

class IUartDevice : public INumericIOPoint {
public:
    // The line settings; only the baud rate has a user.
    class CUartSettings {
    public:
        std::int32_t getBaudrate() const { return m_baudrate; }
        CUartSettings& setBaudrate(std::int32_t baudrate)
        {
            m_baudrate = baudrate;
            return *this;
        }
        std::int32_t getDataBits() const { return m_dataBits; }
        CUartSettings& setDataBits(std::int32_t dataBits)
        {
            m_dataBits = dataBits;
            return *this;
        }
        std::uint8_t getOptionA() const { return m_optionA; }
        CUartSettings& setOptionA(std::uint8_t option)
        {
            m_optionA = option;
            return *this;
        }
        std::uint8_t getOptionB() const { return m_optionB; }
        CUartSettings& setOptionB(std::uint8_t option)
        {
            m_optionB = option;
            return *this;
        }
        std::uint8_t getOptionC() const { return m_optionC; }
        CUartSettings& setOptionC(std::uint8_t option)
        {
            m_optionC = option;
            return *this;
        }
        std::int32_t getOptionD() const { return m_optionD; }
        CUartSettings& setOptionD(std::int32_t option)
        {
            m_optionD = option;
            return *this;
        }
        std::int32_t getOptionE() const { return m_optionE; }
        CUartSettings& setOptionE(std::int32_t option)
        {
            m_optionE = option;
            return *this;
        }

    private:
        std::int32_t m_baudrate = 9600;
        std::int32_t m_dataBits = 8;
        std::uint8_t m_optionA = 0;
        std::uint8_t m_optionB = 0;
        std::uint8_t m_optionC = 0;
        std::int32_t m_optionD = 0;
        std::int32_t m_optionE = 0;
    };

    // The point as a UART; null when it is of another kind.
    static IUartDevice* fromIOPoint(IIOPoint* point) { return dynamic_cast<IUartDevice*>(point); }

    virtual IStreamReader* getStreamReader() = 0;
    virtual IStreamWriter* getStreamWriter() = 0;
    // Called once before use.
    virtual bool reserve() { return true; }
    virtual bool setCallback(IUartDeviceCB* callback) = 0;
    virtual bool configure(const CUartSettings& settings) = 0;
    // The counterpart of reserve.
    virtual bool release() { return true; }
    // Whether the line can be used now; a line without a notion of readiness answers true.
    virtual bool isReady() { return true; }
    // Brings the line back to its initial state after a peer stopped answering; a line without
    // such a reset does nothing and answers true.
    virtual bool resetDevice() { return true; }
};

} // namespace IOPI
