/*
 * Encodes a default document into an erased image and decodes it again, which must succeed without
 * a message and give back the defaults checked.
 */
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <gtest/gtest.h>

using namespace kq;

TEST(CodecSmoke, ErasedImageRoundTrip) {
    HexImage image = HexImage::erased();
    EditorDocument doc;
    updatedata(doc, image, Profile::Windows);
    EditorDocument decoded;
    DecodeResult r = loaddata(image, decoded);
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(decoded.ias[0].name, "ia1");
    EXPECT_EQ(decoded.model, 36);
}
