#pragma once

// The colour numbers of a Directory Entry, and one more for a colour given by its components.
enum IGES_COLOR : int {
  IGES_NO_COLOR,
  IGES_BLACK,
  IGES_RED,
  IGES_GREEN,
  IGES_BLUE,
  IGES_YELLOW,
  IGES_MAGENTA,
  IGES_CYAN,
  IGES_WHITE,
  IGES_CUSTOM_COLOR,
};
