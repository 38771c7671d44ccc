// Block references, OLE frames and regions.
#include "host/model/entities/block_views.h"
#include "host/session/entity_object.h"

namespace dravix::host::session {

namespace {

using ents::InsertView;

class BlockReferenceEntity final : public EntityObject<BlockReferenceEntity, api::AcadBlockReference> {
public:
    using EntityObject::EntityObject;
    Variant InsertionPoint() override { return pointValue(view<InsertView>().insertionPoint()); }
    void setInsertionPoint(const Variant& p) override {
        Point3 at = point3(p);
        writableView<InsertView>().setInsertionPoint(at);
    }
    api::Text Name() override { return u16(view<InsertView>().blockName()); }
    Variant Explode() override {
        std::vector<model::RecordId> pieces = ents::explode(drawing(), id());
        std::vector<Variant> out;
        for (model::RecordId p : pieces) out.push_back(objectValue(makeEntity(doc(), p)));
        return Variant(std::move(out));
    }
    static const LateBinding<BlockReferenceEntity>& binding();
};

using BR = BlockReferenceEntity;
const Member<BR> kBlockReferenceMembers[] = {
    {getter("InsertionPoint", 0x200, ResultType::Variant), [](BR& s, CallArgs&) { return s.InsertionPoint(); }},
    DRAVIX_PUT(BR, InsertionPoint, 0x200, s.setInsertionPoint(a[0])),
    DRAVIX_GET(BR, Name, 0x201, String, s.Name()),
    {method("Explode", 0x202, {}, ResultType::Variant), [](BR& s, CallArgs&) { return s.Explode(); }},
};
const LateBinding<BR>& BlockReferenceEntity::binding() {
    static const LateBinding<BR> b("IAcadBlockReference", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E820C}"),
                                   {kObjectMembers<BR>, kEntityMembers<BR>, kBlockReferenceMembers});
    return b;
}

class OleEntity final : public EntityObject<OleEntity, api::AcadOle> {
public:
    using EntityObject::EntityObject;
    static const LateBinding<OleEntity>& binding() {
        static const LateBinding<OleEntity> b("IAcadOle", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8211}"),
                                              {kObjectMembers<OleEntity>, kEntityMembers<OleEntity>});
        return b;
    }
};

class RegionEntity final : public EntityObject<RegionEntity, api::AcadRegion> {
public:
    using EntityObject::EntityObject;
    static const LateBinding<RegionEntity>& binding() {
        static const LateBinding<RegionEntity> b("IAcadRegion", automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E8212}"),
                                                 {kObjectMembers<RegionEntity>, kEntityMembers<RegionEntity>});
        return b;
    }
};

const KindMaker kKinds[] = {
    {u"AcDbBlockReference", makerOf<BlockReferenceEntity>},
    {u"AcDbOle2Frame", makerOf<OleEntity>},
    {u"AcDbRegion", makerOf<RegionEntity>},
};

}  // namespace

std::span<const KindMaker> referenceKinds() { return kKinds; }

}  // namespace dravix::host::session
