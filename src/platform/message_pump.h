// The yield to the host's message processing: the host installs a handler per thread.
#pragma once

#include <functional>
#include <memory>

namespace dravix::platform {

// Runs this thread's installed handler; with none installed there is nothing to do.
void yieldToHost();

// Installs a handler on this thread for the scope's life; nested scopes restore the previous.
class YieldHandlerScope {
public:
    explicit YieldHandlerScope(std::function<void()> handler);
    ~YieldHandlerScope();
    YieldHandlerScope(const YieldHandlerScope&) = delete;
    YieldHandlerScope& operator=(const YieldHandlerScope&) = delete;

private:
    std::shared_ptr<const std::function<void()>> previous_;
};

}  // namespace dravix::platform
