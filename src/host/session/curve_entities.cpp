// Lines, circles, arcs and ellipses.
#include "host/model/entities/curve_views.h"
#include "host/session/entity_object.h"

namespace dravix::host::session {

namespace {

using ents::CircleView;
using ents::EllipseView;
using ents::LineView;

class LineEntity final : public EntityObject<LineEntity, api::AcadLine> {
public:
    using EntityObject::EntityObject;
    Variant StartPoint() override { return pointValue(view<LineView>().startPoint()); }
    void setStartPoint(const Variant& p) override {
        Point3 at = point3(p);
        writableView<LineView>().setStartPoint(at);
    }
    Variant EndPoint() override { return pointValue(view<LineView>().endPoint()); }
    void setEndPoint(const Variant& p) override {
        Point3 at = point3(p);
        writableView<LineView>().setEndPoint(at);
    }
    double Length() override { return view<LineView>().length(); }
    double Angle() override { return view<LineView>().angle(); }
    static const LateBinding<LineEntity>& binding();
};

using LE = LineEntity;
const Member<LE> kLineMembers[] = {
    {getter("StartPoint", 0x200, ResultType::Variant), [](LE& s, CallArgs&) { return s.StartPoint(); }},
    DRAVIX_PUT(LE, StartPoint, 0x200, s.setStartPoint(a[0])),
    {getter("EndPoint", 0x201, ResultType::Variant), [](LE& s, CallArgs&) { return s.EndPoint(); }},
    DRAVIX_PUT(LE, EndPoint, 0x201, s.setEndPoint(a[0])),
    DRAVIX_GET(LE, Length, 0x202, Double, s.Length()),
    DRAVIX_GET(LE, Angle, 0x203, Double, s.Angle()),
};
const LateBinding<LE>& LineEntity::binding() {
    static const LateBinding<LE> b("IAcadLine", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8204}"),
                                   {kObjectMembers<LE>, kEntityMembers<LE>, kLineMembers});
    return b;
}

class CircleEntity final : public EntityObject<CircleEntity, api::AcadCircle> {
public:
    using EntityObject::EntityObject;
    Variant Center() override { return pointValue(view<CircleView>().center()); }
    double Radius() override { return view<CircleView>().radius(); }
    double Area() override { return view<CircleView>().area(); }
    static const LateBinding<CircleEntity>& binding();
};

using CE = CircleEntity;
const Member<CE> kCircleMembers[] = {
    {getter("Center", 0x200, ResultType::Variant), [](CE& s, CallArgs&) { return s.Center(); }},
    DRAVIX_GET(CE, Radius, 0x201, Double, s.Radius()),
    DRAVIX_GET(CE, Area, 0x202, Double, s.Area()),
};
const LateBinding<CE>& CircleEntity::binding() {
    static const LateBinding<CE> b("IAcadCircle", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8205}"),
                                   {kObjectMembers<CE>, kEntityMembers<CE>, kCircleMembers});
    return b;
}

class ArcEntity final : public EntityObject<ArcEntity, api::AcadArc> {
public:
    using EntityObject::EntityObject;
    Variant Center() override { return pointValue(view<CircleView>().center()); }
    double Radius() override { return view<CircleView>().radius(); }
    double ArcLength() override { return view<CircleView>().arcLength(); }
    double Area() override { return view<CircleView>().area(); }
    static const LateBinding<ArcEntity>& binding();
};

using AE = ArcEntity;
const Member<AE> kArcMembers[] = {
    {getter("Center", 0x200, ResultType::Variant), [](AE& s, CallArgs&) { return s.Center(); }},
    DRAVIX_GET(AE, Radius, 0x201, Double, s.Radius()),
    DRAVIX_GET(AE, Area, 0x202, Double, s.Area()),
    DRAVIX_GET(AE, ArcLength, 0x203, Double, s.ArcLength()),
};
const LateBinding<AE>& ArcEntity::binding() {
    static const LateBinding<AE> b("IAcadArc", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8206}"),
                                   {kObjectMembers<AE>, kEntityMembers<AE>, kArcMembers});
    return b;
}

class EllipseEntity final : public EntityObject<EllipseEntity, api::AcadEllipse> {
public:
    using EntityObject::EntityObject;
    Variant Center() override { return pointValue(view<EllipseView>().center()); }
    double Area() override { return view<EllipseView>().area(); }
    static const LateBinding<EllipseEntity>& binding();
};

using EE = EllipseEntity;
const Member<EE> kEllipseMembers[] = {
    {getter("Center", 0x200, ResultType::Variant), [](EE& s, CallArgs&) { return s.Center(); }},
    DRAVIX_GET(EE, Area, 0x202, Double, s.Area()),
};
const LateBinding<EE>& EllipseEntity::binding() {
    static const LateBinding<EE> b("IAcadEllipse", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8207}"),
                                   {kObjectMembers<EE>, kEntityMembers<EE>, kEllipseMembers});
    return b;
}

const KindMaker kKinds[] = {
    {u"AcDbLine", makerOf<LineEntity>},
    {u"AcDbCircle", makerOf<CircleEntity>},
    {u"AcDbArc", makerOf<ArcEntity>},
    {u"AcDbEllipse", makerOf<EllipseEntity>},
};

}  // namespace

std::span<const KindMaker> curveKinds() { return kKinds; }

}  // namespace dravix::host::session
