#include "runtime/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>
#include <span>
#include <vector>

#include "runtime/log_categories.h"
#include "runtime/services/picture_acceptance.h"
#include "runtime/services/picture_decode.h"
#include "runtime/services/picture_formats.h"
#include "runtime/services/picture_size.h"

namespace runtime_detail {

namespace {

// How a warning names a format: "PNG".
QByteArray NameOf(const char* reader_format) { return QByteArray(reader_format).toUpper(); }

// Whether a plain control shows a format: with the program's own decoder only.
bool PlainControlsShow(const PictureFormatRow& row) { return row.decode != nullptr; }

// "PNG, JPEG, GIF or BMP": every format a box takes, or a plain control ("PNG or JPEG").
QByteArray NamesOfFormats(bool plain) {
  std::vector<const PictureFormatRow*> taken;
  for (const PictureFormatRow& row : PictureFormats()) {
    if (!plain || PlainControlsShow(row)) taken.push_back(&row);
  }
  QByteArray names;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (i > 0) names += i + 1 == taken.size() ? " or " : ", ";
    names += NameOf(taken[i]->reader_format);
  }
  return names;
}

QByteArray View(const ByteArray& bytes) {
  return QByteArray::fromRawData(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Bytes().size()));
}

// Bitmaps are B, G, R (, A) bytes in memory: what Qt calls ARGB32 on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

// A bitmap of the program's own decoders as an image that takes over its pixels, so a large
// picture is never held twice. premultiplied: its alpha was applied to its colours already.
QImage ImageOf(PictureBitmap bitmap, bool premultiplied = false) {
  if (bitmap.IsEmpty()) return QImage();
  QImage::Format format = QImage::Format_BGR888;
  if (bitmap.format == PixelFormat::kBgra32) {
    format = premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
  }
  auto* pixels = new std::vector<uint8_t>(std::move(bitmap.pixels));
  return QImage(
      pixels->data(), bitmap.width, bitmap.height, bitmap.stride, format,
      [](void* owned) { delete static_cast<std::vector<uint8_t>*>(owned); }, pixels);
}

// The size at which a picture of the given size is decoded for a box that shows it within
// fit: the size shown when that is half the picture's size or less (a JPEG decodes no faster
// above that, and smoothing a picture down takes longer than painting scales it), else the
// picture's own size.
QSize DecodedSizeFor(QSize size, QSize fit) {
  if (!size.isValid() || fit.isEmpty()) return size;
  const QSize shown = size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  return shown.width() * 2 <= size.width() && shown.height() * 2 <= size.height() ? shown : size;
}

// A picture by the program's own decoder, which prints nothing: bytes that do not decode get
// the one warning of WarnPictureNotShown and no line beside it.
FittedPicture DecodeOwnToFit(const PictureFormatRow& row, const ByteArray& bytes, QSize fit) {
  PictureBitmap bitmap = row.decode(bytes);
  if (bitmap.IsEmpty()) return FittedPicture();
  const QSize size(bitmap.width, bitmap.height);
  const QSize decoded = DecodedSizeFor(size, fit);
  if (decoded == size) return {ImageOf(std::move(bitmap)), size};
  // Smoothing works on premultiplied pixels. Premultiplied where they are, a large picture is
  // not copied once more on the way to its smaller size.
  if (bitmap.format == PixelFormat::kBgra32) {
    for (int32_t y = 0; y < bitmap.height; ++y) {
      uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.stride;
      for (int32_t x = 0; x < bitmap.width; ++x, pixel += 4) {
        QRgb value;
        std::memcpy(&value, pixel, sizeof value);
        value = qPremultiply(value);
        std::memcpy(pixel, &value, sizeof value);
      }
    }
  }
  const QImage image = ImageOf(std::move(bitmap), true);
  return {image.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), size};
}

}  // namespace

bool IsAcceptedGif(const ByteArray& bytes) { return AcceptPicture(bytes).format == PictureFormat::kGif; }

