// Writes the preset reader's seeds into the folder given.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string dir = std::string(argv[1]) + "/";
  std::string rotor = "[Main]\r\nM0C=\"1\"\r\nM1C=\"-1\"\r\n\r\n[Sub]\r\nM0S0=\"ROTOR\"\r\nM0S0active=\"1\"\r\n"
                      "M0S0count=\"4\"\r\nM0S0time=\"250\"\r\nM0S1=\"Spin\"\r\n";
  // Adds sixteen keys whose values are ten times their index, such as M0S0rotor3="30", up to 150
  // for the last.
  for (int k = 0; k < 16; k++) rotor += "M0S0rotor" + std::to_string(k) + "=\"" + std::to_string(k * 10) + "\"\r\n";
  std::ofstream(dir + "rotor.ini", std::ios::binary) << rotor;
  // Uses bare \n line ends where rotor.ini has \r\n, and one value, "a=b", contains the separator
  // itself.
  std::ofstream(dir + "lfo.ini", std::ios::binary)
      << "[Main]\nM0C=\"2\"\nM3C=\"99\"\nM7C=\"0\"\n[Sub]\nM0S0=\"LFO\"\nM0S0wave=\"3.00000000\"\n"
         "M0S0hertz=\"250.000000\"\nM0S0scale=\"-999.000000\"\nM0S1=\"a=b\"\nM3S0=\"Pad\"\nM7S0=\"Hidden\"\n";
  // Numbers at the edges: a negative, the largest 32-bit int, "nan", and 1e40, which is beyond a
  // float's limit of about 3.4e38.
  std::ofstream(dir + "envelope.ini", std::ios::binary)
      << "[Main]\nM0C=\"-7\"\nM1C=\"2147483647\"\n[Sub]\nM1S0=\"Env\"\nM1S0wave=\"nan\"\nM1S0sync=\"1e40\"\n";
  return 0;
}
