#include "runtime/pictures.h"

#include <QBuffer>
#include <QFile>

#include "runtime/services/picture_decode.h"

namespace runtime_detail {

namespace {

QByteArray View(const ByteArray& bytes) {
  return QByteArray::fromRawData(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size()));
}

bool IsPng(const ByteArray& bytes) { return bytes.StartsWith("\x89PNG\r\n\x1a\n"); }
bool IsJpeg(const ByteArray& bytes) { return bytes.StartsWith("\xff\xd8"); }

}  // namespace

bool IsGif(const ByteArray& bytes) { return bytes.StartsWith("GIF"); }

// Bitmaps are B, G, R (, A) bytes in memory: what Qt calls ARGB32 on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

QImage DecodePlainPicture(const ByteArray& bytes) {
  PictureBitmap bitmap;
  if (IsPng(bytes)) {
    bitmap = DecodePng(bytes);
  } else if (IsJpeg(bytes)) {
    bitmap = DecodeJpeg(bytes);
  }
  if (bitmap.IsEmpty()) return QImage();
  const QImage::Format format =
      bitmap.format == PixelFormat::kBgra32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
  // A deep copy: the image must not point into the bitmap, which goes when this returns.
  return QImage(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.stride, format).copy();
}

QImage DecodeKitPicture(const ByteArray& bytes) {
  if (bytes.IsEmpty()) return QImage();
  return QImage::fromData(View(bytes));
}

ByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return ByteArray();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return ByteArray(png.constData(), static_cast<std::size_t>(png.size()));
}

ByteArray PictureFromResource(const char* path) {
  if (path == nullptr || *path == '\0') return ByteArray();
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) return ByteArray();
  const QByteArray data = file.readAll();
  return ByteArray(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace runtime_detail
