/*
 * Both accessors capture just the member pointer, so one field serves whichever document is
 * passed.
 */
#include "DocumentField.h"

#include "model/EditorDocument.h"

namespace kq {

IntField member(int EditorDocument::*m) {
    return {[m](const EditorDocument& d) { return d.*m; },
            [m](EditorDocument& d, const int& v) { d.*m = v; }};
}

} // namespace kq
