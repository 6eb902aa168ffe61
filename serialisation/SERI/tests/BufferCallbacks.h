#pragma once
// Callbacks for the tests of the buffer writers: one notes the size of the target at each report
// that the buffer is full, the other takes the target away whenever it is full, as the buffered
// file writer does: it flushes the writer and moves the bytes to its "file".
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/IStringBufferCB.h"

#include <cstddef>
#include <string>
#include <vector>

namespace buffertest {

class CountingCallback : public SERI::IStringBufferCB {
public:
    explicit CountingCallback(const std::string& target) : m_target(target) {}
    void onBufferFull() override { sizesSeen.push_back(m_target.size()); }
    std::vector<std::size_t> sizesSeen;

private:
    const std::string& m_target;
};

class DrainingCallback : public SERI::IStringBufferCB {
public:
    DrainingCallback(std::string& target, std::string& file) : m_target(target), m_file(file) {}
    void onBufferFull() override
    {
        ++calls;
        writer->flush();
        m_file += m_target;
        m_target.clear();
    }
    BTI::ITypedWriter* writer = nullptr;
    int calls = 0;

private:
    std::string& m_target;
    std::string& m_file;
};

} // namespace buffertest
