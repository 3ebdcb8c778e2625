// Writes the ini reader's seeds into the folder given.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string dir = std::string(argv[1]) + "/";
  std::ofstream(dir + "presets.ini", std::ios::binary)
      << "; presets\r\nk=1\r\n[Main]\r\nM1C = 3\r\nname=\"System Ready\"\r\n\r\n[ User ]\r\nx=\"\"\r\n"
         "a=b=c\r\nq=\"b=c\"\r\n=b\r\n";
  std::ofstream(dir + "lf.ini", std::ios::binary) << "[A]\nx=\"1\"\n[B]\ny=2\n";
  return 0;
}
