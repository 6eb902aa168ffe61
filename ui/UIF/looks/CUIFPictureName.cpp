#include "ui/UIF/looks/CUIFPictureName.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace UIF {

namespace {

struct PictureNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

const std::string* pictureNameEmpty()
{
    static const std::string* const s_empty = new std::string;
    return s_empty;
}

// Kept until the process ends: a picture may outlive any order of static destruction. Locked, as
// screens are read on other threads than the UI's.
const std::string* pictureNameOf(std::string_view text)
{
    if (text.empty()) {
        return pictureNameEmpty();
    }
    using Names = std::unordered_set<std::string, PictureNameHash, std::equal_to<>>;
    static auto* const s_names = new Names;
    static std::mutex s_namesLock;
    const std::lock_guard<std::mutex> lock(s_namesLock);
    auto found = s_names->find(text);
    if (found == s_names->end()) {
        found = s_names->emplace(text).first;
    }
    return &*found;
}

} // namespace

CUIFPictureName::CUIFPictureName() : m_text(pictureNameEmpty()) {}

CUIFPictureName::CUIFPictureName(std::string_view text) : m_text(pictureNameOf(text)) {}

} // namespace UIF
