#include "shell_line.h"

#include "argument_syntax.h"

namespace dravix::tool {

std::vector<std::string> splitShellLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(std::move(word)), word.clear(), inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const auto close = line.find('\'', i + 1);
            if (close == std::string_view::npos) throw SyntaxError("a closing ' is missing");
            word.append(line.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            word += '"';
            for (++i;; ++i) {
                if (i >= line.size()) throw SyntaxError("a closing \" is missing");
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    word += line[++i];
                else if (line[i] == '"')
                    break;
                else
                    word += line[i];
            }
            word += '"';
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string unquoted(std::string_view word) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    return std::string(word);
}

}  // namespace dravix::tool
