#include "runtime/services/picture_formats.h"

#include "runtime/services/picture_size.h"

namespace {

using namespace std::string_view_literals;

// A GIF favourite keeps its frames as .gif; every still picture is saved as .jpg whatever its
// format, the only other name the favourites folder knows (IsPictureFileName).
constexpr std::string_view kGifFavourite = ".gif";
constexpr std::string_view kStillFavourite = ".jpg";

// A PNG's eight-byte signature is both what tells the format and what a box takes it by.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

const PictureFormatRow kRows[] = {
    // Qt's PNG reader leaves libpng printing its errors straight to standard error; the own
    // decoder's libpng prints nothing.
    {PictureFormat::kPng, kPngSignature, {kPngSignature}, "png", PngHeaderSize, DecodePng, kStillFavourite, true},
    // Every JPEG begins with its start marker FF D8. The own decoder skips stray bytes after it
    // to the next marker, so the plain controls and the size readers take such a file; a box's
    // acceptance asks for that marker's FF right after, and refuses it.
    {PictureFormat::kJpeg, "\xff\xd8"sv, {"\xff\xd8\xff"sv}, "jpeg", JpegHeaderSize, DecodeJpeg, kStillFavourite},
    // "GIF" and then the version: a box takes the two versions there are, while the favourites
    // and the clipboard treat any bytes beginning "GIF" as one.
    {PictureFormat::kGif, "GIF"sv, {"GIF87a"sv, "GIF89a"sv}, "gif", GifHeaderSize, nullptr, kGifFavourite},
    {PictureFormat::kBmp, "BM"sv, {"BM"sv}, "bmp", BmpHeaderSize, nullptr, kStillFavourite},
};

bool BeginsWithSignatureOf(const PictureFormatRow& row, const ByteArray& bytes) {
  for (std::string_view signature : row.signatures) {
    if (!signature.empty() && bytes.StartsWith(signature)) return true;
  }
  return false;
}

}  // namespace

std::span<const PictureFormatRow> PictureFormats() { return kRows; }

const PictureFormatRow* FormatRow(PictureFormat format) {
  for (const PictureFormatRow& row : kRows) {
    if (row.format == format) return &row;
  }
  return nullptr;
}

const PictureFormatRow* FormatByMark(const ByteArray& bytes) {
  for (const PictureFormatRow& row : kRows) {
    if (bytes.StartsWith(row.mark)) return &row;
  }
  return nullptr;
}

const PictureFormatRow* FormatBySignature(const ByteArray& bytes) {
  for (const PictureFormatRow& row : kRows) {
    if (BeginsWithSignatureOf(row, bytes)) return &row;
  }
  return nullptr;
}

bool HasSignature(PictureFormat format, const ByteArray& bytes) {
  const PictureFormatRow* row = FormatRow(format);
  return row != nullptr && BeginsWithSignatureOf(*row, bytes);
}
