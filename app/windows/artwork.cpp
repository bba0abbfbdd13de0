/*
 * Reads a built-in picture from the Qt resource system into a byte array.
 */
#include "app/windows/artwork.h"

#include <QFile>

ByteArray BuiltInPicture(const char* resource_path) {
  QFile file(QString::fromUtf8(resource_path));
  // A path that names no resource gives an empty array, not an error.
  if (!file.open(QIODevice::ReadOnly)) return ByteArray();
  const QByteArray bytes = file.readAll();
  return ByteArray(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
