// Picture files made by the tests themselves, for the tests of the run time, the application
// and the whole program.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk_text.h"

// The file of an image in a format Qt can write ("PNG", "JPG", "BMP", "ICO").
inline ByteArray EncodedPicture(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return ByteArray(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A picture of one colour in a format Qt can write.
inline ByteArray SolidPicture(int width, int height, QColor colour, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return EncodedPicture(image, format);
}

// A looping GIF of 4x4 frames, one colour per frame (0 red, 1 blue, 2 white, 3 black).
// Its image data restarts the code table before every pixel, so each code keeps 3 bits and
// no compression is needed.
inline ByteArray GifOfFrames(const std::vector<int>& frame_colours) {
  std::string gif = "GIF89a";
  gif += std::string("\x04\x00\x04\x00\xf1\x00\x00", 7);  // 4x4, global table of 4 colours
  gif += std::string("\xff\x00\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00", 12);
  gif += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop for ever
  for (int colour : frame_colours) {
    gif += std::string("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);              // 100 ms per frame
    gif += std::string("\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00", 10);     // the whole picture
    std::vector<int> codes;
    for (int pixel = 0; pixel < 16; ++pixel) codes.insert(codes.end(), {4, colour});  // clear, pixel
    codes.push_back(5);                                                                 // end
    std::string data;
    unsigned bits = 0, count = 0;
    for (int code : codes) {
      bits |= static_cast<unsigned>(code) << count;
      count += 3;
      while (count >= 8) {
        data += static_cast<char>(bits & 0xFF);
        bits >>= 8;
        count -= 8;
      }
    }
    if (count > 0) data += static_cast<char>(bits & 0xFF);
    gif += '\x02';  // code size
    gif += static_cast<char>(data.size());
    gif += data;
    gif += '\x00';
  }
  gif += '\x3b';
  return ByteArray(gif);
}

// A PNG whose header claims width x height (of 8-bit samples, grey unless colour_type says
// otherwise): a valid header chunk, then a little compressed data of zero rows, so that only
// the claimed size is hostile.
inline ByteArray PngClaiming(uint32_t width, uint32_t height, uint8_t colour_type = 0) {
  auto crc32 = [](const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
      crc ^= byte;
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
  };
  auto big32 = [](uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return big32(static_cast<uint32_t>(data.size())) + type + data + big32(crc32(type + data));
  };
  const std::string header =
      big32(width) + big32(height) + std::string{'\x08', static_cast<char>(colour_type), '\0', '\0', '\0'};
  const QByteArray zeros = qCompress(QByteArray(1 << 20, '\0'), 9).mid(4);  // zlib data without Qt's length
  return ByteArray("\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
                   chunk("IDAT", std::string(zeros.constData(), static_cast<std::size_t>(zeros.size()))) +
                   chunk("IEND", ""));
}

// A GIF whose logical screen is width x height, holding one 1x1 frame.
inline ByteArray GifClaiming(uint16_t width, uint16_t height) {
  std::string gif = "GIF89a";
  gif += {static_cast<char>(width & 0xFF), static_cast<char>(width >> 8), static_cast<char>(height & 0xFF),
          static_cast<char>(height >> 8)};
  gif += std::string("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9);  // a global table of 2 colours
  gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
  return ByteArray(gif);
}

// A JPEG whose frame header claims width x height over the data of an 8x8 picture.
inline ByteArray JpegClaiming(uint16_t width, uint16_t height) {
  std::string jpeg = SolidPicture(8, 8, Qt::red, "JPG").Bytes();
  // The segments after the start marker, each FF, its marker and a big-endian length, up to
  // the frame header (C0 to C2): its precision byte, then the height and the width.
  std::size_t at = 2;
  while (at + 9 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const uint8_t marker = static_cast<uint8_t>(jpeg[at + 1]);
    if (marker >= 0xC0 && marker <= 0xC2) {
      jpeg.replace(at + 5, 4, {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                               static_cast<char>(width >> 8), static_cast<char>(width & 0xFF)});
      break;
    }
    at += 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
  }
  return ByteArray(jpeg);
}

// A BMP whose information header claims width x height over the pixels of a 3x2 picture.
inline ByteArray BmpClaiming(uint32_t width, uint32_t height) {
  std::string bmp = SolidPicture(3, 2, Qt::red, "BMP").Bytes();
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<char>(width >> (8 * i));
    bmp[22 + i] = static_cast<char>(height >> (8 * i));
  }
  return ByteArray(bmp);
}
