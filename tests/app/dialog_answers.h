// Answering the program's dialogs the way a user would, from a timer, so that the handler that
// opened one goes on: the folder browser with a folder (or a cancel), and every message box
// with OK.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class FolderAnswer : public QObject {
 public:
  // An empty folder cancels the browser.
  explicit FolderAnswer(QString folder) : folder_(std::move(folder)) { startTimer(10); }

  QString box_text;      // the last message box's text
  QStringList boxes;     // every message box answered, in order
  QWidget* box_owner = nullptr;  // the window the last box belonged to, if any
  // Runs as each box is seen, before it is answered: what the program shows meanwhile.
  std::function<void()> on_box;

 protected:
  void timerEvent(QTimerEvent*) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
        if (folder_.isEmpty()) {
          dialog->reject();
        } else {
          dialog->setDirectory(folder_);
          QMetaObject::invokeMethod(dialog, "accept");
        }
      } else if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        box_text = box->text();
        boxes.push_back(box_text);
        box_owner = box->parentWidget();
        if (on_box) on_box();
        box->button(QMessageBox::Ok)->click();
      }
    }
  }

 private:
  QString folder_;
};
