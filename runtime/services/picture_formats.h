// The picture formats the program takes, one row each: the leading bytes that tell a file of
// the format, the name Qt's image reader knows it by, what reads its size, the program's own
// decoder where it has one, the extension its favourites are saved under, and which decoder
// the kit's boxes use. Every place that
// tells picture formats apart reads this table; adding a format is naming it in PictureFormat
// and adding its row (picture_formats.cpp).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/gbk_text.h"
#include "runtime/services/picture_decode.h"

enum class PictureFormat { kNone, kPng, kJpeg, kGif, kBmp };

struct PictureFormatRow {
  PictureFormat format;
  // The leading bytes every file of the format begins with. Bytes are given to the program's
  // own readers, and a favourite is named, by the row whose mark they begin with.
  std::string_view mark;
  // The leading bytes a picture box's acceptance takes the format by, any one of them; each
  // begins with the mark, and may ask more than the mark does. Unused places stay empty.
  std::array<std::string_view, 2> signatures;
  // The name Qt's image reader knows the format by, kept as plain text: the services have no Qt.
  const char* reader_format;
  // The size the header states; 0 x 0 for bytes that are no picture of the format, and for a
  // header that ends early or names no pixels.
  PictureSize (*header_size)(const ByteArray& bytes);
  // The program's own decoder, which the plain controls show pictures with; null for a format
  // that only the kit's boxes show.
  PictureBitmap (*decode)(const ByteArray& bytes);
  // The extension a favourite of the format is saved under.
  std::string_view favourite_extension;
  // Whether the kit's boxes show the format with the program's own decoder (decode) rather than
  // Qt's reader: for a format whose Qt reader would print on the terminal about bytes that do
  // not decode.
  bool boxes_use_own_decoder = false;
};

// Every row. No row's mark begins another's, so the order decides nothing.
std::span<const PictureFormatRow> PictureFormats();

// The format's row; null for kNone.
const PictureFormatRow* FormatRow(PictureFormat format);
// The row whose mark the bytes begin with; null when there is none.
const PictureFormatRow* FormatByMark(const ByteArray& bytes);
// The row one of whose signatures the bytes begin with; null when there is none.
const PictureFormatRow* FormatBySignature(const ByteArray& bytes);
// Whether the bytes begin with one of the format's signatures; false for kNone.
bool HasSignature(PictureFormat format, const ByteArray& bytes);
