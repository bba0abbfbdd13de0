#include "runtime/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QUrl>
#include <utility>

#include "runtime/dialogs_internal.h"
#include "runtime/dispatch.h"
#include "runtime/plain_controls.h"
#include "runtime/window_registry.h"
#include "runtime/window_widget.h"

using namespace runtime_detail;

namespace runtime_detail {

namespace {

// Opens a dialog on the window thread and waits for its answer: a worker blocks, the window
// thread goes on dispatching events. The dialog answers through the reply it is given.
template <typename T>
T OpenAndAwait(std::function<void(std::shared_ptr<Reply<T>>)> open, T neutral) {
  if (!RunTimeStarted() || (!IsWindowThread() && Ending())) return neutral;
  auto reply = std::make_shared<Reply<T>>();
  if (IsWindowThread()) {
    open(reply);
  } else {
    PostToWindowThread([open, reply] { open(reply); });
  }
  std::optional<T> answer = Await(reply);
  return answer ? *answer : neutral;
}

// Gives the neutral answer if the dialog goes away unanswered (its owner was destroyed), so
// that no caller waits for ever.
template <typename T>
void AnswerWhenDestroyed(QObject* dialog, const std::shared_ptr<Reply<T>>& reply, T neutral) {
  QObject::connect(dialog, &QObject::destroyed, [reply, neutral] { Complete(reply, neutral); });
}

// The window manager writes a box's title on its frame, beside its own icon and buttons; a box
// only as wide as its text (a short message) shows the title cut ("信…"). The box is made at
// least as wide as the title in a bold face of the box's size, with room for an icon and three
// buttons of about kFrameControlWidth each.
constexpr int kFrameControlWidth = 32;

void MakeRoomForTitle(QMessageBox* box) {
  QFont title_font = box->font();
  title_font.setBold(true);
  const int needed = QFontMetrics(title_font).horizontalAdvance(box->windowTitle()) + 4 * kFrameControlWidth;
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

// The program window that owns a dialog: the active one, if it is the program's.
QWidget* ActiveProgramWindow() {
  QWidget* active = QApplication::activeWindow();
  return dynamic_cast<WindowWidget*>(active);
}

}  // namespace

MessageBoxAnswer ShowBox(const GbkText& text, MessageBoxButtons buttons, const GbkText& caption, BoxIcon icon,
                         std::optional<WindowId> owner) {
  const bool with_cancel = buttons == MessageBoxButtons::kOkCancel;
  auto open = [=](std::shared_ptr<Reply<MessageBoxAnswer>> reply) {
    std::shared_ptr<LoadedWindow> owning = owner ? FindWindow(*owner) : nullptr;
    QWidget* parent = owning ? owning->widget.data() : nullptr;
    auto* box = new QMessageBox(icon == BoxIcon::kCritical ? QMessageBox::Critical : QMessageBox::NoIcon,
                                ToQString(caption), ToQString(text),
                                with_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    MakeRoomForTitle(box);
    // Owned, the box speaks for its window: it blocks it, stays above it and goes with it
    // (answered as when closed). With no owner the program's windows stay usable.
    box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(with_cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    QObject::connect(box, &QMessageBox::finished, box, [box, reply] {
      const bool ok = box->clickedButton() == box->button(QMessageBox::Ok);
      Complete(reply, ok ? MessageBoxAnswer::kOk : MessageBoxAnswer::kCancel);
    });
    AnswerWhenDestroyed(box, reply, MessageBoxAnswer::kCancel);
    box->show();
    box->raise();
    box->activateWindow();
  };
  return OpenAndAwait<MessageBoxAnswer>(open, MessageBoxAnswer::kCancel);
}

QString QtFileFilter(const GbkText& filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    patterns.removeAll(QString());
    if (patterns.isEmpty()) continue;
    entries.push_back(parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace runtime_detail

MessageBoxAnswer MessageBoxShow(const GbkText& text, MessageBoxButtons buttons, const GbkText& caption) {
  return ShowBox(text, buttons, caption, BoxIcon::kNone);
}

MessageBoxAnswer MessageBoxShow(WindowId owner, const GbkText& text, MessageBoxButtons buttons, const GbkText& caption) {
  return ShowBox(text, buttons, caption, BoxIcon::kNone, owner);
}

void BalloonTipShow(WindowId window, ControlId balloon, const GbkText& text, int32_t screen_x, int32_t screen_y) {
  OnWindowThreadVoid([=] {
    if (auto* control = dynamic_cast<BalloonControl*>(ControlOf(window, balloon))) {
      control->Show(text, screen_x, screen_y);
    }
  });
}

GbkText FolderBrowse(const GbkText& title, bool* name_lost) {
  // The answer: the folder, and whether its name did not survive the conversion to GBK.
  using Answer = std::pair<GbkText, bool>;
  auto open = [title](std::shared_ptr<Reply<Answer>> reply) {
    auto* dialog = new QFileDialog(ActiveProgramWindow(), ToQString(title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, reply](int result) {
      const QStringList chosen = dialog->selectedFiles();
      if (result != QDialog::Accepted || chosen.isEmpty()) {
        Complete(reply, Answer());
        return;
      }
      const GbkText folder = FromQString(chosen.front());
      const bool lost = ToQString(folder) != chosen.front();
      Complete(reply, lost ? Answer(GbkText(), true) : Answer(folder, false));
    });
    AnswerWhenDestroyed(dialog, reply, Answer());
    dialog->open();
  };
  const Answer answer = OpenAndAwait<Answer>(open, Answer());
  if (name_lost != nullptr) *name_lost = answer.second;
  return answer.first;
}

bool FileDialogOpen(WindowId window, ControlId dialog_control) {
  auto open = [window, dialog_control](std::shared_ptr<Reply<bool>> reply) {
    auto* control = dynamic_cast<CommonDialogControl*>(ControlOf(window, dialog_control));
    if (control == nullptr) {
      Complete(reply, false);
      return;
    }
    const ControlAddress address = control->Address();
    std::shared_ptr<LoadedWindow> owner = FindWindow(window);
    auto* dialog = new QFileDialog(owner ? owner->widget.data() : nullptr, ToQString(control->Title()), QString(),
                                   QtFileFilter(control->Filter()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool save = control->Kind() == DialogKind::kSaveFile;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, reply, address](int result) {
      const QStringList chosen = dialog->selectedFiles();
      const bool accepted = result == QDialog::Accepted && !chosen.isEmpty();
      if (accepted) {
        if (auto* still_there = dynamic_cast<CommonDialogControl*>(ControlAt(address))) {
          still_there->SetFileName(FromQString(chosen.front()));
        }
      }
      Complete(reply, accepted);
    });
    AnswerWhenDestroyed(dialog, reply, false);
    dialog->open();
  };
  return OpenAndAwait<bool>(open, false);
}

int32_t MouseX() {
  return OnWindowThread<int32_t>([] { return QCursor::pos().x(); });
}

int32_t MouseY() {
  return OnWindowThread<int32_t>([] { return QCursor::pos().y(); });
}

namespace {

void OpenThroughDesktop(QUrl url) {
  OnWindowThreadVoid([url] { QDesktopServices::openUrl(url); });
}

}  // namespace

void OpenUrl(const GbkText& url) { OpenThroughDesktop(QUrl(ToQString(url), QUrl::TolerantMode)); }

void ShellVerbExecute(const GbkText&, const GbkText& path) {
  const QString target = ToQString(path);
  OpenThroughDesktop(target.contains(QStringLiteral("://")) ? QUrl(target, QUrl::TolerantMode)
                                                            : QUrl::fromLocalFile(target));
}
