// The utility object: prompts to the command line and the questions answered by the input
// source. A question that gets an answer it cannot use says so and asks again, as the
// command line does; Esc fails with the host's cancel error.
#include "host/session/late_binding.h"
#include "host/session/state.h"

#include "host/commands/answers.h"
#include "host/model/handle.h"

#include <optional>

namespace dravix::host::session {

namespace {

std::vector<std::u16string> splitBlanks(std::u16string_view s) {
    std::vector<std::u16string> out;
    std::u16string cur;
    for (char16_t c : s) {
        if (c == u' ') {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

using commands::readNumber;
using commands::readPoint;

class UtilityObject final : public HostObject<UtilityObject, api::AcadUtility> {
public:
    explicit UtilityObject(DocPtr d) : doc_(std::move(d)) {}

    void Prompt(const api::Text& message) override { host().output->write(message); }

    void InitializeUserInput(std::int32_t bits, const api::Text& keywords) override {
        host().inputBits = bits;
        host().keywords = keywords;
    }

    double GetReal(const Variant& prompt) override {
        Question q(host(), prompt);
        for (;;) {
            std::u16string a = q.ask();
            if (a.empty()) throw hostError(HostFailure::InvalidInput, u"no value given");
            if (auto v = readNumber(a)) return *v;
            q.retry(u"\r\nRequires a number.");
        }
    }

    api::Text GetKeyword(const Variant& prompt) override {
        Question q(host(), prompt);
        std::vector<std::u16string> list = splitBlanks(q.keywords);
        for (;;) {
            std::u16string a = q.ask();
            if (a.empty()) {
                if (!(q.bits & 1)) return u"";
                q.retry(u"\r\nAn answer is required.");
                continue;
            }
            // The listed form of the keyword typed in any case, or of a unique beginning of it.
            std::u16string typed = commands::upperAscii(a);
            const std::u16string* found = nullptr;
            int matches = 0;
            for (const auto& k : list) {
                std::u16string fk = commands::upperAscii(k);
                if (fk == typed) {
                    found = &k;
                    matches = 1;
                    break;
                }
                if (fk.starts_with(typed)) {
                    found = &k;
                    ++matches;
                }
            }
            if (matches == 1) return *found;
            q.retry(u"\r\nInvalid option keyword.");
        }
    }

    api::Text GetString(bool hasSpaces, const Variant& prompt) override {
        Question q(host(), prompt);
        std::u16string a = q.ask();
        if (!hasSpaces) {
            auto blank = a.find(u' ');
            if (blank != std::u16string::npos) a.resize(blank);
        }
        return a;
    }

    Variant GetPoint(const Variant& basePoint, const Variant& prompt) override {
        std::optional<model::Point> base;
        if (!basePoint.isEmpty()) base = toPoint(basePoint);
        Question q(host(), prompt);
        for (;;) {
            std::u16string a = q.ask();
            if (a.empty()) throw hostError(HostFailure::InvalidInput, u"no point given");
            if (auto p = readPoint(a, base ? (*base)[2] : 0.0)) return fromPoint(*p);
            q.retry(u"\r\nInvalid point.");
        }
    }

    void GetEntity(Ref<api::AcadObject>& picked, Variant& pickPoint, const Variant& prompt) override {
        Question q(host(), prompt);
        model::Point at{};
        model::RecordId id = pickedEntity(*doc_, q.ask(), at);
        if (id == model::kNone) throw hostError(HostFailure::NothingPicked);
        picked = makeEntity(doc_, id);
        pickPoint = fromPoint(at);
    }

    static const LateBinding<UtilityObject>& binding();

private:
    // One question: shows the prompt, takes the pending input bits and keywords, and fails
    // with the host's cancel error on Esc.
    struct Question {
        HostState& host;
        std::u16string prompt;
        std::int32_t bits;
        std::u16string keywords;
        Question(HostState& h, const Variant& p)
            : host(h), prompt(p.string() ? *p.string() : u""), bits(h.inputBits), keywords(h.keywords) {
            h.inputBits = 0;
            h.keywords.clear();
            host.output->write(prompt);
        }
        std::u16string ask() {
            Answer a = host.input->next(prompt);
            if (a.cancel) throw hostError(HostFailure::Cancelled);
            return a.text;
        }
        void retry(std::u16string_view why) {
            host.output->write(why);
            host.output->write(prompt);
        }
    };

    HostState& host() const {
        doc_->check();
        return *doc_->host;
    }
    DocPtr doc_;
};

constexpr ParamDesc kPromptParams[] = {{"Message", VarType::String, false, false}};
constexpr ParamDesc kInitParams[] = {{"Bits", VarType::Long, false, false},
                                     {"KeyWordList", VarType::Variant, false, true}};
constexpr ParamDesc kAskParams[] = {{"Prompt", VarType::Variant, false, true}};
constexpr ParamDesc kStringParams[] = {{"HasSpaces", VarType::Long, false, false},
                                       {"Prompt", VarType::Variant, false, true}};
constexpr ParamDesc kPointParams[] = {{"Point", VarType::Variant, false, true},
                                      {"Prompt", VarType::Variant, false, true}};
constexpr ParamDesc kEntityParams[] = {{"Object", VarType::Variant, true, false},
                                       {"PickedPoint", VarType::Variant, true, false},
                                       {"Prompt", VarType::Variant, false, true}};

using U = UtilityObject;
const Member<U> kUtilityMembers[] = {
    {method("Prompt", 1, kPromptParams), [](U& s, CallArgs& a) { s.Prompt(a.text(0)); return Variant(); }},
    {method("InitializeUserInput", 2, kInitParams), [](U& s, CallArgs& a) {
         s.InitializeUserInput(static_cast<std::int32_t>(a.number(0)), a[1].string() ? *a[1].string() : u"");
         return Variant();
     }},
    {method("GetReal", 3, kAskParams, ResultType::Double), [](U& s, CallArgs& a) { return Variant(s.GetReal(a[0])); }},
    {method("GetKeyword", 4, kAskParams, ResultType::String), [](U& s, CallArgs& a) { return Variant(s.GetKeyword(a[0])); }},
    {method("GetString", 5, kStringParams, ResultType::String),
     [](U& s, CallArgs& a) { return Variant(s.GetString(a.number(0) != 0, a[1])); }},
    {method("GetPoint", 6, kPointParams, ResultType::Variant), [](U& s, CallArgs& a) { return s.GetPoint(a[0], a[1]); }},
    {method("GetEntity", 7, kEntityParams), [](U& s, CallArgs& a) {
         Ref<api::AcadObject> obj;
         Variant point;
         s.GetEntity(obj, point, a[2]);
         a.set(0, objectValue(obj));
         a.set(1, point);
         return Variant();
     }},
};

const LateBinding<U>& UtilityObject::binding() {
    static const LateBinding<U> b(
        "IAcadUtility", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8401}"), {kUtilityMembers});
    return b;
}

}  // namespace

Ref<api::AcadUtility> makeUtility(const DocPtr& doc) { return make<UtilityObject>(doc); }

}  // namespace dravix::host::session
