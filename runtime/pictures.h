// Picture bytes into images for drawing.
#pragma once

#include <QImage>

#include "base/gbk_text.h"

namespace runtime_detail {

// The plain controls' pictures: PNG and JPEG, the formats with a decoder of the program's own
// (runtime/services/picture_formats.h), told by their marks. A null image for anything else.
QImage DecodePlainPicture(const ByteArray& bytes);
// The kit's still pictures: GIF (its first frame), JPEG, PNG and BMP, taken only when
// AcceptPicture (runtime/services/picture_acceptance.h) takes their header, and so never
// beyond kMaxPicturePixels; a PNG is read by the program's own decoder, the others by Qt's
// reader of that format alone. A null image for anything else; a file cut short gives what
// its decoder makes of it (a PNG cut short gives nothing).
QImage DecodeKitPicture(const ByteArray& bytes);
// A kit still picture for a box: a picture that the box shows at half its size or less
// (fit, in device pixels) is decoded at that size, its aspect kept; any other, or any with
// an invalid or empty fit, decodes whole. A JPEG decodes straight at the smaller size (the
// decoder's DCT scaling); the other formats are smoothed down after decoding, so painting
// never scales a large image again. Callable from any thread.
struct FittedPicture {
  QImage image;     // null for what DecodeKitPicture would not take
  QSize full_size;  // the picture's own size, which places it in the box
};
FittedPicture DecodeKitPictureToFit(const ByteArray& bytes, QSize fit);
// A GIF whose header the kit takes, to be played as a movie.
bool IsAcceptedGif(const ByteArray& bytes);
// Sets Qt's picture readers up for the run, once where the run time starts, before any
// decoder thread: their allocation limit sized so that it never refuses a picture within
// kMaxPicturePixels, and their own log categories quiet, so that a picture that does not
// decode leaves the one line of WarnPictureNotShown on the terminal.
void PrepareQtPictureReaders();
// What a control that shows no picture for bytes it was given does instead, as its warning
// tells it.
enum class NotShown {
  kBoxStaysBlank,       // a kit picture box: its empty frame
  kBoxKeepsItsPicture,  // a kit picture box given bytes only if it shows them (PictureWriteIfShown)
  kPlainShowsNone,      // a plain control: its ground and caption, without a picture
};
// One warning in memefinder.pictures that a control was given these bytes and shows nothing
// of them: what their header says they are (a format the control does not take, a picture
// too large for kMaxPicturePixels with its size, or one that did not decode with its bytes'
// count) and what the control does instead.
void WarnPictureNotShown(const ByteArray& bytes, NotShown instead);
// PNG file bytes of an image; empty for a null image.
ByteArray EncodePng(const QImage& image);
// The bytes of a picture named by a description (a resource path), empty when missing.
ByteArray PictureFromResource(const char* path);

}  // namespace runtime_detail
