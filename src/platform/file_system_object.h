// The scripting runtime's file-system object, with its folder, file and collection objects,
// over the platform's file operations; callers reach it late-bound, created by its class
// identifier through the automation runtime.
#pragma once

#include <optional>
#include <string_view>

#include "automation/create_object.h"
#include "automation/dispatch.h"
#include "automation/guid.h"

namespace dravix::platform::scripting {

inline constexpr automation::Guid kFileSystemClass =
    automation::Guid::from("{0D43FE01-F093-11CF-8940-00A0C9054228}");
inline constexpr std::u16string_view kFileSystemProgId = u"Scripting.FileSystemObject";

// A new file-system object. Its members: GetFolder, GetExtensionName, FileExists, DeleteFile,
// MoveFile and ReplaceFile; a folder has Path, Name, Files and SubFolders; a collection Count and
// Item (zero-based index or name) over the entries listed when it was read; a file Path, Name.
// A failing operation raises the runtime's error: 53 File not found, 58 File already exists,
// 70 Permission denied, 76 Path not found.
automation::Ref<automation::Dispatch> makeFileSystemObject();

// Makes the class creatable on this thread for the scope's life, as an installed system class
// is. The object holds no state, so every creation may share one. A class already available
// stays as it is.
class FileSystemClass {
public:
    FileSystemClass();
    FileSystemClass(const FileSystemClass&) = delete;
    FileSystemClass& operator=(const FileSystemClass&) = delete;

private:
    std::optional<automation::RunningObjectScope> scope_;
};

}  // namespace dravix::platform::scripting
