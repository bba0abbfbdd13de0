#include "runtime/pictures.h"

#include <QBuffer>
#include <QFile>

namespace runtime_detail {

namespace {

QByteArray View(const ByteArray& bytes) {
  return QByteArray::fromRawData(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size()));
}

bool IsPng(const ByteArray& bytes) { return bytes.StartsWith("\x89PNG\r\n\x1a\n"); }
bool IsJpeg(const ByteArray& bytes) { return bytes.StartsWith("\xff\xd8"); }

}  // namespace

bool IsGif(const ByteArray& bytes) { return bytes.StartsWith("GIF"); }

QImage DecodePlainPicture(const ByteArray& bytes) {
  if (!IsPng(bytes) && !IsJpeg(bytes)) return QImage();
  return QImage::fromData(View(bytes));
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
