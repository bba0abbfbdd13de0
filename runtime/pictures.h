// Picture bytes into images for drawing.
#pragma once

#include <QImage>

#include "base/gbk_text.h"

namespace runtime_detail {

// The plain controls' pictures: PNG and JPEG. A null image for anything else.
QImage DecodePlainPicture(const ByteArray& bytes);
// The kit's still pictures: GIF (its first frame), JPEG, PNG and BMP.
QImage DecodeKitPicture(const ByteArray& bytes);
bool IsGif(const ByteArray& bytes);
// PNG file bytes of an image; empty for a null image.
ByteArray EncodePng(const QImage& image);
// The bytes of a picture named by a description (a resource path), empty when missing.
ByteArray PictureFromResource(const char* path);

}  // namespace runtime_detail
