// The user's home and XDG base folders, as every platform service finds them.
#pragma once

#include <string>
#include <string_view>

namespace dravix::platform {

// The variable's value, or the empty text when it is unset.
std::string environmentValue(const char* name);

// $HOME, else the password database's home; empty when neither knows one.
std::string homeFolder();

// An XDG base folder: the variable when it holds an absolute path (relative ones are invalid by
// the base-directory rules), else home/fallback; empty without a home.
std::string xdgBaseFolder(const char* variable, std::string_view fallback);

}  // namespace dravix::platform
