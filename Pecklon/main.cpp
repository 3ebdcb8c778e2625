// The program entry.
#include "platform/system/files.h"
#include "platform/system/runtime.h"

int main() {
  // Relative resource paths ("resources/textures/zero.png") are taken from
  // the program's folder.
  ChangeDir(AppDir());
  Print("Pecklon");
  return 0;
}
