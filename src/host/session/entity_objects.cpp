// Entities: the members every entity has, over its record's groups, and the typed members
// of the kinds this host knows. Changes are refused on a locked layer; values the host
// would not accept fail with its invalid-value error.
#include "host/session/late_binding.h"
#include "host/session/state.h"

#include "host/dxf/number_text.h"
#include "host/model/handle.h"
#include "host/model/table.h"

#include <cmath>
#include <numbers>

namespace dravix::host::session {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Where the object names come from: the record type, refined by flags where one type holds
// several kinds.
struct KindName {
    std::string_view type;
    std::u16string_view name;
};
constexpr KindName kKindNames[] = {
    {"TEXT", u"AcDbText"}, {"MTEXT", u"AcDbMText"}, {"ATTDEF", u"AcDbAttributeDefinition"},
    {"ATTRIB", u"AcDbAttribute"}, {"INSERT", u"AcDbBlockReference"}, {"LINE", u"AcDbLine"},
    {"CIRCLE", u"AcDbCircle"}, {"ARC", u"AcDbArc"}, {"ELLIPSE", u"AcDbEllipse"},
    {"LWPOLYLINE", u"AcDbPolyline"}, {"HATCH", u"AcDbHatch"}, {"TOLERANCE", u"AcDbFcf"},
    {"OLE2FRAME", u"AcDbOle2Frame"}, {"REGION", u"AcDbRegion"}, {"POINT", u"AcDbPoint"},
    {"VIEWPORT", u"AcDbViewport"}, {"SOLID", u"AcDbTrace"}, {"SPLINE", u"AcDbSpline"},
};

}  // namespace

std::u16string objectNameOf(const model::Drawing& d, model::RecordId id) {
    const dxf::Record& r = d.record(id);
    std::string_view type = r.type();
    if (type == "POLYLINE") {
        auto flags = r.getInteger(70).value_or(0);
        if (flags & 8) return u"AcDb3dPolyline";
        if (flags & 16) return u"AcDbPolygonMesh";
        if (flags & 64) return u"AcDbPolyFaceMesh";
        return u"AcDb2dPolyline";
    }
    if (type == "DIMENSION") {
        auto kind = r.getInteger(70).value_or(0) & 7;
        return kind == 1 ? u"AcDbAlignedDimension" : kind == 0 ? u"AcDbRotatedDimension" : u"AcDbDimension";
    }
    for (const auto& k : kKindNames)
        if (k.type == type) return std::u16string(k.name);
    return u"AcDb" + u16(type);
}

namespace {

// The record behind an entity object, found by handle on every call.
class EntityCore {
public:
    EntityCore(DocPtr doc, model::Handle h) : doc_(std::move(doc)), handle_(h) {}

    model::Drawing& drawing() const {
        doc_->check();
        return doc_->drawing;
    }
    model::RecordId id() const {
        model::RecordId id = drawing().byHandle(handle_);
        if (id == model::kNone) throw hostError(HostFailure::ObjectErased);
        return id;
    }
    dxf::Record& record() const { return drawing().record(id()); }
    // The record, for a change: refused while the entity's layer is locked.
    dxf::Record& writable() const {
        dxf::Record& r = record();
        model::Table layers = drawing().table("LAYER");
        model::RecordId l = layers.find(r.get(8).value_or("0"));
        if (l != model::kNone && model::Layer(drawing().record(l)).locked())
            throw hostError(HostFailure::LockedLayer);
        return r;
    }
    const DocPtr& doc() const { return doc_; }
    model::Handle handle() const { return handle_; }

    // The common entity groups stand after the layer, inside the entity's own subclass.
    void putCommon(int code, const std::string& raw) const {
        dxf::Record& r = writable();
        std::size_t at = r.find(code);
        if (at != dxf::npos) {
            r.setRaw(at, raw);
            return;
        }
        std::size_t layer = r.find(8);
        r.insertRaw(layer == dxf::npos ? r.size() : layer + 1, code, raw);
    }

    std::u16string text(int code, std::u16string_view fallback = {}) const {
        auto v = record().get(code);
        return v ? u16(*v) : std::u16string(fallback);
    }
    void setText(int code, const std::u16string& v) const { writable().put(code, u8(v)); }
    double real(int code, double fallback = 0) const { return record().getReal(code).value_or(fallback); }
    void setReal(int code, double v) const { writable().putReal(code, v); }
    Variant point(int code) const { return fromPoint(record().getPoint(code).value_or(model::Point{})); }
    void setPoint(int code, const Variant& v) const {
        model::Point p = toPoint(v);
        dxf::Record& r = writable();
        std::size_t at = r.find(code);
        if (at == dxf::npos) throw hostError(HostFailure::NotSupported);
        r.setPoint(at, p);
    }

private:
    DocPtr doc_;
    model::Handle handle_;
};

template <class Derived, class Iface>
class EntityObject : public HostObject<Derived, Iface>, protected EntityCore {
public:
    EntityObject(DocPtr doc, model::Handle h) : EntityCore(std::move(doc), h) {}

