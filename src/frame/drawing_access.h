// How every command reaches the drawing: the prompt's leading line break, the model-space walk,
// an object fetched again by handle, and members read, written or called by name at run time.
#pragma once

#include <string>
#include <string_view>

#include "automation/conversions.h"
#include "automation/dispatch.h"
#include "frame/method_context.h"
#include "host/api/acad.h"

namespace dravix::frame {

// Prompts begin on a new line of the command line.
inline std::u16string onNewLine(std::u16string_view prompt) {
  return std::u16string(u"\r\n").append(prompt);
}

// The objects of the active drawing's model space as they stood when the walk began; objects
// added meanwhile are not visited and deleted ones are passed over.
inline host::api::each<host::api::AcadEntity> modelSpace(const MethodContext& ctx) {
  return host::api::each<host::api::AcadEntity>(ctx.document()->ModelSpace()->NewEnum());
}

// The object of `handle`, fetched anew from the active drawing as the kind `Kind` (error 13
// for another kind).
template <class Kind = host::api::AcadObject>
automation::Ref<Kind> byHandle(const MethodContext& ctx, const std::u16string& handle) {
  return host::api::as<Kind>(ctx.document()->HandleToObject(handle));
}

// A member read, written or called by name, as on any object whatever its kind.
template <class T>
automation::Variant getByName(const automation::Ref<T>& obj, std::u16string_view member) {
  return automation::getProperty(host::api::dispatchOf(obj), member);
}
template <class T>
void putByName(const automation::Ref<T>& obj, std::u16string_view member, automation::Variant v) {
  automation::putProperty(host::api::dispatchOf(obj), member, std::move(v));
}
template <class T>
void callByName(const automation::Ref<T>& obj, std::u16string_view member) {
  automation::callByName(host::api::dispatchOf(obj), member);
}

// "Layer" read by name, as on any model-space object.
template <class T>
std::u16string layerByName(const automation::Ref<T>& obj) {
  return automation::toText(getByName(obj, u"Layer"));
}

}  // namespace dravix::frame
