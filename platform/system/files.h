// Files and folders, and the well-known folders of the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum FileKind { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

// 0 none, 1 file, 2 folder.
int FileType(const std::string& path);
// Size in bytes; -1 when the path is not a file.
int64_t FileSize(const std::string& path);
// Names in a folder (no "." or ".."), sorted; empty when it cannot be read.
std::vector<std::string> ReadDir(const std::string& path);
// What stands at a path that is to be read as a regular file.
enum class FileRead { Read, Missing, NotRegular, Unreadable };
// Opens a regular file (through links) for reading and returns its
// descriptor, or -1. Anything else at the path (a folder, a FIFO, a device,
// a socket) is refused before it is opened, so that a FIFO without a writer
// never holds up the caller and a device is never touched; the descriptor
// returned reads as any file's does (a network file system may make a read
// wait). why, when given, tells: Missing (nothing stands at the path, not
// even a link), NotRegular, or Unreadable with errno holding the system's
// reason (a link to nothing, a name too long, no permission...).
int OpenRegularFile(const std::string& path, FileRead* why = nullptr);
// The most bytes a file of a kind whose ceiling is `limit` (file_limits.h)
// may hold to be read whole: that ceiling, or the machine's memory where it
// is smaller.
int64_t ReadBound(int64_t limit);
// Whether a file of this many bytes may be read whole: not past ReadBound.
bool FitsInMemory(int64_t bytes, int64_t limit);
// Reads a whole regular file of at most `limit` bytes into text, opened as
// OpenRegularFile opens it; what that found, or Unreadable when a read fails
// or the file is larger (errno EFBIG, told before a byte is read; text then
// empty).
FileRead ReadRegularFile(const std::string& path, int64_t limit, std::string& text);
// Why a file could not be opened or read, in the words a report line goes
// on with: "no such file" (a link to nothing too), "a folder", "cannot be
// read (not a plain file)" for a FIFO or a device, "too large (over N MB)"
// with the bound that refused it (ReadBound) for EFBIG, else the system's
// reason ("permission denied").
std::string FileReadText(const std::string& path, FileRead why, int error, int64_t limit);
// The system's reason for an error number, as a line goes on: "file name
// too long", "permission denied".
std::string SystemErrorText(int error);
bool CreateDir(const std::string& path, bool recurse = false);
bool DeleteFile(const std::string& path);
// Makes a folder and the parents it lacks, each one made with mode (less
// the umask). 0 when the folder stands, made or found; else the system's
// error number (ENOTDIR when a file stands in the way).
int MakeFolders(const std::string& path, unsigned mode);
// Saves a file whole or not at all, through TFileSave (files_save.h): the
// parts, one after the other, go into a temporary file beside the target,
// which then takes its place, so that the target is the old file or the new
// one, after a power cut too. A link at path is followed where the kernel
// would follow it (see files_save.h); the file it names is saved, made when
// it is missing, and the link stays. false with errno set when it fails.
bool SaveFile(const std::string& path, std::initializer_list<std::string_view> parts);
// Bytes in memory as one of SaveFile's parts.
inline std::string_view SavedBytes(const void* data, size_t size) {
  return {static_cast<const char*>(data), size};
}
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
// $HOME when it is an absolute path, else the account's home folder.
std::string HomeDir();
// The XDG user folders (from user-dirs.dirs, with the usual defaults).
std::string DesktopDir();
std::string DocumentsDir();
std::string MusicDir();
std::string PicturesDir();
std::string VideosDir();
