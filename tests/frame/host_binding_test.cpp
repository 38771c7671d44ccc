// HostApp against a small test host registered as the running application class: created
// on first use, kept per thread and shared by instances, retried after a failed creation;
// Application and ActiveDocument read anew for every statement.
#include "frame/host_binding.h"

#include <gtest/gtest.h>

#include "automation/create_object.h"
#include "builds/build_table.h"
#include "support/own_thread.h"
#include "test_host.h"

namespace dravix::frame {
namespace {

using automation::Ref;
using dravix::testing::onOwnThread;
using testing::TestApplication;
using testing::TestDocument;

const automation::Guid kHostClass = automation::Guid::from(builds::buildForRelease(17)->hostAppClassId);

TEST(HostBinding, IsCreatedOnFirstUseAndKeptForTheThread) {
  onOwnThread([] {
    auto host = automation::makeRef<TestApplication>();
    host->active = automation::makeRef<TestDocument>(u"a.dwg");
    HostBinding first(kHostClass), second(kHostClass);
    {
      automation::RunningObjectScope running(kHostClass, host);
      EXPECT_EQ(first.activeDocument()->Name(), u"a.dwg");
    }
    // Another instance's binding on the same thread uses the same HostApp, even though the
    // host no longer answers for its class.
    EXPECT_EQ(second.hostApp().get(), host.get());
    EXPECT_EQ(second.activeDocument()->Name(), u"a.dwg");
  });
  onOwnThread([] {
    HostBinding other(kHostClass);
    EXPECT_THROW(other.hostApp(), automation::Error);
  });
}

TEST(HostBinding, AFailedCreationLeavesItEmptySoTheNextStatementRetries) {
  onOwnThread([] {
    HostBinding binding(kHostClass);
    EXPECT_THROW(binding.activeDocument(), automation::Error);
    auto host = automation::makeRef<TestApplication>();
    host->active = automation::makeRef<TestDocument>(u"b.dwg");
    automation::RunningObjectScope running(kHostClass, host);
    EXPECT_EQ(binding.activeDocument()->Name(), u"b.dwg");
  });
}

TEST(HostBinding, EveryStatementReadsTheActiveDocumentAnew) {
  onOwnThread([] {
    auto host = automation::makeRef<TestApplication>();
    automation::RunningObjectScope running(kHostClass, host);
    HostBinding binding(kHostClass);
    EXPECT_THROW(binding.activeDocument(), automation::Error);  // no drawing open: host's error
    host->active = automation::makeRef<TestDocument>(u"a.dwg");
    EXPECT_EQ(binding.activeDocument()->Name(), u"a.dwg");
    host->active = automation::makeRef<TestDocument>(u"b.dwg");
    EXPECT_EQ(binding.activeDocument()->Name(), u"b.dwg");
    EXPECT_EQ(host->applicationReads, 3);
    EXPECT_EQ(host->activeDocumentReads, 3);
  });
}

}  // namespace
}  // namespace dravix::frame
