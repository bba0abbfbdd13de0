// Compiled by the tests, never linked: a plain literal must be ASCII to become a GbkText.
#include "base/gbk_text.h"

GbkText Marker() {
#ifdef NON_ASCII_LITERAL
  return "阅读：";
#else
  return "read:";
#endif
}
