#include "runtime/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "runtime/log_categories.h"
#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_decode.h"

namespace runtime_detail {

namespace {

// The name Qt's image reader knows a format by; null for bytes that are no picture taken.
const char* ReaderFormatOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng: return "png";
    case PictureFormat::kJpeg: return "jpeg";
    case PictureFormat::kGif: return "gif";
    case PictureFormat::kBmp: return "bmp";
    case PictureFormat::kNone: return nullptr;
  }
  return nullptr;
}

QByteArray View(const ByteArray& bytes) {
  return QByteArray::fromRawData(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size()));
}

bool IsPng(const ByteArray& bytes) { return bytes.StartsWith("\x89PNG\r\n\x1a\n"); }
bool IsJpeg(const ByteArray& bytes) { return bytes.StartsWith("\xff\xd8"); }

}  // namespace

bool IsAcceptedGif(const ByteArray& bytes) { return AcceptPicture(bytes).format == PictureFormat::kGif; }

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

FittedPicture DecodeKitPictureToFit(const ByteArray& bytes, QSize fit) {
  const char* format = ReaderFormatOf(AcceptPicture(bytes).format);
  if (format == nullptr) return FittedPicture();
  QByteArray data = View(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // Only the decoder of the signature's format: guessing from the content would also take
  // text (XBM, XPM, PBM) announcing pictures of any size.
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  if (size.isValid() && int64_t{size.width()} * size.height() > kMaxPicturePixels) return FittedPicture();
  if (size.isValid() && !fit.isEmpty()) {
    // Only a picture shown at half its size or less: a JPEG decodes no faster above that,
    // and smoothing a picture down takes longer than painting scales it.
    const QSize shown = size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (shown.width() * 2 <= size.width() && shown.height() * 2 <= size.height()) reader.setScaledSize(shown);
  }
  FittedPicture picture{reader.read(), size};
  if (!picture.full_size.isValid()) picture.full_size = picture.image.size();
  return picture;
}

QImage DecodeKitPicture(const ByteArray& bytes) { return DecodeKitPictureToFit(bytes, QSize()).image; }

void WarnPictureNotShown(const ByteArray& bytes) {
  const char* format = ReaderFormatOf(AcceptPicture(bytes).format);
  const qsizetype size = static_cast<qsizetype>(bytes.Bytes().size());
  if (format == nullptr) {
    qCWarning(PicturesLog).nospace() << "a picture box got " << size
                                     << " bytes that are no PNG, JPEG, GIF or BMP picture it takes; it stays blank";
  } else {
    qCWarning(PicturesLog).nospace() << "a picture box got a " << QByteArray(format).toUpper().constData()
                                     << " picture of " << size
                                     << " bytes that did not decode; it stays blank";
  }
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
