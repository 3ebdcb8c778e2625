// Application services: the application title and the window's title on
// screen, and the user's settings folder.
#pragma once

#include <string>

// The runtime's application title: windows are created with it.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// Retitles the application's window on screen.
int SetAppTitle(const std::string& text);
// Sets the title of the last window created, if any.
void SetNativeWindowTitle(const char* text);

// The user's settings folder (in place of Application Support) with a
// trailing "/", or "" when there is none.
std::string GetAppSupportDir();

// Renames source to target: 1 when the file now stands under its new name,
// 0 otherwise: an empty name, nothing at source, something at target while
// overwrite is 0, or a rename the file system refused.
int RenameFile(const std::string& source, const std::string& target, int overwrite);
