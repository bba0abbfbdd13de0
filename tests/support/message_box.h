// The message box a test is waiting to answer.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

// The message box on screen, if one is.
inline QMessageBox* OpenBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}
