// The host's object model, as the library sees it: objects, entities, and the helpers every
// caller uses to walk collections and to take an object as a given kind.
#pragma once

#include "automation/dispatch.h"
#include "automation/error.h"
#include "automation/object.h"
#include "automation/variant.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace dravix::host::api {

using automation::Ref;
using automation::Variant;
using Text = std::u16string;

class AcadApplication;

// Host interfaces are plain reference-counted interfaces; every host object also answers a
// query for automation::Dispatch, through which it is callable by member name.

// The object's late-bound face; every host object has one.
template <class T>
Ref<automation::Dispatch> dispatchOf(const Ref<T>& obj) {
    if (!obj) throw automation::Error::system(automation::err::objectNotSet);
    return automation::query<automation::Dispatch>(obj);
}

// Every drawing object, table entry and collection member the host hands out.
class AcadObject : public automation::Unknown {
public:
    using Parent = automation::Unknown;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0101}");
    virtual Text Handle() = 0;
    virtual Text ObjectName() = 0;
    virtual Ref<AcadApplication> Application() = 0;
    // Removes the object from the drawing; a second Delete, or any member call afterwards,
    // fails with the host's "object erased" error.
    virtual void Delete() = 0;
};

// An object of model space, paper space or a block.
class AcadEntity : public AcadObject {
public:
    using Parent = AcadObject;
    static constexpr automation::Guid iid = automation::Guid::from("{4E0D6A10-61F2-4B55-9C1B-2D0C7A1E0102}");
    virtual Text Layer() = 0;
    virtual void setLayer(const Text& name) = 0;          // the layer must exist
    virtual Text Linetype() = 0;
    virtual void setLinetype(const Text& name) = 0;       // must be loaded, or ByLayer/ByBlock
    virtual double LinetypeScale() = 0;
    virtual void setLinetypeScale(double scale) = 0;      // > 0
    virtual std::int32_t Color() = 0;
    virtual void setColor(std::int32_t color) = 0;        // 0 (ByBlock) to 256 (ByLayer)
    virtual bool Visible() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void Update() = 0;
    // Points are variants holding an array of three doubles; angles are radians.
    virtual void Move(const Variant& from, const Variant& to) = 0;
    virtual void Rotate(const Variant& basePoint, double angle) = 0;
    virtual void ScaleEntity(const Variant& basePoint, double factor) = 0;
    virtual void GetBoundingBox(Variant& minPoint, Variant& maxPoint) = 0;
};

// The object taken as the kind `I`: an object of another kind is a type mismatch (error 13),
// a missing one is error 91, as when the library's own code meets them.
template <class I, class T>
Ref<I> as(const Ref<T>& obj) {
    if (!obj) throw automation::Error::system(automation::err::objectNotSet);
    Ref<I> kind = automation::query<I>(obj);
    if (!kind) throw automation::Error::system(automation::err::typeMismatch);
    return kind;
}
template <class I>
Ref<I> as(const Variant& value) {
    return as<I>(automation::objectOf(value));
}

// A walk over a collection as it stood when the walk began: members added during the walk
// are not visited, members deleted before their turn are passed over.
template <class T>
class Enumerator : public automation::Unknown {
public:
    virtual Ref<T> Next() = 0;  // empty at the end
};

// Range adaptor: for (auto& obj : each(modelSpace->NewEnum())) ...
template <class T>
class each {
public:
    explicit each(Ref<Enumerator<T>> e) : e_(std::move(e)) {}
    class iterator {
    public:
        explicit iterator(Enumerator<T>* e) : e_(e) { advance(); }
        const Ref<T>& operator*() const { return cur_; }
        iterator& operator++() { advance(); return *this; }
        bool operator==(std::default_sentinel_t) const { return !cur_; }
    private:
        void advance() { cur_ = e_ ? e_->Next() : Ref<T>{}; }
        Enumerator<T>* e_;
        Ref<T> cur_;
    };
    iterator begin() { return iterator(e_.get()); }
    std::default_sentinel_t end() { return {}; }
private:
    Ref<Enumerator<T>> e_;
};

}  // namespace dravix::host::api
