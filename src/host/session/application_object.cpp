// The application object: the running host itself, with its documents and preferences.
#include "host/session/late_binding.h"
#include "host/session/save_formats.h"
#include "host/session/state.h"

#include <algorithm>
#include <charconv>

namespace dravix::host::session {

namespace {

class PreferencesOpenSave final : public HostObject<PreferencesOpenSave, api::AcadPreferencesOpenSave> {
public:
    explicit PreferencesOpenSave(HostRef h) : host_(std::move(h)) {}
    std::int32_t SaveAsType() override { return host_->saveAsType; }
    // Only a type this release writes: the preference never holds one SaveAs would refuse.
    void setSaveAsType(std::int32_t type) override {
        const SaveFormat* f = findSaveFormat(type);
        if (!f || f->sinceRelease > host_->release) throw hostError(HostFailure::InvalidValue, u"SaveAsType");
        host_->saveAsType = type;
    }
    static const LateBinding<PreferencesOpenSave>& binding();

private:
    HostRef host_;
};

const Member<PreferencesOpenSave> kOpenSaveMembers[] = {
    {getter("SaveAsType", 1, ResultType::Long),
     [](PreferencesOpenSave& s, CallArgs&) { return Variant(s.SaveAsType()); }},
    {putter("SaveAsType", 1), [](PreferencesOpenSave& s, CallArgs& a) {
         s.setSaveAsType(static_cast<std::int32_t>(a.number(0)));
         return Variant();
     }},
};

const LateBinding<PreferencesOpenSave>& PreferencesOpenSave::binding() {
    static const LateBinding<PreferencesOpenSave> b(
        "IAcadPreferencesOpenSave", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8404}"),
        {kOpenSaveMembers});
    return b;
}

class PreferencesObject final : public HostObject<PreferencesObject, api::AcadPreferences> {
public:
    explicit PreferencesObject(HostRef h) : host_(std::move(h)) {}
    Ref<api::AcadPreferencesOpenSave> OpenSave() override { return make<PreferencesOpenSave>(host_); }
    static const LateBinding<PreferencesObject>& binding();

private:
    HostRef host_;
};

const Member<PreferencesObject> kPreferencesMembers[] = {
    {getter("OpenSave", 1, ResultType::Object),
     [](PreferencesObject& s, CallArgs&) { return objectValue(s.OpenSave()); }},
};

const LateBinding<PreferencesObject>& PreferencesObject::binding() {
    static const LateBinding<PreferencesObject> b(
        "IAcadPreferences", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8405}"),
        {kPreferencesMembers});
    return b;
}

std::string shortest(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The window as the corners' x and y, "x1,y1 x2,y2", each number in its shortest form.
std::u16string windowText(const ViewState& v) {
    return u16(shortest(v.lowerLeft[0]) + "," + shortest(v.lowerLeft[1]) + " " +
               shortest(v.upperRight[0]) + "," + shortest(v.upperRight[1]));
}

// A window given by any two opposite corners.
void show(DocState& doc, const model::Point& a, const model::Point& b) {
    ViewState& view = doc.view();
    for (int i = 0; i < 3; ++i) {
        view.lowerLeft[i] = std::min(a[i], b[i]);
        view.upperRight[i] = std::max(a[i], b[i]);
    }
    view.zoomed = true;
}

class ApplicationObject final : public HostObject<ApplicationObject, api::AcadApplication> {
public:
    explicit ApplicationObject(HostRef h) : host_(std::move(h)) {}
    Ref<api::AcadApplication> Application() override { return this; }
    Ref<api::AcadDocument> ActiveDocument() override { return makeDocument(host_->activeDocument()); }
    void setActiveDocument(const Ref<api::AcadDocument>& doc) override;
    Ref<api::AcadDocuments> Documents() override { return makeDocuments(host_); }
    Ref<api::AcadPreferences> Preferences() override { return make<PreferencesObject>(host_); }
    api::Text Caption() override { return host_->caption(); }
    void ZoomExtents() override {
        DocPtr doc = host_->activeDocument();
        if (auto box = drawingExtents(*doc)) show(*doc, box->first, box->second);
        host_->log.add(LogKind::ZoomExtents, doc->fullName());
    }
    void ZoomWindow(const Variant& lowerLeft, const Variant& upperRight) override {
        model::Point a = toPoint(lowerLeft), b = toPoint(upperRight);
        DocPtr doc = host_->activeDocument();
        show(*doc, a, b);
        host_->log.add(LogKind::ZoomWindow, windowText(doc->view()));
    }
    static const LateBinding<ApplicationObject>& binding();

private:
    HostRef host_;
};

void ApplicationObject::setActiveDocument(const Ref<api::AcadDocument>& doc) {
    if (!doc) throw hostError(HostFailure::InvalidValue);
    // Documents are told apart by their full name or, untitled, by their name.
    for (const auto& d : host_->documents)
        if (d->name() == doc->Name() && d->fullName() == doc->FullName()) {
            host_->activate(d);
            return;
        }
    throw hostError(HostFailure::KeyNotFound);
}

constexpr ParamDesc kZoomWindowParams[] = {{"LowerLeft", VarType::Variant, false, false},
                                                  {"UpperRight", VarType::Variant, false, false}};

const Member<ApplicationObject> kApplicationMembers[] = {
    {getter("Application", 1, ResultType::Object),
     [](ApplicationObject& s, CallArgs&) { return objectValue(s.Application()); }},
    {getter("ActiveDocument", 2, ResultType::Object),
     [](ApplicationObject& s, CallArgs&) { return objectValue(s.ActiveDocument()); }},
    {putter("ActiveDocument", 2), [](ApplicationObject& s, CallArgs& a) {
         s.setActiveDocument(api::as<api::AcadDocument>(a[0]));
         return Variant();
     }},
    {getter("Documents", 3, ResultType::Object),
     [](ApplicationObject& s, CallArgs&) { return objectValue(s.Documents()); }},
    {getter("Preferences", 4, ResultType::Object),
     [](ApplicationObject& s, CallArgs&) { return objectValue(s.Preferences()); }},
    {getter("Caption", 5, ResultType::String),
     [](ApplicationObject& s, CallArgs&) { return Variant(s.Caption()); }},
    {method("ZoomExtents", 6), [](ApplicationObject& s, CallArgs&) {
         s.ZoomExtents();
         return Variant();
     }},
    {method("ZoomWindow", 7, kZoomWindowParams), [](ApplicationObject& s, CallArgs& a) {
         s.ZoomWindow(a[0], a[1]);
         return Variant();
     }},
};

const LateBinding<ApplicationObject>& ApplicationObject::binding() {
    static const LateBinding<ApplicationObject> b(
        "IAcadApplication", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8406}"),
        {kApplicationMembers});
    return b;
}

}  // namespace

Ref<api::AcadApplication> makeApplication(HostState& host) { return make<ApplicationObject>(HostRef(host.weak_from_this())); }

}  // namespace dravix::host::session
