#include "app/actions/settings_file.h"

#include <cerrno>
#include <mutex>
#include <system_error>

#include "app/program_state.h"
#include "runtime/log_categories.h"
#include "runtime/services/files.h"
#include "runtime/services/profile_file.h"
#include "runtime/services/run_directory.h"

namespace settings_file {

GbkText FileName() { return "QX_scdz.ini"; }

GbkText Path() { return RunDirectory() + "/" + FileName(); }

GbkText DefaultFavouritesFolder() { return RunDirectory() + "/我的收藏"_gbk; }

namespace {

const GbkText& Switch(bool on) {
  static const GbkText kOn = "真"_gbk, kOff = "假"_gbk;
  return on ? kOn : kOff;
}

}  // namespace

ByteArray Text(const Values& values) {
  const GbkText text = "[收藏]\r\n地址="_gbk + values.favourite_folder + "\r\n" +
                       "[快速找图]\r\n值="_gbk + Switch(values.search_quick_find) + "\r\n" +
                       "[套图快速找图]\r\n值="_gbk + Switch(values.sets_quick_find) + "\r\n";
  return ByteArray::FromText(text);
}

Values Read(const GbkText& path, const GbkText& folder_when_missing) {
  const GbkText on = "真"_gbk;
  Values stored;
  stored.favourite_folder = IniRead(path, "收藏"_gbk, "地址"_gbk, folder_when_missing);
  stored.search_quick_find = IniRead(path, "快速找图"_gbk, "值"_gbk) == on;
  stored.sets_quick_find = IniRead(path, "套图快速找图"_gbk, "值"_gbk) == on;
  return stored;
}

bool Write(const GbkText& path, const Values& values) { return FileWriteAtomic(path, Text(values)); }

}  // namespace settings_file

namespace {

// The close has no one left to tell but the log: the next start finds the old settings, or
// none, and nothing else says why.
void WriteOrWarn(const GbkText& path, const settings_file::Values& values) {
  if (settings_file::Write(path, values)) return;
  const int error = errno;
  qCWarning(SettingsLog).noquote().nospace()
      << "the settings file " << QString::fromStdString(path.ToUtf8()) << " could not be written: "
      << QString::fromStdString(std::generic_category().message(error)) << "; this run's settings are not kept";
}

}  // namespace

bool SaveSettingsAndCleanUp(const EventArgs&) {
  const GbkText path = settings_file::Path();
  bool read_at_start = false;
  bool folder_chosen = false;
  bool search_switch_chosen = false;
  bool sets_switch_chosen = false;
  settings_file::Values now;
  GbkText stored_folder;
  {
    std::lock_guard lock(shared_state_lock);
    read_at_start = settings_read;
    now = {favourite_dir, search_quick_find, sets_quick_find};
    stored_folder = stored_favourite_dir;
    folder_chosen = favourite_dir_changed;
    search_switch_chosen = search_quick_find_chosen;
    sets_switch_chosen = sets_quick_find_chosen;
  }
  if (read_at_start) {
    // The folder in use may be the default standing in for a stored folder that was missing;
    // the stored one is kept unless the user chose another.
    if (!folder_chosen && !stored_folder.IsEmpty()) now.favourite_folder = stored_folder;
    WriteOrWarn(path, now);
  } else if (folder_chosen || search_switch_chosen || sets_switch_chosen) {
    // What the stored file says, for the values the user did not change before the start-up
    // work could read them; missing keys are what a first run would store.
    settings_file::Values kept = settings_file::Read(path, settings_file::DefaultFavouritesFolder());
    if (folder_chosen) kept.favourite_folder = now.favourite_folder;
    if (search_switch_chosen) kept.search_quick_find = now.search_quick_find;
    if (sets_switch_chosen) kept.sets_quick_find = now.sets_quick_find;
    WriteOrWarn(path, kept);
  }
  for (const GbkText& file : gif_cache_files) FileDelete(file);
  return true;
}
