// Picture files made by the tests themselves.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <vector>

#include "base/gbk_text.h"

// A picture of one colour in a format Qt can write ("PNG", "JPG", "BMP").
inline ByteArray SolidPicture(int width, int height, QColor colour, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return ByteArray(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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
