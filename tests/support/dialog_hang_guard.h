// A stuck case fails instead of hanging the test program: a press or call that opens a message
// box or file dialog waits for its answer in an event loop of its own, so a dialog that nobody
// answers (one a test did not expect, such as a failure box) would hold the case for ever.
// While a DialogHangGuard lives, a dialog that stays open for the whole hang bound fails the
// running test, naming what it showed, and is answered (a box with OK, a file dialog
// cancelled) so that the code waiting in it and the test go on. A test that answers its
// dialogs (DialogAnswerer, BoxOnceOpen) does so long before the bound.
// Construct and destroy on the window thread, once the application exists.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>

#include "tests/support/wait_until.h"

class DialogHangGuard : public QObject {
 public:
  DialogHangGuard() { startTimer(100); }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* open = OpenDialog();
    if (open != watched_) {
      watched_ = open;
      since_ = std::chrono::steady_clock::now();
      return;
    }
    if (open == nullptr || std::chrono::steady_clock::now() - since_ < kHangBound) return;
    watched_ = nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(open)) {
      ADD_FAILURE() << "a message box stayed open " << kHangBound.count()
                    << " s with nobody to answer it: " << box->text().toStdString();
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    } else if (auto* dialog = qobject_cast<QFileDialog*>(open)) {
      ADD_FAILURE() << "a file dialog stayed open " << kHangBound.count()
                    << " s with nobody to answer it: " << dialog->windowTitle().toStdString();
      dialog->reject();
    }
  }

 private:
  static QWidget* OpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && (qobject_cast<QMessageBox*>(widget) || qobject_cast<QFileDialog*>(widget))) {
        return widget;
      }
    }
    return nullptr;
  }

  QPointer<QWidget> watched_;
  std::chrono::steady_clock::time_point since_;
};
