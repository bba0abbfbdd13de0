#include "app/frame/startup_home_list.h"

#include <mutex>

#include "app/program_state.h"
#include "app/windows/main_window.h"
#include "app/windows/window_numbers.h"
#include "runtime/properties.h"

void LoadHomeListAtStart(const Endpoints&) {
  for (ControlId bar : {套图_进度条, 搜索_进度条, 编辑_进度条}) {
    PropertyWrite(MainWindow, bar, Property::kProgressPosition, 100);
  }
  {
    std::lock_guard lock(shared_state_lock);
    search_mode = 1;
    sets_tab_loaded = 1;
    edit_tab_loaded = 1;
    search_site_page = 1;
    search_page = 1;
  }
  PropertyWrite(MainWindow, 时钟1, Property::kTimerPeriod, 1000);
  PropertyWrite(MainWindow, 搜索_进度条, Property::kProgressPosition, 70);
}
