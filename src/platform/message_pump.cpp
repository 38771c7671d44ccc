#include "platform/message_pump.h"

#include <memory>

namespace dravix::platform {
namespace {

using Handler = std::function<void()>;

// Shared so a handler that installs another scope while it runs is not destroyed under it.
thread_local std::shared_ptr<const Handler> currentHandler;

}  // namespace

void yieldToHost() {
    if (auto handler = currentHandler) (*handler)();
}

YieldHandlerScope::YieldHandlerScope(std::function<void()> handler)
    : previous_(std::move(currentHandler)) {
    if (handler) currentHandler = std::make_shared<const Handler>(std::move(handler));
}

YieldHandlerScope::~YieldHandlerScope() { currentHandler = std::move(previous_); }

}  // namespace dravix::platform
