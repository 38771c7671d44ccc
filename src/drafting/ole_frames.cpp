// Delete_OLE: removes the embedded OLE objects of model space, at most a table's worth a run.
#include <array>

#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"

namespace dravix::drafting {
namespace {

// The frames one run records; those met after the table is full wait for the next run.
constexpr std::size_t kFramesPerRun = 200;

}  // namespace

Variant deleteOle(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  std::array<std::u16string, kFramesPerRun> handles;
  std::size_t recorded = 0;

  // Every frame is recorded before the first is deleted, so the walk never meets a deletion.
  onError.step([&] {
    for (const auto& obj : modelSpace(ctx)) {
      onError.step([&] {
        if (obj->ObjectName() == u"AcDbOle2Frame" && recorded < handles.size())
          handles[recorded++] = obj->Handle();
      });
    }
  });
  for (std::size_t i = 0; i < recorded; ++i) {
    onError.step([&] {
      Variant handle = handles[i];
      ctx.call(u"Del", {automation::byRef(handle)});
    });
  }
  onError.step([&] { ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready.")); });
  return {};
}

}  // namespace dravix::drafting
