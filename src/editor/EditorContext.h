#pragma once

#include "Pictures.h"
#include "UiProfile.h"
#include "image/HexImage.h"
#include "model/EditorDocument.h"

namespace kq {

// What every tab works on: the document, the image it was decoded from, the profile and the pictures.
struct EditorContext {
    EditorDocument doc;
    HexImage image;
    UiProfile profile;
    Pictures pictures;
};

} // namespace kq
