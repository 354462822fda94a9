#pragma once

#include "BindingRegistry.h"
#include "DocumentEditor.h"
#include "editor/look/Pictures.h"
#include "editor/look/UiProfile.h"
#include "image/HexImage.h"
#include "model/EditorDocument.h"

namespace kq {

// What every tab works on: the document, the image it was decoded from, the profile and the pictures, the
// editor through which every change of the document is made, and every widget bound to the document.
struct EditorContext {
    EditorDocument doc;
    HexImage image;
    UiProfile profile;
    Pictures pictures;
    DocumentEditor editor{doc, image};
    BindingRegistry bindings;
};

} // namespace kq
