#include <vector>

#include "drafting/drafting_commands.h"

namespace dravix::drafting {

frame::Contribution methods() {
  // Every drafting command, by the method name it answers.
  static const std::vector<frame::MethodEntry> all{
  };
  return all;
}

}  // namespace dravix::drafting
