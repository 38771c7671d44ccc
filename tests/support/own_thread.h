// HostApp and FileSys are per thread and never replaced once made, so a test that needs a host
// or file-system object of its own runs on a thread of its own.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <thread>

namespace dravix::testing {

template <class F>
void onOwnThread(F&& body) {
  std::thread worker([&] {
    try {
      body();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "uncaught: " << e.what();
    }
  });
  worker.join();
}

}  // namespace dravix::testing
