/*
 * Both functions run their work on the window thread through OnWindowThread, with false as the
 * other result. ClipboardPut decodes the picture first, builds one QMimeData holding the image and
 * every form, hands it to the clipboard, and then checks whether the clipboard still serves that
 * same object. PictureDecodes uses the same decoder as the picture path.
 */
#include "runtime/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "runtime/dispatch.h"
#include "runtime/pictures.h"

using namespace runtime_detail;

bool ClipboardPut(const std::vector<ClipboardForm>& forms, const ByteArray& still_picture) {
  return OnWindowThread<bool>(
      [forms, still_picture] {
        QImage image;
        // The picture is decoded before the clipboard is reached, so bytes that fail to decode
        // leave the old content in place.
        if (!still_picture.IsEmpty()) {
          image = DecodeKitPicture(still_picture);
          if (image.isNull()) return false;
        }
        if (forms.empty() && image.isNull()) return false;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) return false;
        // The clipboard takes ownership of this object in setMimeData, so it is never deleted
        // here.
        auto* data = new QMimeData;
        if (!image.isNull()) data->setImageData(image);
        for (const ClipboardForm& form : forms) {
          data->setData(QString::fromStdString(form.mime_type),
                        QByteArray(form.bytes.Bytes().data(), static_cast<qsizetype>(form.bytes.Bytes().size())));
        }
        clipboard->setMimeData(data, QClipboard::Clipboard);
        // The toolkit keeps the content it was given only when the system let the program own
        // the clipboard; otherwise it serves what the owner offers.
        return clipboard->mimeData(QClipboard::Clipboard) == data;
      },
      false);
}

bool PictureDecodes(const ByteArray& bytes) {
  return OnWindowThread<bool>([bytes] { return !DecodeKitPicture(bytes).isNull(); }, false);
}
