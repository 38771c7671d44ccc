// ReplaceTag: every attribute definition of model space becomes a single-line text showing
// its tag, made by the class's own Text method.
#include "frame/services/numeric.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {

using automation::byRef;
using frame::services::kRadiansPerDegree;

Variant replaceTag(MethodContext& ctx, CallArgs&) {
  for (const auto& obj : modelSpace(ctx)) {
    if (obj->ObjectName() != u"AcDbAttributeDefinition") continue;
    const auto definition =
        host::api::as<host::api::AcadAttribute>(ctx.document()->HandleToObject(obj->Handle()));

    // Read in this order; what Text writes back lands in these locals and is dropped.
    Variant tag = definition->TagString();
    Variant height = definition->Height();
    Variant degrees = definition->Rotation() / kRadiansPerDegree;
    const Variant insertion = definition->InsertionPoint();
    const auto* xyz = insertion.doubles();
    if (!xyz || xyz->size() < 2) throw automation::Error::system(automation::err::subscript);
    Variant x = (*xyz)[0];
    Variant y = (*xyz)[1];
    Variant layer = definition->Layer();
    Variant colour = definition->Color();
    Variant hidden = false;
    Variant noHandle = std::u16string();

    ctx.call(u"Text", {byRef(tag), byRef(x), byRef(y), byRef(degrees), byRef(height), byRef(layer),
                       byRef(hidden), byRef(colour), byRef(noHandle)});
    definition->Delete();
  }
  return {};
}

}  // namespace dravix::text