    api::Text Handle() override {
        id();
        return u16(model::handleText(handle()));
    }
    api::Text ObjectName() override { return objectNameOf(drawing(), id()); }
    Ref<api::AcadApplication> Application() override { return makeApplication(*doc()->host); }
    void Delete() override {
        writable();
        drawing().deleteEntity(id());
    }

    api::Text Layer() override { return text(8, u"0"); }
    void setLayer(const api::Text& name) override {
        if (drawing().table("LAYER").find(u8(name)) == model::kNone)
            throw hostError(HostFailure::KeyNotFound, name);
        writable().put(8, u8(name));
    }
    api::Text Linetype() override { return text(6, u"ByLayer"); }
    void setLinetype(const api::Text& name) override {
        std::string n = u8(name);
        bool byRule = n == "ByLayer" || n == "BYLAYER" || n == "ByBlock" || n == "BYBLOCK";
        if (!byRule && drawing().table("LTYPE").find(n) == model::kNone)
            throw hostError(HostFailure::KeyNotFound, name);
        putCommon(6, n);
    }
    double LinetypeScale() override { return real(48, 1.0); }
    void setLinetypeScale(double scale) override {
        if (!(scale > 0) || !std::isfinite(scale)) throw hostError(HostFailure::InvalidValue, u"LinetypeScale");
        putCommon(48, dxf::formatReal(scale));
    }
    std::int32_t Color() override { return static_cast<std::int32_t>(record().getInteger(62).value_or(256)); }
    void setColor(std::int32_t color) override {
        if (color < 0 || color > 256) throw hostError(HostFailure::InvalidValue, u"Color");
        putCommon(62, std::to_string(color));
    }
    bool Visible() override { return record().getInteger(60).value_or(0) == 0; }
    void setVisible(bool visible) override { putCommon(60, visible ? "0" : "1"); }
    void Update() override { id(); }
    void Move(const Variant& from, const Variant& to) override { geometry(from, to); }
    void Rotate(const Variant& base, double) override { geometry(base, base); }
    void ScaleEntity(const Variant& base, double factor) override {
        if (!(factor > 0)) throw hostError(HostFailure::InvalidValue, u"ScaleFactor");
        geometry(base, base);
    }
    void GetBoundingBox(Variant&, Variant&) override {
        id();
        throw hostError(HostFailure::NotSupported, u"GetBoundingBox");
    }

private:
    // The seam for the geometry views: transformations and boxes are theirs.
    void geometry(const Variant& a, const Variant& b) {
        toPoint(a);
        toPoint(b);
        writable();
        throw hostError(HostFailure::NotSupported, u"geometry of this kind");
    }
};

template <class T>
const Member<T> kObjectMembers[] = {
    {getter("Handle", 1, ResultType::String), [](T& s, CallArgs&) { return Variant(s.Handle()); }},
    {getter("ObjectName", 2, ResultType::String), [](T& s, CallArgs&) { return Variant(s.ObjectName()); }},
    {getter("Application", 3, ResultType::Object), [](T& s, CallArgs&) { return objectValue(s.Application()); }},
    {method("Delete", 4), [](T& s, CallArgs&) { s.Delete(); return Variant(); }},
};

constexpr ParamDesc kMoveParams[] = {{"FromPoint", VarType::Variant, false, false},
                                     {"ToPoint", VarType::Variant, false, false}};
constexpr ParamDesc kRotateParams[] = {{"BasePoint", VarType::Variant, false, false},
                                       {"RotationAngle", VarType::Double, false, false}};
constexpr ParamDesc kScaleParams[] = {{"BasePoint", VarType::Variant, false, false},
                                      {"ScaleFactor", VarType::Double, false, false}};
constexpr ParamDesc kBoxParams[] = {{"MinPoint", VarType::Variant, true, false},
                                    {"MaxPoint", VarType::Variant, true, false}};

template <class T>
const Member<T> kEntityMembers[] = {
    {getter("Layer", 0x100, ResultType::String), [](T& s, CallArgs&) { return Variant(s.Layer()); }},
    {putter("Layer", 0x100), [](T& s, CallArgs& a) { s.setLayer(a.text(0)); return Variant(); }},
    {getter("Linetype", 0x101, ResultType::String), [](T& s, CallArgs&) { return Variant(s.Linetype()); }},
    {putter("Linetype", 0x101), [](T& s, CallArgs& a) { s.setLinetype(a.text(0)); return Variant(); }},
    {getter("LinetypeScale", 0x102, ResultType::Double), [](T& s, CallArgs&) { return Variant(s.LinetypeScale()); }},
    {putter("LinetypeScale", 0x102), [](T& s, CallArgs& a) { s.setLinetypeScale(a.number(0)); return Variant(); }},
    {getter("Color", 0x103, ResultType::Long), [](T& s, CallArgs&) { return Variant(s.Color()); }},
    {putter("Color", 0x103), [](T& s, CallArgs& a) { s.setColor(static_cast<std::int32_t>(a.number(0))); return Variant(); }},
    {getter("Visible", 0x104, ResultType::Boolean), [](T& s, CallArgs&) { return Variant(s.Visible()); }},
    {putter("Visible", 0x104), [](T& s, CallArgs& a) { s.setVisible(a.number(0) != 0); return Variant(); }},
    {method("Update", 0x105), [](T& s, CallArgs&) { s.Update(); return Variant(); }},
    {method("Move", 0x106, kMoveParams), [](T& s, CallArgs& a) { s.Move(a[0], a[1]); return Variant(); }},
    {method("Rotate", 0x107, kRotateParams), [](T& s, CallArgs& a) { s.Rotate(a[0], a.number(1)); return Variant(); }},
    {method("ScaleEntity", 0x108, kScaleParams), [](T& s, CallArgs& a) { s.ScaleEntity(a[0], a.number(1)); return Variant(); }},
    {method("GetBoundingBox", 0x109, kBoxParams), [](T& s, CallArgs& a) {
         Variant lo, hi;
         s.GetBoundingBox(lo, hi);
         a.set(0, lo);
         a.set(1, hi);
         return Variant();
     }},
};

// An entity of a kind without members of its own.
class PlainEntity final : public EntityObject<PlainEntity, api::AcadEntity> {
public:
    using EntityObject::EntityObject;
    static const LateBinding<PlainEntity>& binding() {
        static const LateBinding<PlainEntity> b("IAcadEntity", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8102}"),
                                                {kObjectMembers<PlainEntity>, kEntityMembers<PlainEntity>});
        return b;
    }
};

