// What a kit picture box does with downloaded bytes: a still picture decoded through Qt's
// readers, a GIF played frame by frame as its movie plays it. Nothing crashes, nothing is
// decoded beyond the pixel limit, and only bytes the acceptance takes decode at all.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMovie>
#include <cstddef>
#include <cstdint>

#include "runtime/pictures.h"
#include "runtime/services/picture_acceptance.h"

namespace {

void CheckFrame(const QImage& frame) {
  if (!frame.isNull() && int64_t{frame.width()} * frame.height() > kMaxPicturePixels) __builtin_trap();
}

}  // namespace

// A movie keeps its frames as pixmaps, which need the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(*argc, *argv);  // lives as long as the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes(data, size);
  const QImage still = runtime_detail::DecodeKitPicture(bytes);
  if (!still.isNull() && !AcceptPicture(bytes).Accepted()) __builtin_trap();
  CheckFrame(still);
  if (!runtime_detail::IsAcceptedGif(bytes)) return 0;
  QByteArray copy(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QMovie movie(&device, QByteArray("gif"));
  movie.setCacheMode(QMovie::CacheNone);
  movie.jumpToFrame(0);
  CheckFrame(movie.currentImage());
  for (int frame = 0; frame < 64 && movie.jumpToNextFrame(); ++frame) CheckFrame(movie.currentImage());
  return 0;
}
