// Writes every picture of the program into the folder given as the only argument.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

#include "pictures.h"

namespace {

// One output file: its name inside the output folder and the function that paints it.
struct Picture {
  const char* file;
  std::function<QImage()> paint;
  // Pictures that must stay fully opaque are stored without an alpha channel.
  bool opaque = false;
};

// Files are written and listed in this order. Entries without a third value keep opaque false and
// are saved with alpha. The lambdas bind a highlight so the one-argument painter fits the
// argument-free paint type.
const Picture kPictures[] = {
    {"main_skin.png", PaintMainSkin, true},
    {"tab_selected.png", PaintSelectedTab, true},
    {"window_buttons.png", [] { return PaintWindowButtons(WindowButtonsHighlight::kNone); }},
    {"window_buttons_minimise.png", [] { return PaintWindowButtons(WindowButtonsHighlight::kMinimise); }},
    {"window_buttons_close.png", [] { return PaintWindowButtons(WindowButtonsHighlight::kClose); }},
    {"join_group_button.png", PaintJoinGroupButton},
    {"search_field.png", PaintSearchField},
    {"open_favourites_button.png", PaintOpenFavouritesButton},
    {"change_favourites_button.png", PaintChangeFavouritesButton},
    {"favourites_tip.png", PaintFavouritesTip, true},
    {"open_file_button.png", PaintOpenFileButton},
    {"new_version_skin.png", PaintNewVersionSkin, true},
    {"donation.png", PaintDonationPicture, true},
};

}  // namespace

int main(int argc, char** argv) {
  // This is built before the argument check and before any painting, since fonts and text drawing
  // need an application object.
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_artwork <output folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // An existing folder is used as it is; otherwise mkpath also creates any missing parent folders.
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  for (const Picture& picture : kPictures) {
    QImage image = picture.paint();
    if (picture.opaque) image = image.convertToFormat(QImage::Format_RGB888);
    const QString path = folder.filePath(QString::fromLatin1(picture.file));
    // Quality 0 asks for the strongest PNG compression. The first failed save ends the run with
    // status 1, and files already written stay.
    if (!image.save(path, "PNG", 0)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%-32s %dx%d\n", picture.file, image.width(), image.height());
  }
  return 0;
}
