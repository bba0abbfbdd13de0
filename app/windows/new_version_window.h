// The controls of NewVersionWindow by number.
#pragma once

#include "runtime/window_description.h"

enum NewVersionWindowControl : ControlId {
  窗口_更新 = 1,
  标签1 = 2,
  标签_当前版本 = 3,
  标签_最新版本 = 4,
  标签_更新内容 = 5,
  标签4 = 6,
  标签_访问密码 = 7,
  超级按钮_更新 = 8,
};
