// The program's built-in pictures: resource paths for the window descriptions, and the
// bytes of those that handlers write into controls themselves.
#pragma once

#include "base/gbk_text.h"

namespace artwork {
inline constexpr const char* kMainSkin = ":/artwork/main_skin.png";
inline constexpr const char* kSelectedTab = ":/artwork/tab_selected.png";
inline constexpr const char* kWindowButtons = ":/artwork/window_buttons.png";
inline constexpr const char* kWindowButtonsMinimise = ":/artwork/window_buttons_minimise.png";
inline constexpr const char* kWindowButtonsClose = ":/artwork/window_buttons_close.png";
inline constexpr const char* kJoinGroupButton = ":/artwork/join_group_button.png";
inline constexpr const char* kSearchField = ":/artwork/search_field.png";
inline constexpr const char* kOpenFavouritesButton = ":/artwork/open_favourites_button.png";
inline constexpr const char* kChangeFavouritesButton = ":/artwork/change_favourites_button.png";
inline constexpr const char* kFavouritesTip = ":/artwork/favourites_tip.png";
inline constexpr const char* kOpenFileButton = ":/artwork/open_file_button.png";
inline constexpr const char* kNewVersionSkin = ":/artwork/new_version_skin.png";
inline constexpr const char* kDonation = ":/artwork/donation.png";
}  // namespace artwork

// The complete PNG bytes of a built-in picture; empty for a path that names none.
ByteArray BuiltInPicture(const char* resource_path);

// The four pictures of its own that the program writes into controls: the selected tab's
// background and the three states of 关闭组件.
inline ByteArray SelectedTabPicture() { return BuiltInPicture(artwork::kSelectedTab); }
inline ByteArray WindowButtonsPicture() { return BuiltInPicture(artwork::kWindowButtons); }
inline ByteArray WindowButtonsMinimisePicture() { return BuiltInPicture(artwork::kWindowButtonsMinimise); }
inline ByteArray WindowButtonsClosePicture() { return BuiltInPicture(artwork::kWindowButtonsClose); }
