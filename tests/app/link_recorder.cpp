#include "link_recorder.h"

#include <QDesktopServices>

LinkRecorder::LinkRecorder() {
  QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
}

LinkRecorder::~LinkRecorder() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void LinkRecorder::Open(const QUrl& url) { opened << QString::fromUtf8(url.toEncoded()); }
