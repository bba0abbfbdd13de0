/*
 * Records each link of the chosen schemes that the desktop services are asked to open, instead of
 * opening it, from construction until destruction.
 */
#include "link_recorder.h"

#include <QDesktopServices>

LinkRecorder::LinkRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
  // Qt finds the handler by the slot name "Open", so that slot must keep its name and take one
  // QUrl.
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

LinkRecorder::~LinkRecorder() {
  // Each scheme is handed back, so no later link goes to a destroyed recorder.
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

// toEncoded keeps the percent escapes, so the link is recorded in its encoded form.
void LinkRecorder::Open(const QUrl& url) { opened << QString::fromUtf8(url.toEncoded()); }
