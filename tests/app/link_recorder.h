// Stands in for the browser: the desktop services hand every http and https link to it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class LinkRecorder : public QObject {
  Q_OBJECT

 public:
  // Takes over both schemes until it is destroyed.
  LinkRecorder();
  ~LinkRecorder() override;

  QStringList opened;  // each link as it was handed over, fully encoded

 public slots:
  void Open(const QUrl& url);
};
