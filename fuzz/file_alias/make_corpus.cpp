// Writes the bank-name reader's seeds into the folder given: the kind byte
// (0 an E-mu bank, 1 the other), then the file's head.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string dir = std::string(argv[1]) + "/";
  std::ofstream(dir + "em1", std::ios::binary) << std::string(1, '\0') + std::string(467, '\0') + "Grand Piano!";
  std::string ebl(1, '\1');
  ebl += std::string(24, '\0');
  for (const char c : std::string("Strings")) ebl += std::string{c, '\0'};
  std::ofstream(dir + "ebl", std::ios::binary) << ebl;
  std::ofstream(dir + "short", std::ios::binary) << std::string(1, '\1') + std::string(25, 'a');
  return 0;
}
