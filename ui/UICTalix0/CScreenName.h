#pragma once
// The name table of a window class: the `W:` names its screen files use, each with what it is (a
// model, an action or another object of the base) and the base accessor that answers it. A window
// keeps its table as a constexpr array beside its class:
//   constexpr CScreenName<CUIWinSystemMode> kNames[] = {
//       {"subMode", CScreenNameKind::model, [](auto& w, Args) { return w.getModelSubMode(); }},
//       {"enterRunMode", CScreenNameKind::action,
//        [](auto& w, Args a) { return w.createEnterRunModeAction(a.integer(0), a.integer(1)); }, 2}, ...};
// and hands the library a CScreenNames view of it, bound to the window object. An accessor that
// makes a new object gives it uncounted; the builder holds it until the tree does.
// Thread: the UI thread (the accessors run there). The tables are constant data.
#include "ui/UIF/IUIFReferenceCounted.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace UICTalix0 {

// What a name answers; the library checks that a name is used where its kind fits.
enum class CScreenNameKind : std::uint8_t {
    model,  // a presentation model (Model column, model arguments)
    action, // an action (Actions column)
    object, // anything else a binding takes by reference
};

// The arguments written after a name, `W:name(1,"text")`, as texts without quotes. An accessor
// reads them through the typed getters, which answer the fallback for a missing or unreadable one
// (the library checks the count at load). A model or action written as an argument,
// `W:name(set(0.1,1))`, is also given made, held by the tree being built (null where the argument
// is a value or could not be made).
class CScreenArgs {
public:
    CScreenArgs() = default;
    explicit CScreenArgs(std::span<const std::string> texts, std::span<UIF::IUIFReferenceCounted* const> objects = {})
        : m_texts(texts), m_objects(objects)
    {
    }

    std::size_t size() const { return m_texts.size(); }
    std::string_view text(std::size_t index) const;
    std::int32_t integer(std::size_t index, std::int32_t fallback = 0) const;
    float number(std::size_t index, float fallback = 0.0F) const;
    UIF::IUIFReferenceCounted* object(std::size_t index) const
    {
        return index < m_objects.size() ? m_objects[index] : nullptr;
    }

private:
    std::span<const std::string> m_texts;
    std::span<UIF::IUIFReferenceCounted* const> m_objects;
};

using Args = const CScreenArgs&;

// One entry of a window's table. The accessor is any capture-free callable taking the window and
// the arguments and answering a pointer to something reference-counted (a model, an action ...);
// the entry keeps a plain function that calls it. `argumentCount` is the number of arguments the
// name takes (-1: any).
template <class Window>
struct CScreenName {
    using Getter = UIF::IUIFReferenceCounted* (*)(Window& window, const CScreenArgs& arguments);

    template <class Accessor>
    constexpr CScreenName(const char* entryName, CScreenNameKind entryKind, Accessor, int arguments = 0)
        : name(entryName), kind(entryKind), argumentCount(arguments), get(&call<Accessor>)
    {
    }

    const char* name;
    CScreenNameKind kind;
    int argumentCount;
    Getter get;

private:
    template <class Accessor>
    static UIF::IUIFReferenceCounted* call(Window& window, const CScreenArgs& arguments)
    {
        return Accessor{}(window, arguments);
    }
};

// A window's table bound to the window object, as the library and the builder use it: names are
// found at load (an index) and asked at each build. Borrows table and window.
class CScreenNames {
public:
    // One entry as the view sees it.
    struct Entry {
        const char* name = nullptr;
        CScreenNameKind kind = CScreenNameKind::object;
        int argumentCount = 0;
    };

    CScreenNames() = default;
    template <class Window, std::size_t N>
    CScreenNames(const CScreenName<Window> (&table)[N], Window& window)
        : m_table(table), m_count(N), m_window(&window), m_describe(&describeEntry<Window>), m_ask(&askEntry<Window>)
    {
    }
    // The table alone, for reading a window's screens before the window exists: `get` answers
    // null.
    template <class Window, std::size_t N>
    explicit CScreenNames(const CScreenName<Window> (&table)[N])
        : m_table(table), m_count(N), m_describe(&describeEntry<Window>)
    {
    }

    std::size_t size() const { return m_count; }
    // The entry's index, or -1.
    int find(std::string_view name) const;
    // The entry at the index (an empty entry out of range).
    Entry entry(std::size_t index) const;
    // Runs the entry's accessor; null for an index out of range.
    UIF::IUIFReferenceCounted* get(std::size_t index, const CScreenArgs& arguments) const;

private:
    template <class Window>
    static Entry describeEntry(const void* table, std::size_t index)
    {
        const CScreenName<Window>& row = static_cast<const CScreenName<Window>*>(table)[index];
        return Entry{row.name, row.kind, row.argumentCount};
    }
    template <class Window>
    static UIF::IUIFReferenceCounted* askEntry(const void* table, std::size_t index, void* window,
                                               const CScreenArgs& arguments)
    {
        const CScreenName<Window>& row = static_cast<const CScreenName<Window>*>(table)[index];
        return row.get(*static_cast<Window*>(window), arguments);
    }

    const void* m_table = nullptr;
    std::size_t m_count = 0;
    void* m_window = nullptr;
    Entry (*m_describe)(const void* table, std::size_t index) = nullptr;
    UIF::IUIFReferenceCounted* (*m_ask)(const void* table, std::size_t index, void* window,
                                        const CScreenArgs& arguments) = nullptr;
};

} // namespace UICTalix0
