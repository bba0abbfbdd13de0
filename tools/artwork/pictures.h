// Every picture the program ships, one function each; main.cpp names their files.
#pragma once

#include <QImage>

// The main window's frame and its top-row pictures.
QImage PaintMainSkin();
QImage PaintSelectedTab();
enum class WindowButtonsHighlight { kNone, kMinimise, kClose };
QImage PaintWindowButtons(WindowButtonsHighlight highlight);
QImage PaintJoinGroupButton();

// Pictures on the tab pages.
QImage PaintSearchField();
QImage PaintOpenFavouritesButton();
QImage PaintChangeFavouritesButton();
QImage PaintFavouritesTip();
QImage PaintOpenFileButton();

// The smaller windows.
QImage PaintNewVersionSkin();
QImage PaintDonationPicture();
