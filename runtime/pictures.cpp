#include "runtime/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <span>

#include "runtime/log_categories.h"
#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_decode.h"
#include "runtime/services/picture_formats.h"

namespace runtime_detail {

namespace {

// The name Qt's image reader knows a format by; null for bytes that are no picture taken.
const char* ReaderFormatOf(PictureFormat format) {
  const PictureFormatRow* row = FormatRow(format);
  return row != nullptr ? row->reader_format : nullptr;
}

// How a warning names a format: "PNG".
QByteArray NameOf(const char* reader_format) { return QByteArray(reader_format).toUpper(); }

// "PNG, JPEG, GIF or BMP": every format a box takes.
QByteArray NamesOfAllFormats() {
  const std::span<const PictureFormatRow> formats = PictureFormats();
  QByteArray names;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) names += i + 1 == formats.size() ? " or " : ", ";
    names += NameOf(formats[i].reader_format);
  }
  return names;
}

QByteArray View(const ByteArray& bytes) {
  return QByteArray::fromRawData(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size()));
}

}  // namespace

bool IsAcceptedGif(const ByteArray& bytes) { return AcceptPicture(bytes).format == PictureFormat::kGif; }

// Bitmaps are B, G, R (, A) bytes in memory: what Qt calls ARGB32 on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

QImage DecodePlainPicture(const ByteArray& bytes) {
  // By the mark, not a box's signature: a plain control shows whatever its own decoder makes
  // of the bytes, a JPEG with stray bytes after its start marker too.
  const PictureFormatRow* row = FormatByMark(bytes);
  if (row == nullptr || row->decode == nullptr) return QImage();
  const PictureBitmap bitmap = row->decode(bytes);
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
    qCWarning(PicturesLog).nospace() << "a picture box got " << size << " bytes that are no "
                                     << NamesOfAllFormats().constData() << " picture it takes; it stays blank";
  } else {
    qCWarning(PicturesLog).nospace() << "a picture box got a " << NameOf(format).constData()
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