QImage DecodePlainPicture(const ByteArray& bytes) {
  // By the mark, not a box's signature: a plain control shows whatever its own decoder makes
  // of the bytes, a JPEG with stray bytes after its start marker too.
  const PictureFormatRow* row = FormatByMark(bytes);
  if (row == nullptr || row->decode == nullptr) return QImage();
  return ImageOf(row->decode(bytes));
}

FittedPicture DecodeKitPictureToFit(const ByteArray& bytes, QSize fit) {
  const PictureFormatRow* row = FormatRow(AcceptPicture(bytes).format);
  if (row == nullptr) return FittedPicture();
  if (row->boxes_use_own_decoder && row->decode != nullptr) return DecodeOwnToFit(*row, bytes, fit);
  const char* format = row->reader_format;
  QByteArray data = View(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // Only the decoder of the signature's format: guessing from the content would also take
  // text (XBM, XPM, PBM) announcing pictures of any size.
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  if (size.isValid() && int64_t{size.width()} * size.height() > kMaxPicturePixels) return FittedPicture();
  const QSize decoded = DecodedSizeFor(size, fit);
  if (decoded != size) reader.setScaledSize(decoded);
  FittedPicture picture{reader.read(), size};
  if (!picture.full_size.isValid()) picture.full_size = picture.image.size();
  return picture;
}

QImage DecodeKitPicture(const ByteArray& bytes) { return DecodeKitPictureToFit(bytes, QSize()).image; }

void PrepareQtPictureReaders() {
  // Every decoded pixel of the formats Qt reads for the boxes (JPEG, GIF, BMP) takes at most
  // 4 bytes, so at 4 bytes a pixel the reader's own limit never refuses what the program's
  // limit, checked before every read, accepts. It stays as the backstop for what no header
  // tells: a GIF's frames may reach past the logical screen that AcceptPicture checked.
  constexpr int64_t kMebibyte = 1024 * 1024;
  QImageReader::setAllocationLimit(static_cast<int>((kMaxPicturePixels * 4 + kMebibyte - 1) / kMebibyte));
  // The readers tell of bytes that do not decode, or decode in part, in categories of their
  // own; a picture that shows nothing already gets one warning in memefinder.pictures, and
  // one that shows in part needs none. QT_LOGGING_RULES still turns them on when wanted.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
}

void WarnPictureNotShown(const ByteArray& bytes, NotShown instead) {
  const bool plain = instead == NotShown::kPlainShowsNone;
  const char* control = plain ? "a plain control" : "a picture box";
  const char* outcome = instead == NotShown::kBoxKeepsItsPicture ? "it keeps the picture it had"
                        : plain                                   ? "it shows no picture"
                                                                  : "it stays blank";
  // The format as the control tells it: a box by the signature its acceptance asks for, a plain
  // control by the mark its own decoders read.
  const PictureFormatRow* row = plain ? FormatByMark(bytes) : FormatBySignature(bytes);
  if (row != nullptr && plain && !PlainControlsShow(*row)) row = nullptr;
  // The size its header states: beyond the limit, the picture was refused for it before any
  // decoding; within it, the picture's bytes did not decode.
  const PictureSize size = row != nullptr ? StatedPictureSize(bytes) : PictureSize();
  const qsizetype count = static_cast<qsizetype>(bytes.Bytes().size());
  if (size.width <= 0 || size.height <= 0) {
    qCWarning(PicturesLog).nospace() << control << " got " << count << " bytes that are no "
                                     << NamesOfFormats(plain).constData() << " picture it takes; " << outcome;
  } else if (int64_t{size.width} * size.height > kMaxPicturePixels) {
    qCWarning(PicturesLog).nospace() << control << " got a " << NameOf(row->reader_format).constData()
                                     << " picture of " << size.width << "x" << size.height
                                     << " pixels, too large for the limit of " << kMaxPicturePixels
                                     << " pixels; " << outcome;
  } else {
    qCWarning(PicturesLog).nospace() << control << " got a " << NameOf(row->reader_format).constData()
                                     << " picture of " << count << " bytes that did not decode; " << outcome;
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
