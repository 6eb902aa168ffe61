#pragma once
// The callback of the UART point "uartZrl": turns its notices into events for the foot reader and
// the foot writer. Thread: the UART's (any); it only posts. Owned by the main statechart, which
// registers it at the point.
#include "io/IOPI/points/IUartDeviceCB.h"

namespace ASL {

class CZRLReader;
class CZRLWriter;

class CUartDeviceCB : public IOPI::IUartDeviceCB {
public:
    CUartDeviceCB(CZRLReader* reader, CZRLWriter* writer) : m_reader(reader), m_writer(writer) {}

    void onStreamError(int code) override;
    void onDataReceived() override;
    void onDataSent() override;

private:
    CZRLReader* m_reader;
    CZRLWriter* m_writer;
};

} // namespace ASL
