// Blocks (model space among them), layers, layouts and selection sets.
#pragma once

#include "host/api/acad_entities.h"

namespace dravix::host::api {

// A block definition; model space and paper space are blocks too. The Add methods put the
// new entity on the current layer with the drawing's current colour, line type and scale.
class AcadBlock : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0301}");
    virtual Text Name() = 0;
    virtual bool IsXRef() = 0;
    virtual void Unload() = 0;   // external references only
    virtual void Reload() = 0;
    virtual std::int32_t Count() = 0;
    virtual Ref<AcadEntity> Item(std::int32_t index) = 0;  // zero-based
    virtual Ref<Enumerator<AcadEntity>> NewEnum() = 0;

    virtual Ref<AcadLine> AddLine(const Variant& start, const Variant& end) = 0;
    virtual Ref<AcadText> AddText(const Text& s, const Variant& insertion, double height) = 0;
    virtual Ref<AcadCircle> AddCircle(const Variant& center, double radius) = 0;
    // Vertices as x, y, z triples; an old-style 2-D polyline.
    virtual Ref<AcadPolyline> AddPolyline(const Variant& vertices) = 0;
    virtual Ref<AcadHatch> AddHatch(std::int32_t patternType, const Text& patternName,
                                    bool associativity, const Variant& hatchObjectType) = 0;
    virtual Ref<AcadDimAligned> AddDimAligned(const Variant& ext1, const Variant& ext2,
                                              const Variant& textPosition) = 0;
};

class AcadModelSpace : public AcadBlock {
public:
    using Parent = AcadBlock;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0302}");
};

class AcadBlocks : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0303}");
    virtual std::int32_t Count() = 0;
    virtual Ref<AcadBlock> Item(const Variant& indexOrName) = 0;
    virtual Ref<Enumerator<AcadBlock>> NewEnum() = 0;
};

class AcadLayer : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0304}");
    virtual Text Name() = 0;
    virtual void setName(const Text& name) = 0;  // refused for "0", in-use and invalid names
    virtual std::int32_t Color() = 0;
    virtual void setColor(std::int32_t color) = 0;  // 1 to 255
    virtual bool Lock() = 0;
    virtual void setLock(bool locked) = 0;
};

class AcadLayers : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0305}");
    virtual std::int32_t Count() = 0;
    // By zero-based index ("0" stands at 0) or by name, without regard to case.
    virtual Ref<AcadLayer> Item(const Variant& indexOrName) = 0;
    // Gives the existing layer when one of that name is there.
    virtual Ref<AcadLayer> Add(const Text& name) = 0;
    virtual Ref<Enumerator<AcadLayer>> NewEnum() = 0;
};

class AcadLayout : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0306}");
    virtual Text Name() = 0;  // "Model" for the model layout
};

class AcadLayouts : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0307}");
    virtual std::int32_t Count() = 0;
    virtual Ref<AcadLayout> Item(const Variant& indexOrName) = 0;
    virtual Ref<Enumerator<AcadLayout>> NewEnum() = 0;
};

class AcadSelectionSet : public automation::Unknown {
public:
    using Parent = automation::Unknown;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0308}");
    virtual Text Name() = 0;
    virtual std::int32_t Count() = 0;
    virtual Ref<AcadEntity> Item(std::int32_t index) = 0;  // zero-based
    virtual void Update() = 0;
    // Mode 4 (last entity added) is the mode the commands use; the points, filter types
    // and filter data may be Empty.
    virtual void Select(std::int32_t mode, const Variant& point1, const Variant& point2,
                        const Variant& filterType, const Variant& filterData) = 0;
    // Mode 6 (window polygon): the entities lying wholly inside the polygon of x, y, z
    // triples.
    virtual void SelectByPolygon(std::int32_t mode, const Variant& points,
                                 const Variant& filterType, const Variant& filterData) = 0;
    // The user's selection, answered by the input source.
    virtual void SelectOnScreen(const Variant& filterType, const Variant& filterData) = 0;
    virtual void Clear() = 0;
    virtual void Delete() = 0;  // removes the set from the drawing's sets
};

class AcadSelectionSets : public automation::Unknown {
public:
    using Parent = automation::Unknown;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0309}");
    virtual std::int32_t Count() = 0;
    virtual Ref<AcadSelectionSet> Item(const Variant& indexOrName) = 0;
    virtual Ref<AcadSelectionSet> Add(const Text& name) = 0;  // a name in use fails
};

}  // namespace dravix::host::api
