// What the text commands share in reaching the drawing: the model-space walk, a text fetched
// again by handle, a layer read late-bound, and the prompt's leading line break.
#pragma once

#include <string>

#include "automation/conversions.h"
#include "automation/dispatch.h"
#include "frame/method_context.h"
#include "host/api/acad.h"

namespace dravix::text {

// Prompts begin on a new line of the command line.
inline constexpr std::u16string_view kLineBreak = u"\r\n";
inline std::u16string onNewLine(std::u16string_view prompt) {
  return std::u16string(kLineBreak).append(prompt);
}

// The objects of the active drawing's model space as they stood when the walk began; objects
// added meanwhile are not visited and deleted ones are passed over.
inline host::api::each<host::api::AcadEntity> modelSpace(const frame::MethodContext& ctx) {
  return host::api::each<host::api::AcadEntity>(ctx.document()->ModelSpace()->NewEnum());
}

// The object of `handle`, fetched anew from the active drawing as a single-line text (error 13
// for any other kind).
inline automation::Ref<host::api::AcadText> textByHandle(const frame::MethodContext& ctx,
                                                         const std::u16string& handle) {
  return host::api::as<host::api::AcadText>(ctx.document()->HandleToObject(handle));
}

// "Layer" read by name at run time, as on any model-space object.
template <class T>
std::u16string layerByName(const automation::Ref<T>& obj) {
  return automation::toText(automation::getProperty(host::api::dispatchOf(obj), u"Layer"));
}

}  // namespace dravix::text
