// What the tests of the questioning text commands share: answers that name the entity to
// pick by its content, and the remembered answers in the settings store of the test home.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/utf.h"
#include "platform/settings_store.h"
#include "text_fixture.h"

namespace dravix::text::testing {

// The content of an object that has one (texts, multi-line texts, tolerances).
inline std::optional<std::u16string> contentOf(const Ref<host::api::AcadEntity>& obj) {
  try {
    const Variant content = automation::getProperty(host::api::dispatchOf(obj), u"TextString");
    if (content.string()) return *content.string();
  } catch (const Error&) {
  }
  return std::nullopt;
}

// Whether the host hands out the first model-space object named `objectName` as the kind `I`
// (kinds come to the host one by one; a test of a kind it lacks skips).
template <class I>
bool hostTypes(const Ref<host::api::AcadDocument>& doc, std::u16string_view objectName) {
  for (const auto& obj : host::api::each<host::api::AcadEntity>(doc->ModelSpace()->NewEnum()))
    if (obj->ObjectName() == objectName) return bool(automation::query<I>(obj));
  return false;
}

// A scripted answer: "@Wall" picks the model-space entity reading "Wall" (a text, multi-line
// text or tolerance), "@AcDbLine" the first entity of that object name; anything else is
// typed as it stands ("<Esc>" cancels).
inline std::u16string resolvedAnswer(const Ref<host::api::AcadDocument>& doc,
                                     std::u16string_view a) {
  if (!a.starts_with(u'@')) return std::u16string(a);
  const std::u16string_view wanted = a.substr(1);
  for (const auto& obj : host::api::each<host::api::AcadEntity>(doc->ModelSpace()->NewEnum())) {
    if (obj->ObjectName() == wanted) return obj->Handle();
    if (contentOf(obj) == wanted) return obj->Handle();
  }
  ADD_FAILURE() << "nothing to pick reads " << automation::utf8(wanted);
  return u"<Esc>";
}

// The remembered answer `key` of "Dravix" / "Key", as the settings file holds it.
inline std::optional<std::string> remembered(std::string_view key) {
  return platform::SettingsStore::user().get("Dravix", "Key", key);
}
// Sets the remembered answers before a call; nullopt removes the key.
inline void rememberBefore(std::string_view key, const std::optional<std::string>& value) {
  auto store = platform::SettingsStore::user();
  if (value)
    store.set("Dravix", "Key", key, *value);
  else
    store.remove("Dravix", "Key", key);
}

// Contents with some changed: content -> new content, or nullopt for a deleted object.
using Edits = std::map<std::u16string, std::optional<std::u16string>>;
inline std::vector<std::u16string> edited(const std::vector<std::u16string>& base,
                                          const Edits& edits) {
  std::vector<std::u16string> out;
  for (const auto& c : base) {
    const auto it = edits.find(c);
    if (it == edits.end())
      out.push_back(c);
    else if (it->second)
      out.push_back(*it->second);
  }
  return out;
}

// Remembered answers by key; nullopt is an absent key.
using Remembered = std::map<std::string, std::optional<std::string>>;

// One run of a questioning command: the remembered answers before, the scripted answers, and
// what the command line, the drawing's contents and the remembered answers show afterwards.
struct CommandCase {
  const char* name;
  Remembered before;
  std::vector<std::u16string> answers;
  std::u16string transcript;
  Edits edits;
  Remembered after{};  // keys not listed are not checked
};
inline void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
inline std::string caseName(const ::testing::TestParamInfo<CommandCase>& info) {
  return info.param.name;
}

// A command run with scripted answers resolved against the active drawing.
class ScriptedCommandTest : public TextCommandTest {
 protected:
  void answerAll(const std::vector<std::u16string>& answers) {
    std::vector<std::u16string> resolved;
    for (const auto& a : answers) resolved.push_back(resolvedAnswer(active(), a));
    for (const auto& a : resolved) answer({a});
  }
  // Sets the case's remembered answers and opens a copy of `drawing` (e.g. "text2/join.dxf").
  void prepare(const std::string& drawing, const CommandCase& c) {
    for (const auto& [key, value] : c.before) rememberBefore(key, value);
    open(drawing);
  }
  // Calls `method` with the case's answers on the prepared drawing and checks what it left.
  void runPrepared(std::u16string_view method, const CommandCase& c) {
    answerAll(c.answers);
    const auto before = contents();
    EXPECT_TRUE(call(method).isEmpty());
    EXPECT_EQ(automation::utf8(transcript()), automation::utf8(c.transcript));
    EXPECT_EQ(contents(), edited(before, c.edits));
    for (const auto& [key, value] : c.after) EXPECT_EQ(remembered(key), value) << key;
  }
  void run(std::u16string_view method, const std::string& drawing, const CommandCase& c) {
    prepare(drawing, c);
    runPrepared(method, c);
  }

  // The content of every model-space object that has one, in the host's order.
  std::vector<std::u16string> contents() const {
    std::vector<std::u16string> out;
    for (const auto& obj :
         host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum())) {
      if (auto content = contentOf(obj)) out.push_back(*content);
    }
    return out;
  }
};

}  // namespace dravix::text::testing
