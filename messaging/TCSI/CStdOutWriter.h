#pragma once
// A writer that puts its record on standard output as one console line. It holds the console
// lock for its whole life, so records of different threads never mix.
#include "messaging/TCSI/CTextWriter.h"

#include <cstddef>

namespace TCSI {

class CStdOutWriter : public CTextWriter {
public:
    // Takes the console's text in place of standard output, so that a test reads the console
    // lines without taking over the process's standard output. Called under the console lock:
    // one record after the other, never two at once.
    class ISink {
    public:
        virtual void write(const char* data, std::size_t length) = 0;

    protected:
        ~ISink() = default;
    };

    // Takes the console lock; waits while another thread's console record is open.
    CStdOutWriter();
    // Ends the line, flushes and releases the console lock.
    ~CStdOutWriter() override;

    // Ends the line and flushes: a record may span several console lines.
    void flush() override;

    // Deleted with the registry when the last observable goes; made again on demand.
    static void deleteConsoleMutex();

    // Sends the console's text to the sink (null: standard output again) and returns the sink it
    // replaces. Waits while another thread's record is open, so no record is split between two.
    static ISink* setSink(ISink* sink);

protected:
    void put(const char* data, std::size_t length) override;
};

} // namespace TCSI