class TextEntity final : public EntityObject<TextEntity, api::AcadText> {
public:
    using EntityObject::EntityObject;
    api::Text TextString() override { return text(1); }
    void setTextString(const api::Text& s) override { setText(1, s); }
    api::Text StyleName() override { return text(7, u"Standard"); }
    void setStyleName(const api::Text& name) override {
        if (drawing().table("STYLE").find(u8(name)) == model::kNone) throw hostError(HostFailure::KeyNotFound, name);
        setText(7, name);
    }
    double Height() override { return real(40); }
    void setHeight(double h) override {
        if (!(h > 0)) throw hostError(HostFailure::InvalidValue, u"Height");
        setReal(40, h);
    }
    double Rotation() override { return real(50) * kDegree; }
    void setRotation(double radians) override { setReal(50, radians / kDegree); }
    double ScaleFactor() override { return real(41, 1.0); }
    void setScaleFactor(double f) override {
        if (!(f > 0)) throw hostError(HostFailure::InvalidValue, u"ScaleFactor");
        setReal(41, f);
    }
    Variant InsertionPoint() override { return point(10); }
    void setInsertionPoint(const Variant& p) override { setPoint(10, p); }
    static const LateBinding<TextEntity>& binding();
};

using TE = TextEntity;
const Member<TE> kTextMembers[] = {
    {getter("TextString", 0x200, ResultType::String), [](TE& s, CallArgs&) { return Variant(s.TextString()); }},
    {putter("TextString", 0x200), [](TE& s, CallArgs& a) { s.setTextString(a.text(0)); return Variant(); }},
    {getter("StyleName", 0x201, ResultType::String), [](TE& s, CallArgs&) { return Variant(s.StyleName()); }},
    {putter("StyleName", 0x201), [](TE& s, CallArgs& a) { s.setStyleName(a.text(0)); return Variant(); }},
    {getter("Height", 0x202, ResultType::Double), [](TE& s, CallArgs&) { return Variant(s.Height()); }},
    {putter("Height", 0x202), [](TE& s, CallArgs& a) { s.setHeight(a.number(0)); return Variant(); }},
    {getter("Rotation", 0x203, ResultType::Double), [](TE& s, CallArgs&) { return Variant(s.Rotation()); }},
    {putter("Rotation", 0x203), [](TE& s, CallArgs& a) { s.setRotation(a.number(0)); return Variant(); }},
    {getter("ScaleFactor", 0x204, ResultType::Double), [](TE& s, CallArgs&) { return Variant(s.ScaleFactor()); }},
    {putter("ScaleFactor", 0x204), [](TE& s, CallArgs& a) { s.setScaleFactor(a.number(0)); return Variant(); }},
    {getter("InsertionPoint", 0x205, ResultType::Variant), [](TE& s, CallArgs&) { return s.InsertionPoint(); }},
    {putter("InsertionPoint", 0x205), [](TE& s, CallArgs& a) { s.setInsertionPoint(a[0]); return Variant(); }},
};
const LateBinding<TE>& TextEntity::binding() {
    static const LateBinding<TE> b("IAcadText", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8201}"),
                                   {kObjectMembers<TE>, kEntityMembers<TE>, kTextMembers});
    return b;
}

