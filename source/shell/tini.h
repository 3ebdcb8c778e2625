// Small settings files: named sections of key and value strings, read and
// written in a plain ini form ("[Section]" headers, key="value" lines, CR LF).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The user's settings folder with a trailing "/", or empty; set once at start-up.
extern std::string App_SupportDir;

class TIni {
 public:
  using Section = std::map<std::string, std::string>;

  virtual ~TIni() = default;
  static std::unique_ptr<TIni> New() { return std::make_unique<TIni>(); }

  virtual int Init() { return 0; }
  // Stores value under key, creating the section. A key or value that the
  // file form could not carry back is refused with a line on standard output.
  virtual int SetKey(const std::string& section, const std::string& key, const std::string& value);
  virtual std::string GetKey(const std::string& section, const std::string& key,
                             const std::string& defaultValue) const;
  // The key comes first here.
  virtual int ContainsKey(const std::string& key, const std::string& section) const;
  // Writes the whole object; 1 only when the file was written whole (a
  // failed write leaves any older file as it was). Through a link, the file
  // it names is written.
  virtual int Save(const std::string& name, int resources) const;

  // Reads name; never null. A file that is not there is created empty; one
  // that is there and cannot be read (or is no regular file) is reported in
  // a line and left as it is: this object will not save over it.
  // Each line names the file and the reason.
  static std::unique_ptr<TIni> Load(const std::string& name, int resources);
  // A folder the program could not make and has said so: the ini files in
  // it cannot be read or made either, and Load says nothing more of them.
  static void FolderSaid(const std::string& folder);
  // The lines of an ini file into this object.
  void Parse(std::string_view text);
  // The written form of the object.
  std::string Text() const;

  // Where name lies: the path itself, or in the resources folder (flag 1).
  static std::string FilePath(const std::string& name, int resources);

  std::map<std::string, Section> map;
  // The file Load found and could not read; Save refuses that path.
  std::string keptPath;
};
