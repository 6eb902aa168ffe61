#pragma once
// A warning that outside input can bring about as often as it likes (a PC that never acknowledges,
// one that sends commands faster than they run): said when its episode begins, and when the
// episode ends once more with the number of times it happened, instead of once per event, so that
// a flood cannot drown the console and the lines that matter in it.
// Thread: the owner's, one at a time; the observable is borrowed and must outlive it.
#include <cstdint>
#include <string>

namespace TCSI {

class CTraceObservable;

class CRepeatedWarning {
public:
    // The text, as the begin line says it, at the level on the observable's Default category.
    CRepeatedWarning(CTraceObservable& observable, std::int32_t level, std::string text);

    // The event happened: outside an episode, the text begins one; inside, it is counted.
    void happened();
    // The episode ends (the input is well again): "<text> (ended: <n> times)"; nothing outside an
    // episode.
    void ended();

    bool isInEpisode() const { return m_count > 0; }
    std::uint32_t getCount() const { return m_count; }

private:
    CTraceObservable& m_observable;
    std::int32_t m_level;
    std::string m_text;
    std::uint32_t m_count = 0;
};

} // namespace TCSI
