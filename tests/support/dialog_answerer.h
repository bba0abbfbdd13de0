// Answering the program's dialogs as a user would, so that the code that opened one goes on:
// the press or call that opens a dialog waits for its answer in an event loop of its own, so
// the answers come from a timer. While a DialogAnswerer lives, every file dialog is given its
// path (a file, or the folder for a folder browser) or cancelled when the path is empty, and
// every message box is answered with OK; what each showed is kept for the test to check.
// Construct and destroy on the window thread, once the application exists.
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

class DialogAnswerer : public QObject {
 public:
  explicit DialogAnswerer(QString path = QString()) : path_(std::move(path)) { startTimer(5); }

  // File dialogs answered, in order: their titles, and the name filters of the last one.
  QStringList dialog_titles;
  QStringList dialog_filters;
  // Message boxes answered, in order: their texts, and the window the last one belonged to.
  QStringList boxes;
  QWidget* box_owner = nullptr;
  // Runs as each box is seen, before it is answered: what the box and the program show meanwhile.
  std::function<void(const QMessageBox&)> on_box;

 protected:
  void timerEvent(QTimerEvent*) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
        Answer(*dialog);
      } else if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        boxes.push_back(box->text());
        box_owner = box->parentWidget();
        if (on_box) on_box(*box);
        box->button(QMessageBox::Ok)->click();
      }
    }
  }

 private:
  void Answer(QFileDialog& dialog) {
    dialog_titles.push_back(dialog.windowTitle());
    dialog_filters = dialog.nameFilters();
    if (!path_.isEmpty()) {
      if (dialog.fileMode() == QFileDialog::Directory) {
        dialog.setDirectory(path_);
      } else {
        dialog.selectFile(path_);
      }
      QMetaObject::invokeMethod(&dialog, "accept");
    }
    if (dialog.isVisible()) dialog.reject();  // cancelled, or the answer did not take
  }

  QString path_;
};