class LineEntity final : public EntityObject<LineEntity, api::AcadLine> {
public:
    using EntityObject::EntityObject;
    Variant StartPoint() override { return point(10); }
    void setStartPoint(const Variant& p) override { setPoint(10, p); }
    Variant EndPoint() override { return point(11); }
    void setEndPoint(const Variant& p) override { setPoint(11, p); }
    double Length() override {
        auto a = ends();
        return std::hypot(a[3] - a[0], a[4] - a[1], a[5] - a[2]);
    }
    double Angle() override {
        auto a = ends();
        double t = std::atan2(a[4] - a[1], a[3] - a[0]);
        return t < 0 ? t + 2 * std::numbers::pi : t;
    }
    static const LateBinding<LineEntity>& binding();

private:
    std::array<double, 6> ends() {
        auto s = record().getPoint(10).value_or(model::Point{}), e = record().getPoint(11).value_or(model::Point{});
        return {s[0], s[1], s[2], e[0], e[1], e[2]};
    }
};

using LE = LineEntity;
const Member<LE> kLineMembers[] = {
    {getter("StartPoint", 0x200, ResultType::Variant), [](LE& s, CallArgs&) { return s.StartPoint(); }},
    {putter("StartPoint", 0x200), [](LE& s, CallArgs& a) { s.setStartPoint(a[0]); return Variant(); }},
    {getter("EndPoint", 0x201, ResultType::Variant), [](LE& s, CallArgs&) { return s.EndPoint(); }},
    {putter("EndPoint", 0x201), [](LE& s, CallArgs& a) { s.setEndPoint(a[0]); return Variant(); }},
    {getter("Length", 0x202, ResultType::Double), [](LE& s, CallArgs&) { return Variant(s.Length()); }},
    {getter("Angle", 0x203, ResultType::Double), [](LE& s, CallArgs&) { return Variant(s.Angle()); }},
};
const LateBinding<LE>& LineEntity::binding() {
    static const LateBinding<LE> b("IAcadLine", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8204}"),
                                   {kObjectMembers<LE>, kEntityMembers<LE>, kLineMembers});
    return b;
}

class CircleEntity final : public EntityObject<CircleEntity, api::AcadCircle> {
public:
    using EntityObject::EntityObject;
    Variant Center() override { return point(10); }
    double Radius() override { return real(40); }
    double Area() override { return std::numbers::pi * Radius() * Radius(); }
    static const LateBinding<CircleEntity>& binding();
};

using CE = CircleEntity;
const Member<CE> kCircleMembers[] = {
    {getter("Center", 0x200, ResultType::Variant), [](CE& s, CallArgs&) { return s.Center(); }},
    {getter("Radius", 0x201, ResultType::Double), [](CE& s, CallArgs&) { return Variant(s.Radius()); }},
    {getter("Area", 0x202, ResultType::Double), [](CE& s, CallArgs&) { return Variant(s.Area()); }},
};
const LateBinding<CE>& CircleEntity::binding() {
    static const LateBinding<CE> b("IAcadCircle", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8205}"),
                                   {kObjectMembers<CE>, kEntityMembers<CE>, kCircleMembers});
    return b;
}

// The kinds with typed objects; every other record walks as a plain entity.
struct KindFactory {
    std::u16string_view objectName;
    Ref<api::AcadEntity> (*make)(const DocPtr&, model::Handle);
};
const KindFactory kFactories[] = {
    {u"AcDbText", [](const DocPtr& d, model::Handle h) -> Ref<api::AcadEntity> { return make<TextEntity>(d, h); }},
    {u"AcDbLine", [](const DocPtr& d, model::Handle h) -> Ref<api::AcadEntity> { return make<LineEntity>(d, h); }},
    {u"AcDbCircle", [](const DocPtr& d, model::Handle h) -> Ref<api::AcadEntity> { return make<CircleEntity>(d, h); }},
};

}  // namespace

Ref<api::AcadEntity> makeEntity(const DocPtr& doc, model::RecordId id) {
    model::Handle h = doc->drawing.handleOf(id);
    std::u16string name = objectNameOf(doc->drawing, id);
    for (const auto& f : kFactories)
        if (f.objectName == name) return f.make(doc, h);
    return make<PlainEntity>(doc, h);
}

}  // namespace dravix::host::session
