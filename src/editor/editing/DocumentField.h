#pragma once

#include <array>
#include <functional>
#include <string>

namespace kq {

struct EditorDocument;

// A value of the document that a widget shows and edits: how to read it and how to write it. Where the
// value depends on the selection (the shown footswitch, the current preset) it is looked up at each call.
template <typename T> struct DocumentField {
    std::function<T(const EditorDocument&)> get;
    std::function<void(EditorDocument&, const T&)> set;
};

using IntField = DocumentField<int>;
using TextField = DocumentField<std::string>;

// A whole-number member of the document.
IntField member(int EditorDocument::*m);

// One entry of an array member of the document.
template <std::size_t N> IntField element(std::array<int, N> EditorDocument::*m, int i) {
    const auto k = static_cast<std::size_t>(i);
    return {[m, k](const EditorDocument& d) { return (d.*m)[k]; },
            [m, k](EditorDocument& d, const int& v) { (d.*m)[k] = v; }};
}

} // namespace kq
