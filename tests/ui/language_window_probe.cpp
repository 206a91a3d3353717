// Shows the language choice window for the file names given on the command line and prints the
// chosen index (-1 when the window was closed), so that tests can drive the real window.
#include <cstdio>
#include <string>
#include <vector>

#include "language/selection_window.h"

int main(int argc, char** argv) {
  std::vector<std::string> names(argv + 1, argv + argc);
  printf("%d\n", language::LanguageSelectionWindow(names));
  return 0;
}
