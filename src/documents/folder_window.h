// A file-manager window on a folder: the platform's file manager started as a process of its
// own with the folder as its one argument (an argument vector, never a shell).
#pragma once

#include <string>
#include <vector>

namespace dravix::documents {

// The program that opens folder windows: the user store's "Shell" / "FolderWindow" /
// "Program", else "xdg-open", the desktop's own folder opener.
std::string folderWindowProgram();
// The argument vector that opens `folder`.
std::vector<std::string> folderWindowCommand(const std::u16string& folder);
// Starts it without waiting; a start that fails is an automation error naming why.
void openFolderWindow(const std::u16string& folder);

}  // namespace dravix::documents
