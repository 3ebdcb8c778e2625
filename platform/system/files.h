// Files and folders, and the well-known folders of the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum FileKind { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

// 0 none, 1 file, 2 folder.
int FileType(const std::string& path);
// Size in bytes; -1 when the path is not a file.
int64_t FileSize(const std::string& path);
// Names in a folder (no "." or ".."), sorted; empty when it cannot be read.
std::vector<std::string> ReadDir(const std::string& path);
// What ReadRegularFile found at a path.
enum class FileRead { Read, Missing, Unreadable };
// Reads a whole regular file (through links) into text. Missing: nothing
// stands at the path, not even a link. Unreadable: something stands there
// that cannot be read, or is no regular file (a folder, a FIFO, a device, a
// link to nothing); such a file is never opened for reading, so a FIFO
// without a writer never blocks the caller.
FileRead ReadRegularFile(const std::string& path, std::string& text);
bool CreateDir(const std::string& path, bool recurse = false);
bool DeleteFile(const std::string& path);
// True only when the file now stands under the new name.
bool RenameFile(const std::string& from, const std::string& to);
std::string CurrentDir();
bool ChangeDir(const std::string& path);

// The folder that holds the executable, without a trailing slash.
std::string AppDir();
// The program's resources folder, with a trailing slash.
std::string AppResourceDir();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share: where
// settings of the user live, in place of the Application Support folder.
std::string AppSupportDir();
// $HOME, or the account's home folder when it is unset or empty.
std::string HomeDir();
// The XDG user folders (from user-dirs.dirs, with the usual defaults).
std::string DesktopDir();
std::string DocumentsDir();
std::string MusicDir();
std::string PicturesDir();
std::string VideosDir();
