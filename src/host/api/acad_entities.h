// The entity kinds the commands use, with the members they read and write. Points and
// coordinate lists are variants holding arrays of doubles; angles are radians; colours are
// the host's numbers (AcColor).
#pragma once

#include "host/api/acad_object.h"

namespace dravix::host::api {

class AcadText : public AcadEntity {  // "AcDbText"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0201}");
    virtual Text TextString() = 0;
    virtual void setTextString(const Text& s) = 0;
    virtual Text StyleName() = 0;
    virtual void setStyleName(const Text& name) = 0;  // the style must exist
    virtual double Height() = 0;
    virtual void setHeight(double h) = 0;             // > 0
    virtual double Rotation() = 0;
    virtual void setRotation(double radians) = 0;
    virtual double ScaleFactor() = 0;                 // width factor
    virtual void setScaleFactor(double f) = 0;        // > 0
    virtual Variant InsertionPoint() = 0;
    virtual void setInsertionPoint(const Variant& p) = 0;
};

class AcadMText : public AcadEntity {  // "AcDbMText"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0202}");
    virtual Text TextString() = 0;
    virtual void setTextString(const Text& s) = 0;
};

class AcadAttribute : public AcadEntity {  // attribute definition, "AcDbAttributeDefinition"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0203}");
    virtual Text TagString() = 0;
    virtual Text TextString() = 0;  // the default value
    virtual double Height() = 0;
    virtual double Rotation() = 0;
    virtual Variant InsertionPoint() = 0;
};

class AcadAttributeReference : public AcadEntity {  // attribute of a reference, "AcDbAttribute"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0213}");
    virtual Text TagString() = 0;
    virtual Text TextString() = 0;
    virtual void setTextString(const Text& s) = 0;
};

class AcadLine : public AcadEntity {  // "AcDbLine"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0204}");
    virtual Variant StartPoint() = 0;
    virtual void setStartPoint(const Variant& p) = 0;
    virtual Variant EndPoint() = 0;
    virtual void setEndPoint(const Variant& p) = 0;
    virtual double Length() = 0;
    virtual double Angle() = 0;  // direction in the XY plane, 0 to 2 pi
};

class AcadCircle : public AcadEntity {  // "AcDbCircle"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0205}");
    virtual Variant Center() = 0;
    virtual double Radius() = 0;
    virtual double Area() = 0;
};

class AcadArc : public AcadEntity {  // "AcDbArc"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0206}");
    virtual Variant Center() = 0;
    virtual double Radius() = 0;
    virtual double ArcLength() = 0;
    virtual double Area() = 0;
};

class AcadEllipse : public AcadEntity {  // "AcDbEllipse"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0207}");
    virtual Variant Center() = 0;
    virtual double Area() = 0;
};

// Lightweight polyline, "AcDbPolyline": Coordinates holds x, y per vertex.
class AcadLWPolyline : public AcadEntity {
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0208}");
    virtual Variant Coordinates() = 0;
    virtual void setCoordinates(const Variant& xy) = 0;
    virtual double Elevation() = 0;
    virtual void setElevation(double z) = 0;
    virtual bool Closed() = 0;
    virtual void setClosed(bool closed) = 0;
    virtual double Area() = 0;
};

// Old-style polyline, "AcDb2dPolyline": Coordinates holds x, y, z per vertex.
class AcadPolyline : public AcadEntity {
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0209}");
    virtual Variant Coordinates() = 0;
    virtual void setCoordinates(const Variant& xyz) = 0;
    virtual double Elevation() = 0;
    virtual void setElevation(double z) = 0;
    virtual bool Closed() = 0;
    virtual void setClosed(bool closed) = 0;
    virtual double Area() = 0;
};

// 3-D polyline, "AcDb3dPolyline".
class Acad3DPolyline : public AcadEntity {
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020A}");
    virtual Variant Coordinates() = 0;
    virtual void setCoordinates(const Variant& xyz) = 0;
    virtual bool Closed() = 0;
    virtual void setClosed(bool closed) = 0;
};

class AcadHatch : public AcadEntity {  // "AcDbHatch"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020B}");
    virtual double PatternScale() = 0;
    virtual void setPatternScale(double scale) = 0;  // > 0
    virtual double Elevation() = 0;
    virtual void setElevation(double z) = 0;
    virtual double Area() = 0;
    // An array of entity references that bound the hatch from outside.
    virtual void AppendOuterLoop(const Variant& entities) = 0;
    virtual void Evaluate() = 0;
};

class AcadBlockReference : public AcadEntity {  // "AcDbBlockReference"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020C}");
    virtual Variant InsertionPoint() = 0;
    virtual void setInsertionPoint(const Variant& p) = 0;
    virtual Text Name() = 0;
    // Adds the block's parts to the reference's space; the reference stays. Gives the array
    // of the new entities.
    virtual Variant Explode() = 0;
};

class AcadTolerance : public AcadEntity {  // geometric tolerance, "AcDbFcf"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020D}");
    virtual Variant InsertionPoint() = 0;
    virtual void setInsertionPoint(const Variant& p) = 0;
    virtual Text TextString() = 0;
    virtual void setTextString(const Text& s) = 0;
    virtual std::int32_t TextColor() = 0;
    virtual void setTextColor(std::int32_t color) = 0;
};

// What every dimension kind carries; the kinds below differ in their identifiers, so taking
// an aligned dimension as a rotated one is a type mismatch.
class AcadDimension : public AcadEntity {
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020E}");
    virtual Text StyleName() = 0;
    virtual void setStyleName(const Text& name) = 0;  // the dimension style must exist
    virtual std::int32_t TextColor() = 0;
    virtual void setTextColor(std::int32_t color) = 0;
    virtual double Measurement() = 0;
    virtual Variant ExtLine1Point() = 0;
    virtual void setExtLine1Point(const Variant& p) = 0;
    virtual Variant ExtLine2Point() = 0;
    virtual void setExtLine2Point(const Variant& p) = 0;
    virtual std::int32_t Fit() = 0;                   // AcDimFit: 0 to 3
    virtual void setFit(std::int32_t fit) = 0;
    virtual bool ExtLine1Suppress() = 0;
    virtual void setExtLine1Suppress(bool on) = 0;
    virtual bool ExtLine2Suppress() = 0;
    virtual void setExtLine2Suppress(bool on) = 0;
};

class AcadDimAligned : public AcadDimension {  // "AcDbAlignedDimension"
public:
    using Parent = AcadDimension;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E020F}");
};

class AcadDimRotated : public AcadDimension {  // "AcDbRotatedDimension"
public:
    using Parent = AcadDimension;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0210}");
    virtual double Rotation() = 0;
};

class AcadOle : public AcadEntity {  // "AcDbOle2Frame"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0211}");
};

class AcadRegion : public AcadEntity {  // "AcDbRegion"
public:
    using Parent = AcadEntity;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0212}");
};

}  // namespace dravix::host::api
