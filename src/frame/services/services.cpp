#include "frame/services/services.h"

#include <vector>

#include "frame/services/service_groups.h"

namespace dravix::frame::services {

Contribution methods() {
  // Joined once; the groups are constant tables, so this is too.
  static const std::vector<MethodEntry> all = [] {
    std::vector<MethodEntry> v;
    for (Contribution group : {entityMethods(), measuringMethods(), numericMethods(),
                               countMethods(), layerMethods(), pathMethods(), caseMethods()})
      v.insert(v.end(), group.begin(), group.end());
    return v;
  }();
  return all;
}

}  // namespace dravix::frame::services
