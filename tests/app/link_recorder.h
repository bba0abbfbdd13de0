// Stands in for the browser and the file manager: the desktop services hand every link of
// the given schemes to it instead of opening it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class LinkRecorder : public QObject {
  Q_OBJECT

 public:
  // Takes over the schemes until it is destroyed.
  explicit LinkRecorder(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https")});
  ~LinkRecorder() override;

  QStringList opened;  // each link as it was handed over, fully encoded

 public slots:
  void Open(const QUrl& url);

 private:
  QStringList schemes_;
};
