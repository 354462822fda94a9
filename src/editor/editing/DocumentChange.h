#pragma once

#include "model/DocumentParts.h"

namespace kq {

// What one change of the document touched, as announced to the views that show it.
struct DocumentChange {
    DocumentParts parts;
    // The settings and the image were replaced whole (a load, a read, a template, or the undo of one):
    // every view shows the document anew, as after a decode.
    bool whole = false;
    // A name entered for a page B or A-D footswitch: the grid shows it at the next selection.
    bool gridNamesWait = false;
};

// How an edit is announced and kept.
struct EditOptions {
    // See DocumentChange::gridNamesWait.
    bool gridNamesWait = false;
    // Consecutive edits with the same key other than 0 that touch the same parts are one undo step (the
    // clicks on one spin box's arrows).
    int mergeKey = 0;
};

} // namespace kq
